/*
 * Works out, for one voice and one oscillator slot, the controls that the slot's generators play
 * by. `feedGenerators` first combines stored knobs and modulation into the values that all kinds
 * share, then visits the generators and sets pitch, level and gain for each instance.
 * `OwnControls` picks an overload by the generator's type and adds what only that kind has. The
 * result goes to the generator and, for the first instance of a followed voice, also to the copy
 * that a display reads.
 */
#include "engine/sound/voices/GeneratorFeed.h"

#include "engine/sound/voices/OscillatorStart.h"

#include <type_traits>

namespace Kivo {
namespace {

// The pivot of key tracking: a voice at note 60 gets the same pitch whatever the tracking amount.
constexpr float keyTrackingCentre = 60.0f;
constexpr float widestFormantShift = 36.0f; ///< semitones

/// Extends the controls that all generators share by those of each kind.
struct OwnControls {
    /// The layer's modulation of a control that all its oscillators have, plus this one's own.
    float sum(LayerDest ofLayer, OscDest ofOscillator) const {
        return layer[ofLayer] + own[ofOscillator];
    }

    /// How much faster than recorded a loop must play to be in time.
    double tempoRatio() const {
        // A loop recorded at 100 and played at tempo 120 gives 1.2. Without a recorded tempo the
        // ratio is 1, which also keeps the division from meeting zero.
        return record.sampleTempo > 0 ? double(tempo) / record.sampleTempo : 1.0;
    }

    // Only modulation is passed here, without the stored knobs. Teeth and rotation have no
    // counterpart in the layer's modulation, so they come from the oscillator alone.
    auto operator()(const Generator_VirtualAnalog&, const VoiceControls& shared) const {
        return Generator_VirtualAnalog::Controls{shared, sum(LayerDest::pwm, OscDest::pwm),
                                                 sum(LayerDest::sync, OscDest::sync),
                                                 own[OscDest::teeth], own[OscDest::rotation]};
    }

    auto operator()(const WavetableGenerator&, const VoiceControls& shared) const {
        // The sum is not limited here, so full knobs plus modulation can leave the knob's own
        // range.
        const auto knob = [&](int8_t stored, LayerDest ofLayer, OscDest ofOscillator) {
            return normalised(stored) + sum(ofLayer, ofOscillator);
        };
        return WavetableGenerator::Controls{
            shared,
            knob(record.wavetablePosition, LayerDest::wavetablePosition,
                 OscDest::wavetablePosition),
            knob(record.wavetableSync, LayerDest::wavetableSync, OscDest::wavetableSync),
            knob(record.wavetableBend, LayerDest::wavetableBend, OscDest::wavetableBend),
            knob(record.wavetableFormant, LayerDest::wavetableFormant, OscDest::wavetableFormant),
            knob(record.wavetableRemix, LayerDest::wavetableRemix, OscDest::wavetableRemix),
            knob(record.wavetableMirror, LayerDest::wavetableMirror, OscDest::wavetableMirror)};
    }

    auto operator()(const FMGenerator&, const VoiceControls& shared) const {
        FMGenerator::Controls controls{shared};
        for (int index = 0; auto& modulation : controls.operators) {
            // The destinations below name the first operator, and `forUnit` shifts them to
            // operator `index`. The index is captured by reference and must advance in step with
            // the loop, or an operator would get another one's modulation.
            const auto of = [&](LayerDest ofLayer, OscDest ofOscillator) {
                return sum(forUnit(ofLayer, index), forUnit(ofOscillator, index));
            };
            modulation = {.level = of(LayerDest::fm1Level, OscDest::fm1Level),
                          .feedback = of(LayerDest::fm1Feedback, OscDest::fm1Feedback),
                          .ratio = of(LayerDest::fm1Ratio, OscDest::fm1Ratio),
                          .offset = of(LayerDest::fm1Offset, OscDest::fm1Offset),
                          .attack = of(LayerDest::fm1Attack, OscDest::fm1Attack),
                          .decay = of(LayerDest::fm1Decay, OscDest::fm1Decay),
                          .sustain = of(LayerDest::fm1Sustain, OscDest::fm1Sustain),
                          .release = of(LayerDest::fm1Release, OscDest::fm1Release),
                          .phase = of(LayerDest::fm1Phase, OscDest::fm1Phase)};
            ++index;
        }
        return controls;
    }

    // An empty optional, rather than a ratio of 1, tells the player that tempo sync is off.
    auto operator()(const CGenerator_SamplePlayer&, const VoiceControls& shared) const {
        return CGenerator_SamplePlayer::Controls{
            shared, record.tempoSync ? std::optional(tempoRatio()) : std::nullopt};
    }

    auto operator()(const TimestretchingGenerator&, const VoiceControls& shared) const {
        const float formant =
            float(record.stretchFactor) +
            widestFormantShift * sum(LayerDest::stretchFactor, OscDest::stretchFactor);
        // The reciprocal of the ratio that the sample player gets: 1.2 becomes about 0.83. It
        // applies whatever `tempoSync` says. The formant is limited after summing, so a stored 12
        // with modulation of 1 makes 48 and ends at 36.
        return TimestretchingGenerator::Controls{
            shared, 1.0 / tempoRatio(), limit(formant, -widestFormantShift, widestFormantShift),
            record.stretchOneOctave != 0};
    }

