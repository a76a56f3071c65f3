/*
 * Drives the arpeggio of one layer: keys come in through noteOn() and noteOff(), and tick() turns
 * them into voices. Two phases run side by side, stepPhase towards the next step and notePhase
 * towards the end of the open note, while ArpEngine names the note of each step. In sequence mode
 * ArpPatternPlayer makes the notes, and its events become voices in applySequencerEvents(). The
 * open note in state.currentNote links start and end: beginStep() sets it, the release reads its
 * pitch, and endNote() clears it.
 */
#include "engine/sound/notes/Arpeggiator.h"

#include "dsp/core/Random.h"
#include "model/tables/TempoSync.h"

#include <cmath>
#include <utility>

namespace Kivo {
namespace {

constexpr double shortestGate = 0.01;       ///< of a step
constexpr double strumDirectionLength = 30; ///< an eighth note, as `ticksIn` takes it
constexpr float leastSwing = 0.001f;

/// The strum's place over both its directions: up, then down.
double wrapStrum(double place) {
    constexpr double bothDirections = 2.0;
    return std::fmod(place, bothDirections);
}

/// A voice counts its delay down once in the very tick that starts it.
constexpr int sameTick = 1;

bool playsChords(const ARP_PRESET& record) {
    return record.mode == ArpMode::chord;
}

/// The ticks between two notes of a strummed chord: the setting, and up to a quarter more.
int drawStrumGap(const ARP_PRESET& record) {
    // The draw is below 32768, so its product with the strum, shifted by 17, stays under a quarter
    // of the strum: a setting of 20 gives gaps of 20 to 24 ticks.
    return record.strum + (SharedRandom().next15Bits() * record.strum >> 17);
}

} // namespace

void Arpeggiator::update() {
    const auto load = [&](const auto& owner) {
        // Has to look before renderPattern(), which overwrites the mode that the sounding voices
        // were started under.
        if (owner.arp.mode != engine.getMode())
            voices.releaseLayerGatedVoices(layer);
        engine.renderPattern(owner.arp, owner.arpPattern);
        engine.sortNotes();
        applySequencerEvents(sequencer.setPattern(owner.arp, owner.sequence, playPosition), true);
    };
    if (context.preset.arp.enabled)
        load(context.preset);
    else
        load(layer.record);
}

void Arpeggiator::stop() {
    engine.reset();
    applySequencerEvents(sequencer.restart(), true);
    state = {};
    idling = false;
    playPosition = notPlaying;
}

double Arpeggiator::speedFactor() const {
    return speedModulationFactor(context.modulation[ArpGateDest::arpSpeed]);
}

double Arpeggiator::stepTicks(const ARP_PRESET& record) const {
    return context.ticksIn(arpStepLength(record.speed));
}

TunedPitch Arpeggiator::pitchOf(int note, int cents) const {
    return context.framework.getTunedPitch(layer.scaled(note, ScaleMode::arpeggiated), cents);
}

bool Arpeggiator::startVoice(TunedPitch pitch, int stepVelocity, int delay) {
    // A step velocity of 127 passes the key's velocity unchanged, since (127 + 1) / 128 is 1; a
    // step velocity of 63 turns 100 into 50.
    const int velocity = std::min((stepVelocity + 1) * state.velocity / 128, 127);
    auto* voice = voices.startVoice(layer, pitch, velocity);
    if (voice)
        voice->startDelay = delay;
    return voice != nullptr;
}

// Keys --------------------------------------------------------------------------------------------

void Arpeggiator::noteOn(const ARP_PRESET& record, TunedPitch pitch, int velocity, int offset) {
    const auto& settings = context.instance.sound;
    const bool followsLastKey = settings.arpVelocitySource == ArpVelocitySource::last;

    if (const bool isFirstKey = layer.keys.heldCount() == 1; isFirstKey) {
        // Comes before restart(), which clears currentNote and with it the pitch to release.
        releaseArpNote(record);
        if (settings.arpSync == ArpSync::hard || !context.legatoWindow.isOpen())
            restart(record, velocity, offset);
    } else if (playsChords(record) && state.firstStepSounding && state.currentNote &&
               layer.triggersOn(TriggerMode::noteOn)) {
        // Before the first step no note is open yet, so a further key just enters the list and
        // sounds with the chord itself.
        joinChord(record, pitch, followsLastKey ? velocity : state.velocity);
    }

    if (followsLastKey || state.velocity == 0)
        state.velocity = velocity;
    engine.sortNotes();
}

void Arpeggiator::restart(const ARP_PRESET& record, int velocity, int offset) {
    // The first step comes with the next tick; the others keep the key's place within its tick.
    const auto& framework = context.framework;
    // Sets the phase so that the next tick's advance reaches 1. With 50 ticks to a step and a key
    // half a tick in, it starts at 1 - 0.5 / 50 = 0.99, and the tick's 0.02 takes it to 1.01: the
    // step begins with 0.01 already gone. The cap at one tick keeps a larger offset from putting
    // the first step off.
    const double ticksLate = offset * double(framework.getTickRate()) / framework.getSampleRate();
    idling = false;
    state = {.active = true,
             .firstStepPending = true,
             .firstStepSounding = true,
             .currentNote = {},
             .velocity = velocity,
             .stepPhase = 1.0 - std::min(ticksLate, 1.0) * speedFactor() / stepTicks(record)};
    engine.clearNotes();
}

/// A key that comes a little late takes the next place in the strum of the first chord.
void Arpeggiator::joinChord(const ARP_PRESET& record, TunedPitch pitch, int velocity) {
    voices.releaseLayerNote(layer, pitch);
    if (layer.isBypassed() || !layer.passesProbability())
        return;
    // Counts from the chord's start: with a gap of 10 ticks and 4 elapsed, the first late key
    // waits 10 - 4 + 1 = 7.
    if (auto* voice = voices.startVoice(layer, pitch, velocity))
        voice->startDelay = ++state.added * drawStrumGap(record) - state.elapsed + sameTick;
}

void Arpeggiator::noteOff(const ARP_PRESET& record, bool triggersRelease) {
    engine.sortNotes();
    if (!engine.notes().empty())
        return;

    voices.releaseLayerGatedVoices(layer);
    if (record.mode != ArpMode::sequence && triggersRelease && layer.passesProbability()) {
        playArpStep(record, 0, layer.isBypassed());
        voices.releaseLayerGatedVoices(layer);
    }
}

// The arpeggio ------------------------------------------------------------------------------------

bool Arpeggiator::tick() {
    const auto* record = layer.activeArpeggiator();
    // Runs without an arpeggiator too, then with no key, so that sequence notes already sounding
    // still reach their end.
    tickSequencer(record);
    setActive(record != nullptr);
    if (record)
        tickArpeggiator(*record);

    playPosition =
        record && isRunning() ? float(engine.getLastStep() + state.stepPhase) : notPlaying;
    return record != nullptr;
}

void Arpeggiator::setActive(bool active) {
    // restart() has set the flag already when a first key began the arpeggio, so the list that
    // noteOn() built is not emptied here on the next tick.
    if (std::exchange(state.active, active) == active)
        return;
    idling = false;

    engine.reset();
    if (!active) {
        voices.releaseLayerGatedVoices(layer);
    } else if (layer.keys.heldCount() > 0) { // switched on under held keys
        engine.sortNotes();
        state.velocity = layer.keys.heldNotes().front().velocity;
    }
}

void Arpeggiator::tickArpeggiator(const ARP_PRESET& record) {
    const double speed = speedFactor();
    const double stepsPerTick = 1.0 / stepTicks(record);
    if (!isRunning() && !state.currentNote) {
        tickIdle(record, speed, stepsPerTick);
        return;
    }
    idling = false;

    if (playsChords(record)) {
        state.strumPhase += speed / context.ticksIn(strumDirectionLength);
        state.strumsDown ^= state.strumPhase >= 1.0;
        state.strumPhase = fractionalPart(state.strumPhase);
        state.elapsed += state.firstStepSounding && isRunning() ? 1 : 0;
    }

    const double knob = context.modulation[ArpGateDest::arpGate] + record.gate / 127.0;
    // A knob at or below zero falls back to the shortest gate, since the next line divides by it.
    // At a gate of 0.5 a pattern note two steps long ends after 0.5 * 2 = 1 step.
    const double gate = knob > 0.0 ? std::min(knob, 1.0) : shortestGate;
    state.notePhase += speed * stepsPerTick / (gate * state.gateFactor);
    state.stepPhase += speed * stepsPerTick;

    // A sequence uses these steps for its play position alone.
    const bool silent =
        record.mode == ArpMode::sequence || layer.isBypassed() || context.legatoWindow.isOpen();
    const auto* portamento = layer.activePortamento();
    // Once the step is about to end, a finished gate does not close the note, so that beginStep()
    // still finds it open and can glide on from it.
    const bool tiesOver = portamento && portamento->mode > PortamentoMode::poly &&
                          !playsChords(record) &&
                          state.stepPhase + stepsPerTick * state.gateFactor >= 1.0;
    if (!isRunning() || (state.notePhase >= 1.0 && !tiesOver))
        endNote(record, 0, silent);

    if (state.stepPhase >= 1.0) {
        state.stepPhase = fractionalPart(state.stepPhase);
        if (isRunning())
            beginStep(record, silent);
    }
}

void Arpeggiator::tickIdle(const ARP_PRESET& record, double speed, double stepsPerTick) {
    const auto& sync = context.framework.getHostSync();
    const uint64_t now = idleStep.nextTick(sync);
    if (!std::exchange(idling, true)) {
        // Both clocks start from the tick before, so that this first idle tick advances them by
        // one.
        idleStep.restart(state.stepPhase, now - 1);
        idleStrum.restart(strumPlace(), now - 1);
    }
    state.stepPhase = fractionalPart(
        idleStep.advance(now, speed * stepsPerTick, state.stepPhase, sync, fractionalPart<double>));
    if (playsChords(record))
        setStrumPlace(idleStrum.advance(now, speed / context.ticksIn(strumDirectionLength),
                                        strumPlace(), sync, wrapStrum));
}

void Arpeggiator::setStrumPlace(double place) {
    place = wrapStrum(place);
    state.strumsDown = place >= 1.0;
    state.strumPhase = state.strumsDown ? place - 1.0 : place;
}

int Arpeggiator::nextSwingDelay(const ARP_PRESET& record) {
    const float swing =
        clamp01(normalised(record.shuffle) + context.modulation[ArpGateDest::arpShift]);
    const int group = arpSwingGroup(record.speed);
    // Returns before the counter moves, so steps without swing do not shift which one is the
    // off-beat.
    if (swing < leastSwing || group == 0)
        return 0;

    // In a group of four the step counted 2 is the late one: with 30 ticks to a step and a swing
    // of 0.5 it waits 30 * 0.5 * 2 * 0.5 = 15 ticks.
    const int offBeat = group / 2;
    return state.swingCounter++ % group == offBeat ? int(stepTicks(record) * 0.5 * offBeat * swing)
                                                   : 0;
}

void Arpeggiator::beginStep(const ARP_PRESET& record, bool silent) {
    const int delay = nextSwingDelay(record);
    const auto note = engine.nextStep();
    if (!note) {
        // A note with gate left sounds on through the rest; only one that was tied over can be
        // finished here.
        if (state.notePhase >= 1.0)
            endNote(record, delay, silent);
        return;
    }

    // The glide comes last in the chain because it acts on the voices: when it succeeds they sound
    // on, and no new voice starts for this step.
    const bool glides = state.currentNote && !playsChords(record) && layer.activePortamento() &&
                        voices.glideLayerVoices(layer, pitchOf(*note), false);
    if (!glides)
        endNote(record, 0, silent);

    state.currentNote = note;
    state.notePhase = state.stepPhase;
    state.gateFactor = engine.getGate();
    if (glides)
        return;

    if (layer.triggersOn(TriggerMode::noteOn) && layer.passesProbability())
        playArpStep(record, delay, silent);
    if (record.mode != ArpMode::sequence)
        countStep();
}

// The first step after a restart sets off the LFOs; the next one closes the time in which late
// keys may join the first chord.
void Arpeggiator::countStep() {
    if (std::exchange(state.firstStepPending, false))
        layer.modulators.restartArpeggiatorLfos();
    else
        state.firstStepSounding = false;
}

/// A silent chord still draws its strum, so that the shared sequence runs on as if it sounded.
void Arpeggiator::playArpStep(const ARP_PRESET& record, int delay, bool silent) {
    if (!playsChords(record)) {
        if (state.currentNote && !silent)
            startVoice(pitchOf(*state.currentNote), engine.getVelocity(), delay + sameTick);
        return;
    }

    const auto keys = engine.notes();
    if (silent) {
        for (size_t i = 0; i < keys.size(); ++i)
            drawStrumGap(record);
        return;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const HeldNote key = keys[state.strumsDown ? keys.size() - 1 - i : i];
        const int note = std::clamp(key.note + engine.getTranspose(), 0, highestNote);
        startVoice(pitchOf(note, key.subKey), engine.getVelocity(), delay + sameTick);
        delay += drawStrumGap(record);
    }
}

void Arpeggiator::releaseArpNote(const ARP_PRESET& record) {
    // currentNote names one key of a chord, and the held keys may have changed since, so a chord
    // is released as a whole.
    if (playsChords(record))
        voices.releaseLayerGatedVoices(layer);
    else if (state.currentNote)
        voices.releaseLayerNote(layer, pitchOf(*state.currentNote));
}

/// A layer that sounds on note-off plays the step's notes now, released at once.
void Arpeggiator::endNote(const ARP_PRESET& record, int delay, bool silent) {
    if (!state.currentNote)
        return;

    if (!silent)
        releaseArpNote(record);
    if (layer.triggersOn(TriggerMode::noteOff) && layer.passesProbability()) {
        playArpStep(record, delay, silent);
        if (!silent)
            releaseArpNote(record);
    }
    state.currentNote = {};
}

// The sequence ------------------------------------------------------------------------------------

void Arpeggiator::tickSequencer(const ARP_PRESET* record) {
    std::optional<int> key;
    if (record && record->mode == ArpMode::sequence && layer.keys.heldCount() > 0) {
        // The sequence needs one key to transpose to: a filter ordered after the highest counts as
        // the highest, and the last key held steps in where the filter picks none.
        const auto filter = std::min(record->keyFilter, ArpKeyFilter::highest);
        key = filterKeys(layer.keys, filter).value_or(layer.keys.lastHeld()).note;
    }

    // At 120 beats a minute and a speed factor of 2 a beat takes 0.25 s; 200 ticks a second would
    // then pass 0.02 beats each.
    const double secondsPerBeat = 60.0 / (context.framework.getTempo() * speedFactor());
    applySequencerEvents(
        sequencer.render({.sync = &context.framework.getHostSync(),
                          .beats = 1.0 / (secondsPerBeat * context.framework.getTickRate()),
                          .secondsPerBeat = secondsPerBeat,
                          .key = key,
                          .keepsTime = context.legatoWindow.isOpen(),
                          .gateOffset = context.modulation[ArpGateDest::arpGate],
                          .shuffleOffset = context.modulation[ArpGateDest::arpShift]}),
        layer.isBypassed());
}

void Arpeggiator::applySequencerEvents(const ArpPatternPlayer::Events& events, bool silent) {
    const auto tuned = [&](const auto& event) {
        return context.framework.getTunedPitch(event.note, 0);
    };
    const auto plays = [&](const auto& event, TriggerMode trigger) {
        return !silent && layer.triggersOn(trigger) && layer.passesProbability() &&
               startVoice(tuned(event), event.velocity, event.delay);
    };

    // Note-offs go first: a pitch struck again in the same tick is in both lists, and its release
    // must not reach the new voice.
    for (const auto& event : events.noteOffs) {
        voices.releaseLayerNote(layer, tuned(event));
        if (plays(event, TriggerMode::noteOff))
            voices.releaseLayerNote(layer, tuned(event));
    }
    for (const auto& event : events.noteOns)
        plays(event, TriggerMode::noteOn);

    // A tick counts as one step however many notes it starts, and silent ones count too.
    if (!events.noteOns.empty())
        countStep();
}

} // namespace Kivo
