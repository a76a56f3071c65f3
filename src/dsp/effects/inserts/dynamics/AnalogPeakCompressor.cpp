/*
 * Computes one gain per frame from the louder channel and applies it to both. Parameter changes
 * only set targets; `process` steps every smoother, turns the peak into decibels, looks up the
 * settled reduction and moves `gainReduction` towards it at the attack or release speed.
 * Threshold, ratio, knee and make-up depend on each other, so `updateCurve` derives their shared
 * targets whenever one of them changes. The meter taps are filled along the way while they are
 * enabled.
 */
#include "dsp/effects/inserts/dynamics/AnalogPeakCompressor.h"

using namespace Kivo;

namespace {

constexpr float gainRangeDecibels = 6.0f; ///< either way, of the input and the output
constexpr float thresholdRangeDecibels = 20.0f;
constexpr float largestRatio = 20.0f;
constexpr float widestKneeDecibels = 40.0f;
constexpr float longestAttackSeconds = 0.020000001f;
constexpr float shortestReleaseSeconds = 0.020000001f;
constexpr float releaseRangeSeconds = 0.98f;
constexpr float decibelsPerNeper = 8.685889f;

/// The per-sample factor of a time constant; 0 for an instant attack.
float coefficientFor(float seconds, float sampleRate) {
    // For 20 ms at 44.1 kHz this is exp(-1 / 882), about 0.9989. The test also avoids a division
    // by zero.
    return seconds > 0.0f ? std::exp(-1.0f / (seconds * sampleRate)) : 0.0f;
}

float attackSeconds(float v) {
    return squared(v) * longestAttackSeconds;
}

float releaseSeconds(float v) {
    return squared(v) * releaseRangeSeconds + shortestReleaseSeconds;
}

// Through the squared time controls, these defaults give an attack of 10 ms and a release of 100
// ms.
constexpr auto defaultParameters = VFX_AnalogPeakCompressor::byName({
    {AnalogPeakCompressorParam::inputGain, 0.5f},
    {AnalogPeakCompressorParam::threshold, 1.0f},
    {AnalogPeakCompressorParam::ratio, 0.0f},
    {AnalogPeakCompressorParam::knee, 0.0f},
    {AnalogPeakCompressorParam::attack, 0.70710677f},
    {AnalogPeakCompressorParam::release, 0.2857143f},
    {AnalogPeakCompressorParam::makeUp, 0.0f},
    {AnalogPeakCompressorParam::mix, 1.0f},
    {AnalogPeakCompressorParam::outputGain, 0.5f},
});

} // namespace

VFX_AnalogPeakCompressor::VFX_AnalogPeakCompressor() : FX(defaultParameters) {
    // A gain of 1 means no reduction, which matches the zero decibels that `gainReduction` starts
    // from.
    gainTap.fill(1.0f);
    levelTap.fill(0.0f);
}

void VFX_AnalogPeakCompressor::prepare() {
    for (auto* smoother : smoothers())
        smoother->setSampleRate(sampleRate);
    meterInterval = ScopeFifo::meterInterval(sampleRate);
    gainReduction = 0.0f;
    // Only these two targets depend on the sample rate, so they are worked out again here.
    for (const auto name : {Param::attack, Param::release})
        parameterChanged(name, param(name));
}

void VFX_AnalogPeakCompressor::snapSmoothers() {
    for (auto* smoother : smoothers())
        smoother->snap();
    gainReduction = 0.0f;
}

bool VFX_AnalogPeakCompressor::takeBuffers(EffectMemoryPtr& memory, EffectMemoryPtr& shell) {
    // Without memory the taps are left as they were and the caller learns that nothing was taken.
    if (!memory)
        return false;
    shell = tapRoom::grow(taps(), std::move(memory));
    return true;
}

EffectMemoryPtr VFX_AnalogPeakCompressor::giveBackBuffers(EffectMemoryPtr& shell) {
    freeBuffers();
    return std::move(shell);
}

bool VFX_AnalogPeakCompressor::allocateBuffers() {
    tapRoom::grow(taps(), nullptr);
    return true;
}

void VFX_AnalogPeakCompressor::freeBuffers() {
    tapRoom::idle(taps());
}

int VFX_AnalogPeakCompressor::getTailSamples() const {
    const float attack = clamp01(param(Param::attack)), release = clamp01(param(Param::release));
    // Repeats the formulas of `attackSeconds` and `releaseSeconds`, so a change to either belongs
    // here too. The defaults give about 0.22 s.
    return int(2.0f * sampleRate *
               (longestAttackSeconds * squared(attack) + shortestReleaseSeconds +
                releaseRangeSeconds * squared(release)));
}

