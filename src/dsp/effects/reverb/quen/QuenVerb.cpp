/*
 * Builds a reverb from a pre-delay, early echoes, diffusers and the delay bank, and mixes it with
 * the dry signal. After the pre-delay and a gentle low-pass the sound splits: one copy goes
 * through the early taps, the other through the diffusers into the tank, and the two are summed,
 * handed to the shimmer and cut. Parameters mostly set targets that gains and poles glide to while
 * processing. The variant is different: it changes all lengths but the pre-delay and silences
 * everything.
 */
#include "dsp/effects/reverb/quen/QuenVerb.h"

#include "dsp/core/Gain.h"
#include "dsp/core/MixLaws.h"
#include "dsp/core/ScratchBlock.h"

namespace Kivo::fx {
namespace {

// The largest must stay last, because `longestOf` takes the memory sizes from `back()`. Factors
// 0.3, 1 and 3.75 become scales of 0.405, 1 and 3.3375.
constexpr std::array variantSizes{0.3f, 0.8f, 1.0f, 1.35f, 3.75f};

constexpr QuenVerb::ChannelDesign leftDesign{
    .earlyTaps = {{{351.6f, 578.75f, 965.9f, 1661.85f, 2445.8f, 3629.35f},
                   {1006.8f, 2338.75f, 4319.9f, 5239.35f, 7620.2f, 10380.55f}}},
    .earlyAllpass = 349.79f,
    .diffusers = {{{525.93f, 731.49f}, {782.27f, 238.37f}}}};

constexpr QuenVerb::ChannelDesign rightDesign{
    .earlyTaps = {{{478.75f, 739.7f, 1270.35f, 2031.4f, 2881.15f, 3985.5f},
                   {1651.25f, 2986.1f, 3684.15f, 6609.4f, 8950.85f, 7558.5f}}},
    .earlyAllpass = 503.55f,
    .diffusers = {{{796.51f, 501.73f}, {359.19f, 676.25f}}}};

constexpr std::array<float, DelayBank::numLines> tankDelays{
    1543, 9187, 2179, 4211, 3203, 8999, 6047, 7001, 2741, 6073, 9643, 7591, 3319, 6163, 7151, 3329};

constexpr std::array earlyTapGains{0.6f, 0.6f, 0.55f, 0.5f, 0.4f, 0.4f};
constexpr float allpassGain = 0.33f;
// Has to hold the longest all-pass at the largest scale: int(796.51 * 3.3375) = 2658, which goes
// up to the prime 2659.
constexpr int longestAllpass = 3000; ///< samples
constexpr float smoothingPole = 0.3f;
constexpr float shortestPreDelay = 2.0f, preDelayRange = 44096.0f; ///< samples
constexpr float darkestPole = 0.8f;
constexpr float fullFeedback = 0.693f; ///< 0.98 per pass
constexpr float deepestSweep = 30.0f;  ///< samples
constexpr float wetLevel = 0.45f;
constexpr float settledPole = 1e-6f; ///< a cut's pole this near its target has arrived

constexpr float scaleOf(float sizeFactor) {
    return sizeFactor * 0.85f + 0.15f;
}

constexpr bool isPrime(int number) {
    for (int divisor = 2; divisor * divisor <= number; ++divisor)
        if (number % divisor == 0)
            return false;
    return true;
}

/// Prime lengths keep the echoes from ever falling together.
constexpr int lengthOf(float samples, float scale) {
    // The fraction is dropped before the search upwards: 238.37 at a scale of 0.405 gives 96, and
    // then 97.
    int length = int(samples * scale);
    while (!isPrime(length))
        ++length;
    return length;
}

constexpr int longestOf(std::span<const float> samples) {
    // `lengthOf` never shrinks as its arguments grow, so the longest entry at the largest scale
    // bounds all the others.
    return lengthOf(std::ranges::max(samples), scaleOf(variantSizes.back()));
}

/// A pole of exactly 1 would hold whatever the filter last saw as an offset.
float cutPole(float control) {
    constexpr float slowestLeak = 2e-5f;
    // The cube gives fine control near 0: a control of 0.5 yields a pole of 0.875. Below about
    // 0.027 the leak takes over and the pole stays at 0.99998.
    return 1.0f - std::max(cubed(control), slowestLeak);
}

void applyGlide(StereoBlock block, Smoother& gain) {
    // The left ramp's result is not stored, so that the right one starts from the same gain. Only
    // then does the smoother move on, once per block.
    applyGainRamp(block.left, gain.current, gain.step, gain.target);
    gain.current = applyGainRamp(block.right, gain.current, gain.step, gain.target);
}

} // namespace

inline float QuenVerb::EarlyTaps::process(float x) {
    float y = x;
    // The taps read earlier input only and nothing is fed back, so the echoes end with the longest
    // delay. Reading comes before writing, which makes a delay of 1 the previous sample.
    for (size_t tap = 0; tap < delays.size(); ++tap)
        y += earlyTapGains[tap] * memory.read(delays[tap]);
    memory.write(x);
    return y;
}

QuenVerb::Channel::Channel(const ChannelDesign& design)
    : design(design), earlyTaps{{{DelayLine<>(longestOf(design.earlyTaps[0]))},
                                 {DelayLine<>(longestOf(design.earlyTaps[1]))}}},
      earlyAllpass(longestAllpass, allpassGain),
      diffusers{{{longestAllpass, allpassGain}, {longestAllpass, allpassGain}}} {}

// Leaves the old sound in the memories, where it would be read at the new delays; `setSize`
// therefore clears afterwards.
void QuenVerb::Channel::setScale(float scale) {
    const auto scaled = [&](float samples) { return lengthOf(samples, scale); };
    for (size_t i = 0; i < earlyTaps.size(); ++i)
        std::ranges::transform(design.earlyTaps[i], earlyTaps[i].delays.begin(), scaled);
    earlyAllpass.setDelay(scaled(design.earlyAllpass));
    for (size_t i = 0; i < diffusers.size(); ++i) {
        diffusers[i].setDelay(scaled(design.diffusers[i].outer));
        diffusers[i].inner.setDelay(scaled(design.diffusers[i].inner));
    }
}

void QuenVerb::Channel::clear() {
    for (auto& stage : earlyTaps)
        stage.memory.clear();
    earlyAllpass.clear();
    for (auto& diffuser : diffusers)
        diffuser.clear();
}

void QuenVerb::Channel::reflect(std::span<float> samples) {
    // Each tap stage passes its input and six echoes, so two in a row make 49 copies, which the
    // all-pass then smears.
    for (float& x : samples)
        x = earlyAllpass.process(earlyTaps[1].process(earlyTaps[0].process(x)));
}

void QuenVerb::Channel::diffuse(std::span<float> samples) {
    for (float& x : samples)
        x = diffusers[1].process(diffusers[0].process(x));
}

// Memory is sized for the largest variant, with room in the tank for the deepest sweep, so
// changing the size later only moves the read positions.
QuenVerb::QuenVerb()
    : ReverbEngine({.voiceGain = 0.45f, .fullFeedback = 0.57f}),
      preDelay(int(shortestPreDelay + preDelayRange)), smoothing{.pole = smoothingPole},
      left(leftDesign), right(rightDesign), tank(longestOf(tankDelays) + int(deepestSweep)) {}

void QuenVerb::setParameter(Param name, float value) {
    switch (name) {
    case Param::mix: {
        const auto gains = equalPowerMix(value);
        dryGain.target = gains.dry;
        wetGain.target = gains.wet * wetLevel;
        break;
    }
    case Param::variant: {
        // A negative value becomes a huge index here, so it falls back to the first size just as
        // one past the end does.
        const auto index = size_t(std::lround(value));
        setSize(variantSizes[index < variantSizes.size() ? index : 0]);
        break;
    }
    case Param::decay:
        // Rises quickly at first and levels off towards 1: a value of 0.5 gives 0.75 * 0.693 =
        // 0.52, or about 0.73 per pass. The peak of 0.98 per pass keeps the tail falling.
        tank.setFeedback(fullFeedback * value * (2.0f - value));
        break;
    case Param::preDelay:
        preDelaySamples = int(shortestPreDelay + value * preDelayRange);
        break;
    case Param::damping:
        // Runs backwards: 0 is the darkest and 1 leaves the lines undamped.
        tank.setDamping(darkestPole * (1.0f - value));
        break;
    case Param::modulation:
        tank.setSweepDepth(deepestSweep * value);
        break;
    case Param::lowCut:
        lowCutPole.target = cutPole(value);
        break;
    case Param::highCut:
        highCutPole.target = cutPole(value);
        break;
    case Param::earlyLate:
        // Both parts are at full level at 0.5, and each half of the range fades only one of them.
        // At 0.25 the early part stays at 1 and the late one is at 0.5.
        earlyGain.target = clamp01(2.0f - 2.0f * value);
        lateGain.target = clamp01(2.0f * value);
        break;
    default:
        ReverbEngine::setParameter(name, value);
    }
}

void QuenVerb::setSize(float factor) {
    const float scale = scaleOf(factor);
    left.setScale(scale);
    right.setScale(scale);

    std::array<int, DelayBank::numLines> delays;
    std::ranges::transform(tankDelays, delays.begin(),
                           [&](float samples) { return lengthOf(samples, scale); });
    tank.setDelays(delays);
    clear();
}

void QuenVerb::snapGains() {
    for (auto* gain : {&earlyGain, &lateGain, &dryGain, &wetGain, &highCutPole, &lowCutPole})
        gain->snap();
    // The steady loop in `cut` uses the filters' own poles without asking the smoothers, so they
    // have to be copied here.
    highCut.pole = highCutPole.current;
    lowCut.pole = lowCutPole.current;
}

void QuenVerb::clear() {
    preDelay.clear();
    for (auto* filter : {&smoothing, &highCut, &lowCut})
        filter->reset();
    left.clear();
    right.clear();
    tank.clear();
    shimmer.clear();
}

void QuenVerb::process(StereoBlock block) {
    ScratchBlock wet(block);
    reverberate(wet);
    applyGlide(wet, wetGain);
    applyGlide(block, dryGain);
    for (int i = 0; i < block.size(); ++i)
        block.setFrame(i, block.frame(i) + wet.frame(i));
}

void QuenVerb::reverberate(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        block.setFrame(i, preDelay.read(preDelaySamples));
        preDelay.write(x);
    }
    // Joins after the pre-delay, so that the shimmer's feedback is not held up by it again on
    // every round.
    shimmer.addFeedback(block);
    for (int i = 0; i < block.size(); ++i)
        block.setFrame(i, smoothing.lowPass(block.frame(i)));

