/*
 * Splits the sound into three bands and runs each through an upward and then a downward gain stage
 * that follows its own level. `prepareBlock` turns the parameters into targets, sensitivities and
 * follower times at the start of each block; `process` then advances the glides once per frame,
 * splits, compresses and sums. When the block is done its last gains go to the meters, which
 * `OttMeters::read` fetches for the editor.
 */
#include "dsp/effects/units/dynamics/OttCompressor.h"

#include <cmath>

namespace Kivo::fx {
namespace {

/// No gain goes below -90 dB.
constexpr float lowestTarget = 3.1622749e-05f;
constexpr float bandGainDecades = 1.2f; ///< 24 dB
// Even at full ratio 5% of the straight signal stays in each stage.
constexpr float largestRatio = 0.95f;
constexpr float bandOnAbove = 0.5f;
constexpr float silentDecibels = -100.0f;

/// The ranges of the thresholds in decades below full scale: upward, then downward.
struct ThresholdRange {
    float upward, downward;
};
constexpr std::array<ThresholdRange, OttCompressor::numBands> thresholdRanges{
    {{2.4f, 1.6f}, {2.6f, 1.4f}, {2.4f, 1.6f}}};

/// Both grow with the cube of the envelope scale.
FeedbackGain::Times timesFor(float envelopeScale, float sampleRate) {
    // A scale of 0..1 gives s from 0.5 to 2. At 0.5, s is 1.25, which makes the attack about 2.4
    // ms and the release about 342 ms; the added 1 ms keeps both above zero.
    const float s = 1.5f * envelopeScale + 0.5f;
    const float releaseSeconds = squared(0.4882f * s) * (0.73181176f * s) + 0.001f;
    const float attackSeconds = squared(0.0787f * s) * (0.11797129f * s) + 0.001f;
    const auto toOnePercentIn = [&](float seconds) {
        // The factor that, multiplied once per sample, shrinks a distance to a hundredth in the
        // given time.
        return std::pow(0.01f, 1.0f / (seconds * sampleRate));
    };
    return {.attack = toOnePercentIn(attackSeconds), .release = toOnePercentIn(releaseSeconds)};
}

} // namespace

OttCompressor::OttCompressor() {
    for (auto& band : bands) {
        addSmoothedParameter(band.gain);
        addSmoothedParameter(band.ratio);
    }
    for (auto* glide : {&lowSplit, &highSplit, &dry, &wet})
        addSmoothedParameter(*glide);

    setParameters({{Param::dry, 0.5f},
                   {Param::wet, 0.5f},
                   {Param::lowThreshold, 0.5f},
                   {Param::midThreshold, 0.5f},
                   {Param::highThreshold, 0.5f},
                   {Param::lowRatio, 1.0f},
                   {Param::midRatio, 1.0f},
                   {Param::highRatio, 1.0f},
                   {Param::lowSplit, 0.07f},
                   {Param::highSplit, 0.55f},
                   {Param::lowGain, 0.25f},
                   {Param::midGain, 0.0f},
                   {Param::highGain, 0.25f},
                   {Param::envelopeScale, 0.5f},
                   {Param::lowOn, 1.0f},
                   {Param::midOn, 1.0f},
                   {Param::highOn, 1.0f}});
    // The targets and times are filled in by `prepareBlock` before `reset` runs.
    split.prepare(sampleRate);
    prepareBlock();
    reset();
    active = true;
}

// The split that was just moved wins and pushes the other along: with the low split at 0.4,
// setting the high one to 0.3 pulls the low one to 0.3. The other is written straight into
// `params`, so this method is not entered again for it.
void OttCompressor::parameterChanged(Param name, float value) {
    // The two splits never cross.
    if (name == Param::highSplit)
        params[Param::lowSplit] = std::max(0.0f, std::min(value, param(Param::lowSplit)));
    else if (name == Param::lowSplit)
        params[Param::highSplit] = std::max(value, std::min(1.0f, param(Param::highSplit)));
    else if (name == Param::mix)
        setDryAndWet(value);
}

// The flag is cleared before the gains are read, so a block published meanwhile raises it again
// for the next call.
std::array<float, OttMeters::numMeters> OttMeters::read() {
    std::array<float, numMeters> decibels{};
    if (!fresh.exchange(false))
        return decibels;
    for (size_t i = 0; i < decibels.size(); ++i) {
        // The channel with the lower gain is shown. An upward gain is a divisor in
        // `Band::process`, so there a lower reading means a stronger boost.
        const float gain = std::min(gains[2 * i].get(), gains[2 * i + 1].get());
        decibels[i] =
            gain > 0.0f ? std::max(20.0f * std::log10(gain), silentDecibels) : silentDecibels;
    }
    return decibels;
}

void OttCompressor::reset() {
    Effect::reset();
    split.reset();
    for (auto& band : bands)
        band.upward = band.downward = {};
}

void OttCompressor::setSampleRate(float rate) {
    Effect::setSampleRate(rate);
    split.prepare(rate);
}

void OttCompressor::setMaxBlockSize(int frames) {
    Effect::setMaxBlockSize(frames);
    split.prepare(sampleRate);
}

// The parameter of a band is found by adding its index to the low one, so low, mid and high must
// stay adjacent and in that order in `OttParam`.
void OttCompressor::prepareBlock() {
    times = timesFor(param(Param::envelopeScale), sampleRate);
    const float sensitivity = times.sensitivity();
    for (size_t i = 0; i < bands.size(); ++i) {
        auto& band = bands[i];
        const float threshold = param(Param(int(Param::lowThreshold) + int(i)));
        const auto& range = thresholdRanges[i];
        // The power is the threshold as a linear level: for the low band at 0.5 it is 10^-1.2, or
        // -24 dB, and at 1 it is full scale. A lower threshold makes the follower more sensitive.
        band.upwardSensitivity =
            sensitivity / fastPowf(10.0f, range.upward * threshold - range.upward);
        band.downwardSensitivity =
            sensitivity / fastPowf(10.0f, range.downward * threshold - range.downward);
        band.gain.target =
            fastPowf(10.0f, bandGainDecades * param(Param(int(Param::lowGain) + int(i))));
        // The square gives finer control at low settings: 0.5 becomes 0.95 * 0.25 = 0.2375.
        band.ratio.target = largestRatio * squared(param(Param(int(Param::lowRatio) + int(i))));
        band.inWetSum = param(Param(int(Param::lowOn) + int(i))) > bandOnAbove;
    }
    lowSplit.target = clamp01(param(Param::lowSplit));
    highSplit.target = clamp01(param(Param::highSplit));
    dry.target = param(Param::dry);
    wet.target = param(Param::wet);
}

/// Upwards first, then downwards, each mixed with what it was given by the ratio.
float OttCompressor::Band::process(float x, size_t channel, FeedbackGain::Times times) {
    auto& up = upward[channel];
    auto& down = downward[channel];
    // The band gain enters both stages through `g`. At a ratio of 0, `g` is 0 and `straight` is 1,
    // so the input comes out unchanged whatever the gain.
    const float g = gain.current * ratio.current, straight = 1.0f - ratio.current;

    // The upward stage follows the inverse of the level, so silence drives it hardest. Limiting x
    // first keeps the value from going negative on peaks above full scale.
    const float quietness = 1.0f - std::abs(limit(x, -1.0f, 1.0f));
    const float raised = g * x / up.gain + straight * x;
    up.follow(quietness * up.gain, upwardSensitivity, lowestTarget, times);

    // Each stage uses the gain left by the previous sample and then follows its own output, so the
    // multiplication must come before `follow`.
    const float lowered = down.gain * raised;
    down.follow(lowered, downwardSensitivity, lowestTarget, times);
    return g * lowered + straight * raised;
}

void OttCompressor::process(StereoBlock block) {
    prepareBlock();
    const auto tuneSplit = [&] {
        // Sorting the two keeps the crossovers in order even while the splits glide.
        split.setCrossovers(tenOctavesToHz(std::min(lowSplit.current, highSplit.current)),
                            tenOctavesToHz(std::max(lowSplit.current, highSplit.current)));
    };
    tuneSplit();
    for (int i = 0; i < block.size(); ++i) {
        const float lastLow = lowSplit.current, lastHigh = highSplit.current;
        lowSplit.next();
        highSplit.next();
        // The filters are tuned again only for frames in which a split has moved.
        if (lowSplit.current != lastLow || highSplit.current != lastHigh)
            tuneSplit();
        // Advanced here, once per frame, because `Band::process` runs for each channel and only
        // reads the current values.
        for (auto& band : bands) {
            band.gain.next();
            band.ratio.next();
        }

        const auto parts = split.split(block.frame(i));
        const std::array<Stereo, numBands> inputs{parts.low, parts.mid, parts.high};
        Stereo wetSum;
        for (size_t b = 0; b < bands.size(); ++b) {
            const Stereo out{bands[b].process(inputs[b].left, 0, times),
                             bands[b].process(inputs[b].right, 1, times)};
            // A band that is switched off is still processed, so its gains keep following the
            // sound and it returns without a jump from stale values.
            if (bands[b].inWetSum)
                wetSum += out;
        }
        // The dry part is the sum of the split bands rather than the input, so it has passed the
        // same filters as the wet part.
        block.setFrame(i, wetSum * wet.next() + (parts.low + parts.mid + parts.high) * dry.next());
    }

    for (size_t b = 0; b < bands.size(); ++b)
        for (size_t channel = 0; channel < 2; ++channel)
            meters.write(b, channel, bands[b].downward[channel].gain,
                         bands[b].upward[channel].gain);
    // Must follow the writes, as it tells the reader that the gains are there.
    meters.publish();
}

} // namespace Kivo::fx
