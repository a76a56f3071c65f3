/// The core of the insert "wah wah": a saturating state-variable low-pass steered by the input's
/// level, a pedal position or a sweep. Threads as `FX`; displays read the cutoffs.
#pragma once

#include "dsp/core/analog/FX.h"

#include <array>

enum class WahwahParam {
    mode,
    sensitivity,
    position,
    depth,
    decay,
    lfoRate,
    stereo,
    resonance,
    tone,
    lowCutoff,
    range,
    inputGain,
    width,
    pan,
    mix,
    outputGain,
    drive,
    count
};

class VFX_Wahwah final : public FX<WahwahParam> {
public:
    VFX_Wahwah();

    void process(Kivo::StereoBlock block) override;
    void snapSmoothers() override;

    /// Shares of the sample rate, for the display.
    float getCutoffLeft() const { return cutoffs[0]; }
    float getCutoffRight() const { return cutoffs[1]; }
    /// The same, for a display that keeps following them.
    const std::array<Kivo::Relaxed<float>, 2>& getCutoffTaps() const { return cutoffs; }

private:
    enum class Mode { envelope, manual, lfo };

    struct Channel {
        float tone = 0.0f; ///< the input's low-pass, which the filter hears without
        float low = 0.0f, band = 0.0f;
    };

    void prepare() override;
    void parameterChanged(Param name, float value) override;
    void controlTick();
    float filter(Channel& channel, float x, float cutoff);

    Mode mode = Mode::envelope;
    float follower = 0.0f, energy = 0.0f;
    float attack = 0.0f, release = 0.0f, fallRate = 0.0f;         ///< per tick
    float lfoPhase = 0.0f, lfoIncrement = 0.0f, lfoOffset = 0.0f; ///< radians
    float depth = 0.0f;
    float centre = 0.0f, complement = 1.0f; ///< of the pedal position
    float stereo = 0.0f;
    float panValue = 0.5f;
    float drive = 0.01f;
    std::array<Kivo::Relaxed<float>, 2> cutoffs{0.1f, 0.1f};
    std::array<Channel, 2> channels;
    int tickInterval = 1; ///< samples
    int countdown = 0;

    FXSmoother toneCoefficient, minCutoff, rangeCutoff, inputGain, outputGain, widthB, widthA,
        panCos, panSin, sensitivity, mix, damping;
    std::array<FXSmoother*, 12> smoothers() {
        return {&toneCoefficient, &minCutoff, &rangeCutoff, &inputGain,   &outputGain, &widthB,
                &widthA,          &panCos,    &panSin,      &sensitivity, &mix,        &damping};
    }
};
