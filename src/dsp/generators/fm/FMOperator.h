/// One operator of one FM voice: an oscillator with its own envelope. Audio thread.
#pragma once

#include "dsp/core/StereoBlock.h"
#include "dsp/generators/fm/FMWaveforms.h"

namespace Kivo {

/// What modulation adds to an operator's knobs, each as a share of the knob's range.
struct FMOperatorModulation {
    float level = 0.0f;
    float feedback = 0.0f;
    float ratio = 0.0f;
    float offset = 0.0f;
    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 0.0f;
    float release = 0.0f;
    float phase = 0.0f; ///< counts only as the note begins
};

/// It renders a whole block at a time: only self-feedback ties a sample to the one before.
class FMOperator {
public:
    static constexpr int oversampling = 4;
    static constexpr int maxBlock = oversampling * maxSubBlock;

    /// All that one block depends on.
    struct Setup {
        const FMOperatorPreset& preset;
        const FMHarmonics& harmonics;
        const FMOperatorModulation& modulation;
        double noteHz;
        double samplePeriod; ///< seconds, at the rate of the block
    };

    void noteOn(const FMOperatorPreset& preset);
    void noteOff();

    /// `deviation` is what the modulators add to the frequency, in Hz; an operator without any
    /// passes an empty span and has self-feedback. A carrier writes its audio, a modulator the
    /// deviation that it causes. False means silence, and `output` is then of no use.
    bool render(std::span<float> output, std::span<const float> deviation, const Setup& setup,
                bool isCarrier);

private:
    void runEnvelope(std::span<float> levels, const Setup& setup);
    void runPhase(std::span<uint32_t> phases, std::span<const float> deviation, double hz,
                  double samplePeriod);
    template <typename Waveform>
    void applyWaveform(std::span<float> levels, const uint32_t* phases, float feedback,
                       Waveform waveform);

    uint64_t phase = 0; ///< the whole range is one cycle
    bool started = false;
    bool released = false;
    double envelopePosition = 0.0; ///< in stages: 1 is the peak, 2 the sustain and 3 the end
    float envelope = 0.0f;
    float sustainBase = 0.0f; ///< the sustain level, and after note-off where the release begins
    float lastOutput = 0.0f;
};

} // namespace Kivo
