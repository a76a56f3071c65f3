/*
 * Runs one control tick of one voice and leaves the results where the renderer picks them up.
 * After any start delay, tick moves the glide and the layer's modulators on, and gathers what the
 * later steps share in a Current. From that it feeds the generators, works out level and pan as
 * the voice's gain target, and sets the enabled filters and the distortion. Envelopes and the
 * spike advance as they are read, so each of those steps must run just once a tick.
 */
#include "engine/sound/voices/VoiceControl.h"

#include "dsp/core/Maths.h"
#include "dsp/core/MixLaws.h"
#include "engine/sound/voices/GeneratorFeed.h"

namespace Kivo {
namespace {

// A pitch modulation of 0.25 therefore moves the note by 12 semitones.
constexpr float widestPitchModulation = 48.0f; ///< semitones
constexpr int cutoffCentreKey = 64;
constexpr float cutoffPerKey = 1.0f / 6400.0f; ///< for each step of the key tracking knob

/// A positive amount lowers soft notes and leaves the hardest alone; a negative one the reverse.
float velocityFactor(float amount, float velocity) {
    // With an amount of 0.5, velocity 0.2 gives 1 + 0.5 * -0.8 = 0.6 and full velocity gives 1.
    // With -0.5, full velocity gives 0.5 and zero velocity gives 1.
    return 1.0f + amount * (amount > 0.0f ? velocity - 1.0f : velocity);
}

/// From silence through unity in the centre to +24 dB.
float layerGain(int8_t knob) {
    return squared(1.0f + normalised(knob) * (knob > 0 ? 3.0f : 1.0f));
}

/// The lower half of the knob raises the spike and the upper half lengthens it.
VoiceRecord::Spike spikeFor(float amount) {
    // The two halves meet at 0.5, where the gain reaches 3 and the length is still 0.022 s; at 1
    // the length is 0.1 s. An amount of 0 gives a gain of 1, which changes nothing.
    return {.gain = std::min(1.0f + 4.0f * amount, 3.0f),
            .secondsLeft = std::max(0.022f, 0.156f * amount - 0.056f)};
}

} // namespace

/// The voice being ticked.
struct VoiceControl::Current {
    /// Moves an envelope on, and returns its level. The destinations of its five stages lie in a
    /// row that begins with `attack`.
    float tickEnvelope(CModSource_DAHDSR& envelope, LayerDest attack) const {
        // The stages take their modulation before the envelope ticks, so that this step already
        // follows it.
        for (int stage = 0; stage < int(CModSource_DAHDSR::VoiceParam::count); ++stage)
            envelope.setVoiceParameter(stage, voice.number,
                                       modulation[LayerDest(positionOf(attack) + stage)]);
        envelope.tick(voice.number);

        // No key will come up for a voice that a note-off or the pedal started.
        if (!layer.triggersOn(TriggerMode::noteOn) &&
            envelope.getStage(voice.number) == DahdsrStage::sustain)
            envelope.noteOff(voice.number);
        return envelope.getOutput(voice.number);
    }

    float byVelocity(int8_t knob) const {
        return velocityFactor(normalised(knob), voice.normalisedVelocity);
    }