void VFX_AnalogPeakCompressor::parameterChanged(Param name, float value) {
    const float v = clamp01(value);
    const auto gainOf = [](float share) {
        // 0 is -6 dB, 0.5 is unity and 1 is +6 dB.
        return decibelsToGain(gainRangeDecibels * (2.0f * share - 1.0f));
    };
    switch (name) {
    case Param::inputGain:
        inputGain.target = gainOf(v);
        break;
    case Param::threshold:
        // The plain member holds the final value at once, so `updateCurve` derives its targets
        // from settings and not from a glide still under way.
        thresholdDecibels = thresholdRangeDecibels * (v - 1.0f);
        threshold.target = thresholdDecibels;
        updateCurve();
        break;
    case Param::ratio:
        // One over the ratio, less one: the decibels of reduction per decibel above the threshold.
        // Ratio 1 gives 0, ratio 4 gives -0.75 and ratio 20 gives -0.95.
        slope = 1.0f / (v * (largestRatio - 1.0f) + 1.0f) - 1.0f;
        slopeGlide.target = slope;
        updateCurve();
        break;
    case Param::knee:
        kneeDecibels = v * widestKneeDecibels;
        updateCurve();
        break;
    case Param::attack:
        attackCoefficient.target = coefficientFor(attackSeconds(v), sampleRate);
        break;
    case Param::release:
        releaseCoefficient.target = coefficientFor(releaseSeconds(v), sampleRate);
        break;
    case Param::makeUp:
        makeUpPercent = 100.0f * v;
        updateCurve();
        break;
    case Param::mix:
        mix.target = v;
        break;
    case Param::outputGain:
        outputGain.target = gainOf(v);
        break;
    case Param::count:
        break;
    }
}

/// The make-up restores a share of what a full-scale peak loses.
void VFX_AnalogPeakCompressor::updateCurve() {
    const float g1 = decibelsToGain(thresholdDecibels);
    const float g2 = decibelsToGain((g1 * 0.1f - 0.1f) * kneeDecibels + thresholdDecibels);
    // With the threshold at -20 dB, no knee and ratio 4, `g3` is 0.1 to the power 0.75, about
    // 0.178 or -15 dB. Full make-up is then a gain of about 5.6; half make-up is about 3.3, since
    // the share is taken of the linear gain.
    const float g3 = fastPowf(g2, -slope);
    makeUp.target = makeUpPercent * 0.01f * (1.0f / g3 - 1.0f) + 1.0f;
    kneeLow.target = thresholdDecibels - 0.5f * kneeDecibels;
    kneeHigh.target = thresholdDecibels + 0.5f * kneeDecibels;
    // This factor makes the parabola meet the straight line at the upper edge. With threshold -10,
    // knee 10 and slope -0.75 it is -0.0375, and at -5 dB both give -3.75 dB. A knee of zero would
    // divide by zero; the knee is then a single level, where the squared distance is 0.
    kneeCurve.target = kneeDecibels > 0.0f ? std::min(1.0f, slope / (2.0f * kneeDecibels)) : 1.0f;
}

float VFX_AnalogPeakCompressor::staticReduction(float level) const {
    if (level < kneeLow.current)
        return 0.0f;
    if (level <= kneeHigh.current)
        return squared(level - kneeLow.current) * kneeCurve.current;
    return (level - threshold.current) * slopeGlide.current;
}

void VFX_AnalogPeakCompressor::pushMeters(float gain, float level) {
    if (metersEnabled) {
        gainTap.pushPeak(meterInterval, gain);
        levelTap.pushPeak(meterInterval, level);
    }
}

void VFX_AnalogPeakCompressor::restart(int numSamples) {
    // Keeps the taps moving for this many samples with the reduction held and the level at zero.
    for (int i = 0; metersEnabled && i < numSamples; ++i)
        pushMeters(decibelsToGain(gainReduction), 0.0f);
}

void VFX_AnalogPeakCompressor::process(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        // Stepped before anything is read, so that the whole frame uses one set of values.
        for (auto* smoother : smoothers())
            smoother->next();
        const Stereo x = block.frame(i);
        const float level = decibelsPerNeper * fastLogf(x.peak() * inputGain.current);
        const float reduction = staticReduction(level);

        // The attack while the reduction deepens, the release while it recovers.
        const float distance = gainReduction - reduction;
        // `min` selects the speed without a branch. With coefficients 0.5 and 0.9, going from 0 to
        // -10 dB picks -5 (attack), and going from -10 to 0 picks -9 (release). This relies on the
        // attack coefficient not exceeding the release one, which the targets respect because the
        // longest attack equals the shortest release.
        gainReduction = std::min(reduction + attackCoefficient.current * distance,
                                 reduction + releaseCoefficient.current * distance);

        const float reducedGain = decibelsToGain(gainReduction);
        const float gain = reducedGain * makeUp.current * inputGain.current;
        const float share = mix.current;
        // The dry part falls with the square of the mix and the wet part rises linearly: at 0.5
        // they are 0.75 and 0.5. At 0 the input passes without the input or output gain.
        block.setFrame(i, x * (1.0f - share * share) + x * (gain * share * outputGain.current));
        // The level shown includes input gain and make-up, but neither the mix nor the output
        // gain.
        pushMeters(reducedGain, x.peak() * gain);
    }
}