    auto operator()(const CloudGenerator&, const VoiceControls& shared) const {
        using L = LayerDest;
        using O = OscDest;
        // The slot's stored settings and the modulation travel side by side; they are not added
        // together here.
        return CloudGenerator::Controls{
            shared,
            preset.cloud[slot],
            {.density = sum(L::cloudDensity, O::cloudDensity),
             .grainLength = sum(L::cloudLength, O::cloudLength),
             .speed = sum(L::cloudSpeed, O::cloudSpeed),
             .pitchVariation = sum(L::cloudPitchVariation, O::cloudPitchVariation),
             .octaveChance = sum(L::cloudOctaveChance, O::cloudOctaveChance),
             .balanceVariation = sum(L::cloudPanVariation, O::cloudPanVariation),
             .volumeVariation = sum(L::cloudVolumeVariation, O::cloudVolumeVariation),
             .positionVariation = sum(L::cloudPositionVariation, O::cloudPositionVariation),
             .reverseChance = sum(L::cloudReverseChance, O::cloudReverseChance),
             .offset = sum(L::cloudPosition, O::cloudPosition),
             .grainShape = sum(L::cloudShape, O::cloudShape)}};
    }

    auto operator()(const GrainGenerator&, const VoiceControls& shared) const {
        return GrainGenerator::Controls{shared, preset.grain[slot],
                                        sum(LayerDest::grainPosition, OscDest::grainPosition)};
    }

    auto operator()(const RetroGenerator&, const VoiceControls& shared) const {
        return RetroGenerator::Controls{shared, preset.retro[slot],
                                        sum(LayerDest::retroBits, OscDest::retroBits),
                                        sum(LayerDest::retroRate, OscDest::retroRate)};
    }

    // Mostly references into the context and the feed, so the object must not outlive the call
    // that builds it.
    const OS_PRESET& preset;
    const size_t slot;
    const OSC_PRESET& record;
    const VoiceModulation& layer;
    const DestValues<OscDest> own;
    const float tempo;
};

/// What a display draws of the generator's own motion: the polygon's turn, which the feed does
/// not give.
template <typename Generator>
float phaseOf(const Generator& generator, int voice) {
    // Decided at compile time, so the other kinds need no `getVoicePhase`.
    if constexpr (std::is_same_v<Generator, Generator_VirtualAnalog>) {
        return generator.getVoicePhase(voice);
    } else {
        (void)generator;
        (void)voice;
        return 0.0f;
    }
}

} // namespace

void feedGenerators(const SoundContext& context, const OscillatorSlots& slots, int slot,
                    const VoiceFeed& feed, VoiceRecord& voice) {
    const auto& record = context.preset.oscillators[size_t(slot)];
    const auto modulation = context.modulation.osc(slot);
    const OwnControls withOwn{context.preset,  size_t(slot), record,
                              feed.modulation, modulation,   context.framework.getTempo()};
    const auto knob = [&](int8_t stored, OscDest dest) {
        return normalised(stored) + modulation[dest];
    };

    // Pitch, level and gain are missing because they differ by instance and are set in the loop.
    // Asymmetry and fold also take the layer's modulation and are left unlimited here.
    VoiceControls shared{
        .pan = clamp01(knob(record.pan, OscDest::pan)),
        .drive = clamp01(knob(record.drive, OscDest::drive)),
        .asymmetry =
            knob(record.asymmetry, OscDest::asymDrive) + feed.modulation[LayerDest::asymDrive],
        .fold = knob(record.fold, OscDest::fold) + feed.modulation[LayerDest::fold],
        .unisonDetune = limit(knob(record.unisonDetune, OscDest::unisonDetune), -1.0f, 1.0f),
        .unisonWidth = clamp01(knob(record.unisonWidth, OscDest::unisonWidth))};

    // A slot that is not audible is still fed, with level and gain at zero, so its other controls
    // stay current.
    const float audible = slots.audible().contains(slot) ? 1.0f : 0.0f;
    auto& display = slots.fedControls(slot);
    const float keyTracking = 0.01f * float(record.keyTracking);
    // The part of the pitch that key tracking does not scale. Detune is stored in hundredths of a
    // semitone.
    const float centre =
        keyTrackingCentre + float(transpositionOf(context, voice.layer->index, slot)) +
        0.01f * float(record.detune) + modulation[OscDest::detune] + feed.pitchOffset;

    slots[slot].generators.forEach([&](auto& generator, int instance) {
        const bool isOctave = instance == octaveInstance;
        if (isOctave) {
            if (!record.octaveUp)
                return;
            // Notes on the voice that its octave instance has been fed in this slot; nothing here
            // takes the slot out again.
            voice.octaveSlots.add(slot);
        }

        const auto& fixed = voice.oscillators[size_t(slot)][size_t(instance)];
        // The octave is added before tracking scales the key. At 50 percent, pitch 72 lies 6
        // semitones above the centre and its octave instance 12; at zero tracking both sound at
        // the same pitch.
        const float key = feed.pitch - keyTrackingCentre + float(isOctave ? semitonesPerOctave : 0);
        // `shared` is reused from one instance to the next, so the three fields that depend on the
        // instance must be written anew before `withOwn` copies them.
        shared.pitch = limit(centre + key * keyTracking + fixed.detune, 0.0f, highestNote);
        shared.level = audible * clamp01(isOctave ? knob(record.octaveUpLevel, OscDest::oneUp)
                                                  : knob(record.level, OscDest::volume));
        shared.gain = audible * feed.gain * fixed.gain;
        const auto controls = withOwn(generator, shared);
        generator.setControls(feed.voice, controls);
        // The display gets the very controls that the generator was just given. Asking
        // `isFollowed` first spares the phase lookup and the copy when nobody watches this voice.
        if (instance == 0 && display.isFollowed(feed.voice))
            display.publish(feed.voice, controls, phaseOf(generator, feed.voice));
    });
}

} // namespace Kivo
