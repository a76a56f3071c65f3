/*
 * Works out the modulation that all voices share. `processGlobalModMatrix` reads the source of
 * each row, shapes and scales it, and writes it into the modulation table. `tick` moves bend,
 * vibrato and LFOs, whose pitch and speed in turn read that table, so each side works with what
 * the other last left. When only clocks are moving, `restsWholly` lets the engine skip ticks and
 * `catchUpRest` makes up for them.
 */
#include "engine/sound/GlobalModulation.h"

#include "framework/parameters/HostParameters.h"
#include "framework/routes/ModulationCurve.h"
#include "model/tables/TempoSync.h"
#include "modulation/Sources.h"

#include <algorithm>

namespace Kivo {
namespace {

using LfoParam = CModSource_LFO::Param;

constexpr int firstSourceController = 16;
constexpr float deepestVibratoSemitones = 3.0f;
constexpr float slowestBendStep = 0.1f, fastestBendStep = 1.0f; ///< semitones per tick

/// These LFOs use only the lower half of the rate control's range.
float freeRate(int8_t speed) {
    return 0.5f * normalised(speed);
}

/// The depth of preset LFO `index`, with its modulation.
float lfoDepth(const SoundContext& context, int index) {
    // The sum is clamped, so a stored depth of 0.8 with 0.5 of modulation gives 1, and the matrix
    // cannot turn the depth negative.
    return clamp01(normalised(context.preset.lfos[size_t(index)].depth) +
                   context.modulation[forUnit(GlobalDest::lfo1Depth, index)]);
}

} // namespace

GlobalModulation::GlobalModulation(SoundContext& context, const FXGroups& groups)
    : context(context), groups(groups) {
    context.framework.addModule(vibratoLfo);
    for (auto& lfo : lfos)
        context.framework.addModule(lfo);
}

void GlobalModulation::processGlobalModMatrix() {
    auto& table = context.modulation;
    // An exchange and not a plain store: its acquire half keeps the table writes below from moving
    // ahead of the flag. The exchange at the end publishes those writes to a display that reads
    // true.
    settled.exchange(false, std::memory_order_acq_rel);
    table.beginTick();

    bool anyMoved = false;
    for (size_t i = 0; i < routes.size(); ++i) {
        const auto& row = context.preset.modSlots[i];
        const int wanted = row.destinationIndex;
        // A row without amount, switched off, or with an invalid destination counts as silent, and
        // so does one whose source is unknown. All of them end up at `noDest`.
        const bool plays = row.amount != 0 && row.enabled && isModDest(wanted);
        const auto source = plays ? readSource(row) : std::nullopt;
        const int destination = source ? wanted : noDest;

        auto& route = routes[i];
        // When a row moves or falls silent, its old destination gets a zero, or the last value
        // would linger there. The output is zeroed as well, so the comparison below starts afresh.
        if (route.destination != destination) {
            table.write(std::exchange(route.destination, destination), sharedVoice, 0.0f);
            route.output = 0.0f;
            anyMoved = true;
        }
        if (!source)
            continue;

        const bool isVolume = destination == destIndex(GlobalDest::volume);
        // Squares the value but keeps its sign, for volume only: 0.5 becomes 0.25 and -0.5 becomes
        // -0.25. This happens before the curve and the amount.
        const float tapered = isVolume ? *source * std::abs(*source) : *source;
        const float value = applyModulationCurve(int(row.curve), tapered) * normalised(row.amount);
        // A row that an LFO plays moves with its clock even while its value stands for a while,
        // as a square's does for half its cycle.
        const auto lfo = lfoOf(row);
        // An LFO at zero depth does not count, as its clock cannot be heard through the row.
        anyMoved = anyMoved || value != route.output || (lfo && lfoDepth(context, *lfo) > 0.0f);
        route.output = value;
        table.write(destination, sharedVoice, value);
    }
    routesMoved = anyMoved;
    settled.exchange(true, std::memory_order_acq_rel);
}

std::optional<int> GlobalModulation::lfoOf(const MODMATRIX_SLOT& row) {
    for (int index = 0; index < OS_PRESET::numLfos; ++index)
        if (GlobalSource(row.source) == globalLfoSources[index])
            return index;
    return std::nullopt;
}

// LFOs have a bipolar output of their own, while a controller from 0 to 1 is stretched to -1 to 1,
// so 0.25 becomes -0.5. An empty result stays empty and silences the row.
std::optional<float> GlobalModulation::readSource(const MODMATRIX_SLOT& row) const {
    if (const auto lfo = lfoOf(row))
        return readLfo(*lfo, row.bipolar != 0);

    const auto value = readController(row.source);
    return value && row.bipolar ? 2.0f * *value - 1.0f : value;
}

std::optional<float> GlobalModulation::readController(int number) const {
    using enum GlobalSource;
    const auto source = GlobalSource(number);
    const auto& preset = context.preset;
    const auto& framework = context.framework;

    if (source == modWheel)
        return clamp01(preset.modWheel);
    if (source == pitchBend)
        return clamp01(preset.pitchWheel);
    if (source == aftertouch)
        return framework.getParameter(HostParam::aftertouch);
    if (const auto place = placeInRun(source, macro1, macro4))
        return clamp01(preset.macros[size_t(*place)].value);
    // `placeInRun` gives the position within the run, so cc18 is place 2 and reads controller 18.
    // This relies on the enumerators standing in order.
    if (const auto place = placeInRun(source, cc16, cc23))
        return framework.channel(0).controllers[size_t(firstSourceController + *place)];
    if (const auto place = placeInRun(source, automation1, automation8))
        return framework.getParameter(HostParam::automationSource1 + *place);
    // The place serves directly as the group's index, so the followers must be in the order of the
    // groups, with the main one last.
    if (const auto group = placeInRun(source, follower1, mainFollower))
        return groups[size_t(*group)].effects.followerLevel();
    return std::nullopt;
}

float GlobalModulation::readLfo(int index, bool bipolar) const {
    return lfoDepth(context, index) *
           (bipolar ? lfo(index).getBipolarOutput(lfoVoice) : lfo(index).getOutput(lfoVoice));
}

void GlobalModulation::tick() {
    tickPitchBend();
    tickVibrato();
    for (int index = 0; index < OS_PRESET::numLfos; ++index)
        tickLfo(index);
}

float GlobalModulation::bendTarget() const {
    const auto& section = context.preset.pitchBend;
    if (!section.enabled)
        return 0.0f;

    // Maps the wheel from 0..1 to -1..1, with rest at 0.5; at 0.75 it asks for half of the upward
    // range.
    const float wheel = 2.0f * clamp01(context.preset.pitchWheel) - 1.0f;
    const int range = wheel >= 0.0f ? section.rangeUp : -section.rangeDown;
    // Matrix pitch counts in octaves, so a value of 0.5 adds six semitones.
    return semitonesPerOctave * context.modulation[GlobalDest::pitch] + wheel * float(range);
}

void GlobalModulation::tickPitchBend() {
    const auto& section = context.preset.pitchBend;
    const float step =
        interpolateLinear(slowestBendStep, fastestBendStep, clamp01(normalised(section.speed)));
    // Moves at most one step towards the target: two semitones take about 20 ticks at the slowest
    // speed and two at the fastest. Once within a step, the bend takes the target's own value,
    // which the exact comparison in `restsWholly` relies on.
    bend = section.enabled ? limit(bendTarget(), bend - step, bend + step) : 0.0f;
}

float GlobalModulation::vibratoAmount() const {
    using enum VibratoSource;
    const auto& preset = context.preset;
    // Squared for finer control at the low end: a wheel at 0.5 gives 0.25.
    const float wheel = clamp01(preset.modWheel * preset.modWheel);
    const float pressure = context.framework.getParameter(HostParam::aftertouch);

    switch (const auto source = preset.vibrato.source) {
    case modWheel:
        return wheel;
    case aftertouch:
        return pressure;
    case modWheelAndAftertouch:
        return clamp01(wheel + pressure);
    default:
        const auto macro = placeInRun(source, macro1, macro4);
        return macro ? clamp01(preset.macros[size_t(*macro)].value) : 0.0f;
    }
}

// While vibrato is off its LFO is not ticked, so it goes on from where it stopped when switched on
// again.
void GlobalModulation::tickVibrato() {
    vibrato = 0.0f;
    if (const auto& section = context.preset.vibrato; section.enabled) {
        vibratoLfo.setParameter(LfoParam::rate, freeRate(section.speed));
        vibratoLfo.tick(lfoVoice);
        vibrato = vibratoFromLfo();
    }
}

float GlobalModulation::vibratoFromLfo() const {
    return deepestVibratoSemitones * normalised(context.preset.vibrato.depth) * vibratoAmount() *
           vibratoLfo.getBipolarOutput(lfoVoice);
}

// An LFO for a disabled vibrato is left out, since it does not run.
bool GlobalModulation::restsWholly() const {
    const float settledBend = context.preset.pitchBend.enabled ? bendTarget() : 0.0f;
    if (bend != settledBend ||
        (context.preset.vibrato.enabled && !vibratoLfo.keepsTimeInClosedForm(lfoVoice)))
        return false;
    return std::ranges::all_of(
        lfos, [](const CModSource_LFO& lfo) { return lfo.keepsTimeInClosedForm(lfoVoice); });
}

void GlobalModulation::catchUpRest() {
    for (auto& lfo : lfos)
        lfo.catchUp(lfoVoice);
    // `pitchOffset` reads the stored vibrato, so it has to be worked out again here. The bend
    // needs nothing, as the engine rests only once it is on target.
    if (context.preset.vibrato.enabled) {
        vibratoLfo.catchUp(lfoVoice);
        vibrato = vibratoFromLfo();
    }
}

void GlobalModulation::tickLfo(int index) {
    // Spreads the table of sync lengths evenly over 0 to 1: the first entry gives 0 and the last
    // gives 1.
    constexpr float perSyncedSpeed = 1.0f / float(lfoSyncLengths.size() - 1);
    const auto& record = context.preset.lfos[size_t(index)];
    const float speed =
        record.tempoSync ? float(record.syncedSpeed) * perSyncedSpeed : freeRate(record.speed);

    auto& module = lfos[size_t(index)];
    module.setParameter(LfoParam::tempoSync, record.tempoSync);
    module.setParameter(LfoParam::rate,
                        speed + context.modulation[forUnit(GlobalDest::lfo1Speed, index)]);
    module.tick(lfoVoice);
}

// Passes on the settings that `tick` does not. Speed, tempo sync and depth are read from the
// preset as they are used, but a change to any of these reaches the LFOs only through this call.
void GlobalModulation::updatePresetLfos() {
    for (size_t i = 0; i < lfos.size(); ++i) {
        const auto& record = context.preset.lfos[i];
        lfos[i].setWaveform(toLfoShape(record.shape));
        lfos[i].setParameter(LfoParam::retrigger, record.retrigger);
        lfos[i].setParameterMidi(LfoParam::startPhase, record.startPhase);
        lfos[i].setParameterMidi(LfoParam::steps, record.granularity);
        lfos[i].setParameterMidi(LfoParam::smoothing, record.smoothing);
    }
}

// LFOs without the retrigger setting run on across phrases, and so does the vibrato's.
void GlobalModulation::retriggerLfos() {
    for (size_t i = 0; i < lfos.size(); ++i)
        if (context.preset.lfos[i].retrigger)
            lfos[i].noteOn(lfoVoice);
}

} // namespace Kivo
