/*
 * Works out how one note starts on a layer's oscillators and sets their generators going.
 * soundsAnyOf comes first and changes nothing; startAll then goes slot by slot, writes gains and
 * random detune into the voice record, draws a start position for each of the two instances and,
 * for slots that play samples, picks variation, zone and shift. The turn of variations and shifts
 * is kept in the slot's playState, which outlives this object, so one note's choice depends on
 * those before it.
 */
#include "engine/sound/voices/OscillatorStart.h"

#include "dsp/core/Random.h"
#include "model/preset/KeyZoneGains.h"

namespace Kivo {
namespace {

/// Notes that follow one another within this many ticks take their random variations in turn.
constexpr int quickRepeatTicks = 250;

// The key is capped before the octave is added, so the result never passes highestNote; keys in
// the top octave all give highestNote.
int octaveAbove(int key) {
    return std::min(key, highestNote - semitonesPerOctave) + semitonesPerOctave;
}

/// A draw that happens to repeat the last one moves on by one.
int drawOtherThan(int last, int count) {
    // With last 2 of 3, a draw of 2 becomes 0. With a count of 1 there is no other choice, and 0
    // comes back again.
    const int drawn = SharedRandom().nextIndex(count);
    return drawn == last ? (drawn + 1) % count : drawn;
}

} // namespace

int transpositionOf(const SoundContext& context, int layer, int slot) {
    // Both modulations are brought to whole steps before the sum, so their fractions never add up
    // to one more semitone.
    return context.preset.oscillators[size_t(slot)].transpose +
           wholeSteps(context.modulation.layer(layer)[LayerDest::transpose]) +
           wholeSteps(context.modulation.osc(slot)[OscDest::transpose]);
}

int OscillatorStart::keyOf(int slot) const {
    return std::clamp(note + transpositionOf(context, layer.index, slot), 0, highestNote);
}

// Looks at variation 0 alone. chooseZones and chooseVariation rely on this check: it guarantees
// them a multisample, and a first variation that is not empty.
bool OscillatorStart::hasSoundFor(int slot) const {
    const auto& sample = slots[slot].getMultisample();
    return slots[slot].isSynthetic() || (sample && sample->zoneForKey(0, keyOf(slot)));
}

float OscillatorStart::rangeGain(int slot, int key) const {
    const auto& record = recordOf(slot);
    if (!record.rangesEnabled)
        return 1.0f;
    // Both ranges must let the note through, since a zero in either silences it. Squaring bends
    // the fade: a product of 0.5 gives a gain of 0.25.
    const float gain = zoneGain(record.keyRange, key) * zoneGain(record.velocityRange, velocity);
    return gain * gain;
}

bool OscillatorStart::soundsAnyOf(SlotMask chosen) const {
    for (const int slot : chosen)
        if (rangeGain(slot, note) > 0.0f && hasSoundFor(slot))
            return true;
    return false;
}

SlotMask OscillatorStart::startAll(SlotMask chosen, int voice, VoiceRecord& record) const {
    SlotMask heard;
    record.slots = record.octaveSlots = {};
    for (const int slot : chosen) {
        if (!hasSoundFor(slot))
            continue;

        // The knob counts in hundredths of a semitone, so 50 detunes by up to half a semitone
        // either way. Each instance has its own draw below.
        const float randomPitch = clamp01(0.01f * float(recordOf(slot).randomPitch) +
                                          context.modulation[GlobalDest::randomPitch]);
        auto& [main, octave] = record.oscillators[size_t(slot)];
        main = {rangeGain(slot, note), randomPitch * SharedRandom().nextBipolar()};
        octave = {rangeGain(slot, octaveAbove(note)), randomPitch * SharedRandom().nextBipolar()};
        // A slot is entered even when its gain is zero, because its generators are started all the
        // same and must be released and stopped with the voice. Only `heard` leaves out the silent
        // ones.
        record.slots.add(slot);
        if (main.gain > 0.0f || (recordOf(slot).octaveUp && octave.gain > 0.0f)) {
            heard.add(slot);
            context.activity.lightOscillator(layer.index, slot);
        }

        auto starts = drawStartPositions(slot);
        if (!slots[slot].isSynthetic())
            chooseZones(slot, starts);
        // There are two starts, so a slot may have no more than two generators.
        for (size_t instance = 0; auto* generator : slots[slot].generators.all())
            generator->startVoice(voice, starts[instance++]);
    }
    return heard;
}

OscillatorStart::Starts OscillatorStart::drawStartPositions(int slot) const {
    const auto& record = recordOf(slot);
    const int span = record.startPhaseMax - record.startPhaseMin; // percent

    Starts starts;
    for (auto& start : starts) {
        int percent = record.startPhaseMin;
        if (record.startPhaseSource != StartPhaseSource::random) {
            // Velocity 64 in a range of 20 to 80 gives 20 + (60 * 64 >> 7) = 50 percent. Velocity
            // 127 gives 79, just short of the maximum.
            percent += span * velocity >> 7;
        } else {
            // In the random unison mode the generator draws for each copy by itself.
            if (record.unisonMode == UnisonMode::uniform)
                percent += span * SharedRandom().next15Bits() >> 15;
            start.randomRange = 0.01f * float(span);
        }
        start.position = 0.01f * float(percent);
    }
    return starts;
}

void OscillatorStart::chooseZones(int slot, Starts& starts) const {
    const Multisample& sample = *slots[slot].getMultisample();
    const auto type = slots[slot].type;
    const int variation = chooseVariation(slot);
    const int key = keyOf(slot);

    auto& [main, octave] = starts;
    // Time stretching picks its zone by the played note, so transposition does not change which
    // sample is used.
    main.zone = sample.zoneForKey(variation, type == OscillatorType::timeStretch ? note : key);
    octave.zone = sample.zoneForKey(variation, octaveAbove(key));

    // Without a zone for the main instance the shift counter stays where it is.
    const int shift = main.zone ? nextShift(slot) : 0;
    for (auto& start : starts)
        if (start.zone)
            start.zone = &sample.shifted(*start.zone, shift);

    if (type == OscillatorType::retro) {
        // The middle zone of the first variation serves the whole keyboard: index 2 of five zones,
        // index 1 of four.
        if (const auto zones = sample.getZones(0); context.preset.retro[size_t(slot)].singleSample)
            main.zone = &sample.shifted(zones[(zones.size() - 1) / 2], shift);
        octave = main; // the same sample, played twice as fast
    }
}

int OscillatorStart::chooseVariation(int slot) const {
    const Multisample& sample = *slots[slot].getMultisample();
    const int count = sample.getNumVariations();
    if (count < 2)
        return 0;

    int variation = nextVariation(slot, count);
    while (sample.getZones(variation).empty()) // the first one has a zone for this very key
        variation = (variation + 1) % count;
    return variation;
}

int OscillatorStart::nextVariation(int slot, int count) const {
    auto& state = slots[slot].playState;
    int& last = state.lastVariation;

    switch (recordOf(slot).variationMode) {
    case VariationMode::random: {
        const int64_t now = context.activity.now();
        // Each note sets a new deadline, so a run goes on as long as no gap reaches 250 ticks.
        // After notes at 1000 and 1200, one at 1440 still counts as a quick repeat.
        const bool isQuickRepeat =
            now < std::exchange(state.quickRepeatEnd, now + quickRepeatTicks);
        return last = isQuickRepeat ? (last + 1) % count : drawOtherThan(last, count);
    }
    case VariationMode::cycle:
        // Plays the stored variation and stores the one after it. The last modulo keeps the result
        // in range when the stored value is too high for this sample: 4 with a count of 3 plays 1.
        return std::exchange(last, (last + 1) % count) % count;
    case VariationMode::arpeggiatorStep:
        return last = layer.activeArpeggiator() ? layer.arpEngine.getNextStep() % count : 0;
    case VariationMode::velocity:
        // Splits the velocities evenly: with 4 variations, velocity 100 gives 400 / 128 = 3.
        // Velocities up to 127 stay below the count.
        return last = count * velocity / 128;
    default:
        return last = 0;
    }
}

/// How many samples along the key map the note borrows from.
int OscillatorStart::nextShift(int slot) const {
    const auto& record = recordOf(slot);
    const int modulation = wholeSteps(context.modulation.osc(slot)[OscDest::shift]);
    const int reach = std::abs(record.shiftAmount);
    if (reach == 0)
        return modulation;

    // A reach of 2 has five choices; counter values 0 to 4, less the reach, become shifts of -2 to
    // 2.
    const int choices = 2 * reach + 1;
    int& counter = slots[slot].playState.shiftCounter;
    switch (record.shiftMode) {
    case SampleShiftMode::random:
        return modulation + (counter = drawOtherThan(counter, choices)) - reach;
    case SampleShiftMode::roundRobin:
        return modulation + std::exchange(counter, (counter + 1) % choices) - reach;
    default:
        return modulation + record.shiftAmount;
    }
}

} // namespace Kivo
