/*
 * Shapes the signal in four steps, a gentle clip, a bend, a strong clip and a second bend, and
 * blends each result with what came before it by one share taken from the drive. A low-pass ahead
 * of each bend limits the band that reaches it. The offset the bends leave is removed before the
 * two tone filters and the dry/wet mix.
 */
#include "dsp/effects/inserts/distortion/Tube.h"

#include "dsp/effects/inserts/distortion/Shapers.h"

namespace Kivo::fx {
namespace {

constexpr float couplingHz = 30.0f;
constexpr float bandLimitHz = 8000.0f;
constexpr float gentleHardness = 0.02f;
constexpr float strongHardness = 2.57f;

/// A soft clip that leaves full scale where it is.
Stereo compress(Stereo x, float hardness) {
    // At |x| = 1 the factor cancels the divisor. With hardness 2.57, 0.1 rises to about 0.28 while
    // 1 stays 1.
    return (1.0f + hardness) * softClip(x, hardness);
}

/// A parabolic sine plus its square, which adds the even harmonics.
Stereo bend(Stereo x) {
    constexpr float bias = -0.1f;
    // Peaks at 1 for x = pi / 2. There `bend` returns 1.9, but only -0.1 at -pi / 2.
    const Stereo sine = (4.0f / pi) * x * (1.0f - abs(x) * (1.0f / pi));
    return sine + bias + squared(sine);
}

} // namespace

Tube::Tube() {
    setSmoothedParameters({&gains.dry, &gains.wet, &drive});
    setParameters({{Param::dry, 0.0f},
                   {Param::wet, 0.0f},
                   {Param::lowCut, 0.3f},
                   {Param::highCut, 0.7f},
                   {Param::drive, 0.5f}});
}

void Tube::update() {
    inputBlocker.setCorner(couplingHz, sampleRate);
    firstBandLimit.setCorner(bandLimitHz, sampleRate);
    // Both limiters share a corner but keep their own state, so the pole is copied once the first
    // has been set.
    secondBandLimit.pole = firstBandLimit.pole;
    outputBlocker.setCorner(clippingOffsetHz, sampleRate);
    lowCut.setCorner(bandEdgeToHz(param(Param::lowCut)), sampleRate);
    highCut.setCorner(bandEdgeToHz(param(Param::highCut)), sampleRate);

    drive.target = param(Param::drive);
    gains.dry.target = squared(param(Param::dry));
    gains.wet.target = squared(param(Param::wet));
}

void Tube::render(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        // Runs from 0.4 to 0.9, so some shaping remains at zero drive and some of the unshaped
        // signal at full drive.
        const float share = 0.4f + 0.5f * drive.next();
        const Stereo x = block.frame(i);

        Stereo y = interpolateLinear(x, compress(inputBlocker.process(x), gentleHardness), share);
        const Stereo bent = bend(firstBandLimit.lowPass(y));
        y = interpolateLinear(y, bent, share);
        // The strong clip takes the unblended `bent`, not `y`.
        y = interpolateLinear(y, compress(bent, strongHardness), share);
        y = interpolateLinear(y, bend(secondBandLimit.lowPass(y)), share);

        y = highCut.lowPass(lowCut.highPass(outputBlocker.process(y)));
        block.setFrame(i, gains.mix(x, y));
    }
}

} // namespace Kivo::fx
