/// The core of the insert "analog flanger": a short delay per channel swept by a shaped sine, with
/// inverted writing and feedback and a low-passed wet path. Threads as `FX`; its memory comes and
/// goes under the engine lock.
#pragma once

#include "dsp/core/analog/FX.h"
#include "dsp/effects/inserts/modulation/StereoImage.h"
#include "dsp/effects/inserts/modulation/choruses/TonePole.h"

#include <array>
#include <memory>

enum class FlangerParam {
    sweep,
    offset,
    feedback,
    tone,
    rate,
    shape,
    stereoPhase,
    mix,
    pan,
    width,
    count
};

class VFX_Flanger final : public FX<FlangerParam> {
public:
    VFX_Flanger();

    void process(Kivo::StereoBlock block) override;
    void restart(int) override { snapSmoothers(); }
    void snapSmoothers() override;
    /// 70 ms of echoes.
    int getTailSamples() const override;

    bool hasBuffers() const override { return true; }
    bool allocateBuffers() override;
    void freeBuffers() override;
    /// The lines for the rate, silent, made outside the engine lock.
    Kivo::EffectMemoryPtr makeBuffers() const override;
    /// Under the engine lock; false for lines made for another rate.
    bool takeBuffers(Kivo::EffectMemoryPtr& memory, Kivo::EffectMemoryPtr& shell) override;
    Kivo::EffectMemoryPtr giveBackBuffers(Kivo::EffectMemoryPtr& shell) override;
    void clearBuffers() override;

private:
    struct Channel {
        std::unique_ptr<float[]> line;
        float tone = 0.0f; ///< the wet path's low-pass
    };

    /// A line for each channel, as the effect holds them while it plays.
    struct Lines {
        std::array<std::unique_ptr<float[]>, 2> lines;
        int length = 0; ///< samples of each
    };
    void swapLines(Lines& other);

    void prepare() override;
    void parameterChanged(Param name, float value) override;
    float sweepShape(float phase) const;
    /// Reads the channel's tap and writes the input, inverted, with the feedback.
    float delayed(Channel& channel, float x, float sweepShare);

    std::array<Channel, 2> channels;
    int allocatedLength = 0; ///< samples of each line
    int loopLength = 1;      ///< samples of the line that are used
    int writeIndex = 0;

    float sweepTarget = 0.0f, offsetTarget = 0.0f; ///< whole samples
    FXSmoother sweep, offset;
    float feedback = 0.0f, feedbackSign = -1.0f;
    Kivo::TonePole tone;
    float lfoIncrement = 0.0f, lfoExponent = 1.0f, phaseOffset = 0.0f; ///< radians
    float lfoPhase = 0.0f;
    FXSmoother dryGain, wetGain;
    StereoImage image;
};