    // tick fills these four members by position and feedOscillators unpacks them the same way, so
    // their order must change in all three places together.
    const MoraVoice& voice;
    VoiceRecord& record;
    Layer& layer;
    const VoiceModulation modulation;
};

void VoiceControl::tick(MoraVoice& voice, VoiceRecord& record) const {
    // A delay of 3 skips two ticks, and the third goes on. The age stays at 0 meanwhile, so the
    // spike still begins with the first tick that counts.
    if (record.startDelay > 0 && --record.startDelay > 0)
        return;

    Layer& layer = *record.layer;
    // Moves by at most one glide step and lands exactly on the target: from 60 to 64 in steps of
    // 1.5 it passes 61.5 and 63, then stops at 64.
    if (voice.pitch != voice.targetPitch)
        voice.pitch =
            limit(voice.targetPitch, voice.pitch - voice.glideStep, voice.pitch + voice.glideStep);

    const bool arpeggiated = layer.isActive() && layer.activeArpeggiator();
    // The modulators go first, because the steps below read their output, the LFOs for level and
    // pan among it.
    layer.modulators.tickVoice(voice, record.random, record.alternate, arpeggiated);

    const Current current{voice, record, layer, {context.modulation, layer.index, voice.number}};
    feedOscillators(current);
    const Stereo gain = tickAmplitude(current) * equalPowerPan(panOf(current));
    for (int index = 0; index < LAY_PRESET::numFilters; ++index)
        if (layer.record.filters[size_t(index)].enabled)
            tickFilter(current, index);
    layer.distortion.setVoiceParameter(CFilter_Distortion::Param::amount, voice.number,
                                       current.modulation[LayerDest::drive]);

    // A fading voice keeps the target it has; a level written here could bring it back up. Its
    // envelopes and filters are still ticked.
    if (!voice.fading)
        voice.gainTarget = {gain.left, gain.right};
    // Counting stops at the largest int instead of overflowing. It comes last, so that the first
    // tick sees age 0.
    if (voice.age < std::numeric_limits<int>::max())
        ++voice.age;
}

void VoiceControl::feedOscillators(const Current& current) const {
    const auto& [voice, record, layer, modulation] = current;
    const VoiceFeed feed{.voice = voice.number,
                         .modulation = modulation,
                         .pitch = voice.pitch + pitchOffset,
                         .pitchOffset = widestPitchModulation * modulation[LayerDest::pitch] +
                                        modulation[LayerDest::detune],
                         .gain = layerGain(layer.record.properties.gain)};

    // The renderer runs a slot's second generator only if the slot is in this mask, so entries
    // from the previous tick must go before the feed.
    record.octaveSlots = {};
    for (const int slot : record.playingSlots())
        feedGenerators(context, slots, slot, feed, record);
}

float VoiceControl::tickSpike(const Current& current) const {
    auto& spike = current.record.spike;
    // The amount is read once, on the first tick; later modulation does not alter a spike under
    // way.
    if (current.voice.age == 0) {
        const auto push = SectionModifiers::spike(context, current.modulation[LayerDest::ampSpike]);
        spike = spikeFor(push(current.layer.record.amp.spike));
    }
    if (spike.secondsLeft <= 0.0f)
        return 1.0f;
    // At 1000 ticks a second the shortest spike, 0.022 s, lasts about 22 ticks.
    spike.secondsLeft -= 1.0f / context.framework.getTickRate();
    return spike.gain;
}

float VoiceControl::tickAmplitude(const Current& current) const {
    Layer& layer = current.layer;
    const auto& properties = context.preset.properties;
    const auto& amp = layer.record.amp;

    const float volume = clamp01(normalised(amp.volume) + current.modulation[LayerDest::volume]);
    // The boost is neutral at half its range. At full it doubles the volume, and the squaring
    // below makes that a gain of 4.
    const float boost = 2.0f * normalised(properties.volumeBoost);
    // Global volume modulation lowers the level whichever its sign.
    const float ducking = 1.0f - std::abs(context.modulation[GlobalDest::volume]);
    float gain = squared(volume * boost * ducking) * tickSpike(current);

    gain *= current.tickEnvelope(layer.ampEnvelope, LayerDest::ampAttack);
    gain *=
        current.byVelocity(amp.velocityTracking) * current.byVelocity(properties.velocityToVolume);
    for (size_t i = 0; i < layer.record.lfos.size(); ++i) {
        const float lfo = layer.modulators.lfos[i].output.getOutput(current.voice.number);
        // The depth blends between no effect and the LFO itself: an LFO at 0.2 with a depth of 0.5
        // multiplies the gain by 0.6.
        gain *= interpolateLinear(1.0f, lfo, normalised(layer.record.lfos[i].toVolume));
    }
    return gain;
}

float VoiceControl::panOf(const Current& current) const {
    const Layer& layer = current.layer;
    float pan = clamp01(sections.pan(layer.record.amp.pan) + current.modulation[LayerDest::pan]);
    // Pan is limited after each offset, so the order counts: 0.9 with +0.3 and then -0.3 ends at
    // 0.7, not 0.9.
    for (const float offset : current.record.panOffsets)
        pan = clamp01(pan + offset);
    for (size_t i = 0; i < layer.record.lfos.size(); ++i) {
        const float lfo = layer.modulators.lfos[i].output.getBipolarOutput(current.voice.number);
        pan = clamp01(pan + squared(normalised(layer.record.lfos[i].toPan)) * lfo);
    }
    return pan;
}

void VoiceControl::tickFilter(const Current& current, int index) const {
    using enum LayerDest;
    const auto& knobs = current.layer.record.filters[size_t(index)];
    auto& filter = current.layer.filters[size_t(index)];
    const auto& voice = current.voice;
    // Destinations are named after the first filter, and forUnit turns them into those of the
    // filter at `index`.
    const auto modulation = [&](LayerDest dest) {
        return current.modulation[forUnit(dest, index)];
    };

    // The envelope moves on even if its amount is zero, but stands still while the filter is
    // disabled, as tick then skips this method.
    const float envelope = current.tickEnvelope(filter.envelope, forUnit(filter1Attack, index));
    const float envelopeAmount = sections.envelopeAmount.applyTo(
        limit(normalised(knobs.envelopeAmount) + modulation(filter1Envelope), -1.0f, 1.0f));

    float cutoff = clamp01(sections.cutoff(knobs.cutoff) + modulation(filter1Cutoff)) *
                   velocityFactor(sections.filterVelocity.bipolar(knobs.velocityTracking),
                                  voice.normalisedVelocity);
    // Each offset is limited before the next. With a knob of 100, key 76 adds 100 * 12 / 6400 =
    // 0.1875; from 0.9 that stops at 1, and an envelope share of -0.5 then leaves 0.5. The legacy
    // modulation reaches both filters alike.
    for (const float offset :
         {cutoffPerKey * float(knobs.keyTracking * (voice.note - cutoffCentreKey)),
          envelope * envelopeAmount * current.byVelocity(knobs.velocityToEnvelope),
          current.record.cutoffOffsets[size_t(index)], current.modulation[legacyCutoff]})
        cutoff = clamp01(cutoff + offset);

    const float resonance =
        clamp01(sections.resonance(knobs.resonance) + modulation(filter1Resonance)) *
        current.byVelocity(knobs.velocityToResonance);
    const float saturation =
        clamp01(normalised(knobs.drive) + context.modulation[GlobalDest::filterSaturation]);

    filter.module.tick(voice.number,
                       {.cutoff = cutoff,
                        .resonance = clamp01(resonance + current.modulation[legacyResonance]),
                        .drive = clamp01(saturation + modulation(filter1Saturation))});
}

} // namespace Kivo