    // Copied before the diffusers overwrite the block, so the early echoes start from the
    // undiffused sound.
    ScratchBlock early(block);
    left.reflect(early.left);
    right.reflect(early.right);
    applyGlide(early, earlyGain);

    left.diffuse(block.left);
    right.diffuse(block.right);
    tank.process(block);
    applyGlide(block, lateGain);

    for (int i = 0; i < block.size(); ++i)
        block.setFrame(i, block.frame(i) + early.frame(i));
    shimmer.process(block);
    cut(block);
}

void QuenVerb::cut(StereoBlock block) {
    // The exact comparison works because the glide ends with a snap onto the target. While either
    // pole moves, both filters take the slower loop that sets the poles for each frame.
    const bool gliding =
        highCutPole.current != highCutPole.target || lowCutPole.current != lowCutPole.target;
    if (!gliding) {
        for (int i = 0; i < block.size(); ++i)
            block.setFrame(i, lowCut.highPass(highCut.lowPass(block.frame(i))));
        return;
    }
    for (int i = 0; i < block.size(); ++i) {
        highCut.pole = highCutPole.next();
        lowCut.pole = lowCutPole.next();
        block.setFrame(i, lowCut.highPass(highCut.lowPass(block.frame(i))));
    }
    // Close enough is there: the glide ends and the steady loop takes over.
    for (auto* pole : {&highCutPole, &lowCutPole})
        if (std::abs(pole->target - pole->current) < settledPole)
            pole->snap();
    // A snap changes only the smoothers, and the next block may already take the steady loop, so
    // the filters get the final poles now.
    highCut.pole = highCutPole.current;
    lowCut.pole = lowCutPole.current;
}

} // namespace Kivo::fx
