/// The insert "magnetic": a worn tape, with wow, flutter and dropouts. Threads as `InsertEffect`.
#pragma once

#include "dsp/core/stages/DelayLine.h"
#include "dsp/core/stages/EffectLfo.h"
#include "dsp/core/stages/OnePole.h"
#include "dsp/effects/inserts/InsertEffect.h"

#include <cstdint>

namespace Kivo::fx {

/// With `stereo` above 0.5 the right channel has dropouts of its own.
enum class MagneticParam {
    stereo = 3,
    drops,
    dropSmoothing,
    dropDepth,
    wow,
    wowDepth,
    flutter,
    flutterDepth,
    count
};

class Magnetic final : public DelayingInsertEffect<MagneticParam, DelayLine<Stereo>> {
public:
    Magnetic();

    void restart(int numSamples) override;
    int getTailSamples() const override;

private:
    /// One of the two wavers of the tape's speed. It starts where it adds no delay.
    struct Waver {
        float next();
        void rewind();

        SmoothedParam depth;
        QuadratureOscillator oscillator{.lag = -1.0f};
    };

    bool makeLines(DelayLine<Stereo>& line) const override;
    void swapLines(DelayLine<Stereo>& other) override { std::swap(tape, other); }
    void update() override;
    void render(StereoBlock block) override;

    Waver wow{SmoothedParam(0.0f, 0.0005f)}, flutter{SmoothedParam(0.0f, 0.001f)};
    DelayLine<Stereo> tape;

    // The tape is a row of stretches, and each either has a dropout or not.
    uint32_t tapePosition = 0;  ///< samples
    uint32_t stretchLength = 1; ///< samples
    OnePole<Stereo> dropout;
};

} // namespace Kivo::fx
