/*
 * Merges the two channels into one 16-bit word per frame, taking some bits from the right and the
 * rest from the left. Before the merge, a low sine can replace part of the right channel, by a
 * share that follows the left channel's envelope. The merged signal then leaves on the left as it
 * is and on the right delayed and inverted, both damped by the same low-pass.
 */
#include "dsp/effects/inserts/distortion/Razor.h"

namespace Kivo::fx {
namespace {

/// "Alpha", "Beta", "Gamma" and "Delta". The sign bit always stays with the left channel.
constexpr std::array<uint16_t, 4> patterns{0x0F0F, 0x1C71, 0x3333, 0x5555};

constexpr float longestHaasSeconds = 0.05f;
constexpr float attackMs = 1.0f;
constexpr float releaseMs = 100.0f;
constexpr float oscillatorStep = 111.0f / referenceRate; ///< radians per sample: 17.7 Hz
constexpr float fullScale = 32767.0f;

float spliceBits(float left, float right, uint16_t rightBits) {
    const auto splice = [&](int l, int r) { return int16_t((r & rightBits) | (l & ~rightBits)); };
    const int l = int(limit(left, -1.0f, 1.0f) * fullScale);
    const int r = int(limit(right, -1.0f, 1.0f) * fullScale);

    // Sign and magnitude are spliced separately, so opposite inputs give opposite outputs. With
    // pattern 0x0F0F and a silent right channel, 0.5 becomes 0x3FFF, keeps 0x30F0 and returns
    // about 0.382; -0.5 returns about -0.382.
    const int withSign = splice(l, r);
    const int sign = int(withSign > 0) - int(withSign < 0);
    return float(sign * splice(std::abs(l), std::abs(r))) * (1.0f / fullScale);
}

} // namespace

Razor::Razor() : oscillator{.lead = 1.0f, .lag = 0.0f, .step = oscillatorStep} {
    setParameters({{Param::dry, 0.0f},
                   {Param::wet, 1.0f},
                   {Param::pattern, 0.0f},
                   {Param::selfOscillation, 0.0f},
                   {Param::haas, 0.25f},
                   {Param::damping, 1.0f}});
}

bool Razor::makeLines(DelayLine<float>& line) const {
    // Rounded up so that the line covers the longest delay `update` can ask for.
    return line.allocate(int(std::ceil(longestHaasSeconds * sampleRate)));
}

void Razor::update() {
    // The margin keeps a whole number from being rounded to just below itself.
    const float pattern = param(Param::pattern) * 127.0f + 0.001f;
    // A parameter of 2/127 gives 2.001 and so pattern 2; anything above 3/127 stays at the last
    // pattern.
    rightBits = patterns[size_t(limit(pattern, 0.0f, float(patterns.size() - 1)))];
    haasDelay = longestHaasSeconds * sampleRate * clamp01(param(Param::haas));
    damping.setCorner(dampingToHz(clamp01(param(Param::damping))), sampleRate);
    envelope.attack = decayCoefficient(attackMs, sampleRate);
    envelope.release = decayCoefficient(releaseMs, sampleRate);
}

void Razor::render(StereoBlock block) {
    const float dry = param(Param::dry), wet = param(Param::wet);
    const float selfOscillation = param(Param::selfOscillation);

    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        oscillator.advance();
        // At zero self-oscillation the right channel passes unchanged, though the envelope keeps
        // following the left.
        const float right =
            interpolateLinear(x.right, oscillator.lag, selfOscillation * envelope.process(x.left));

        const float spliced = spliceBits(x.left, right, rightBits);
        const Stereo pair = damping.lowPass({spliced, -haasLine.process(spliced, haasDelay)});
        block.setFrame(i, dry * x + wet * pair);
    }
}

} // namespace Kivo::fx
