#include "dsp/effects/reverb/classic/ClassicReverb.h"

#include "dsp/core/Random.h"
#include "dsp/core/ScratchBlock.h"

#include <utility>

namespace Kivo {
namespace {

/// Every model is played at the largest size of its design, sqrt(0.7).
constexpr float size = 0.83666f;
constexpr float earlyFactor = 0.3f;
constexpr float earlyGain = 0.6f * (1.0f - earlyFactor);
constexpr float allpassGain = 0.5f;

constexpr float samplesPerMs = 0.001f * referenceRate;
constexpr int longestEcho = 32000;           ///< samples, in either modulated delay
constexpr float combLagRange = 20000.0f;     ///< samples, at a spread of 1
constexpr int longestCombLag = 6000;         ///< samples, at the arena's spread
constexpr float shortCombSamples = 10000.0f; ///< at size 1
constexpr float undampedAboveHz = 15999.0f;

/// The lengths look random, but are the same in every instance.
constexpr uint32_t lengthSeed = 34;

/// The pole of the one-pole low-pass that is 3 dB down at `hz`.
float dampingPole(float hz) {
    const float cosine = fastCosf(twoPi * hz / referenceRate);
    return 2.0f - cosine - std::sqrt((1.0f - cosine) * (3.0f - cosine));
}

/// What is left after `ms` of a sound that falls by 60 dB in `decayTime` seconds.
double remainderAfter(double ms, double decayTime) {
    return std::pow(10.0, -0.003 * ms / decayTime);
}

void setSweep(CStereoModDelay_32& delay, Stereo rate, Stereo depth) {
    constexpr float slowestHz = 0.05f, rateRangeHz = 19.95f, deepestMs = 50.0f;
    delay.setSweep(slowestHz + rateRangeHz * squared(rate),
                   deepestMs * samplesPerMs * squared(depth));
}

} // namespace

CReverb_32::CReverb_32()
    : preDelay(int(referenceRate)), inputDelay(longestEcho), tankDelay(longestEcho),
      combInput(longestCombLag + maxSubBlock),
      allpasses{CAllpass_32(allpassGain), CAllpass_32(allpassGain)} {
    constexpr float inputEchoScale = (0.9f * size + 0.6f) * samplesPerMs;
    inputDelay.setFeedbackDelays(int(307.0f * inputEchoScale), int(229.0f * inputEchoScale));
    setDamping(10000.0f);
    design();
}

void CReverb_32::setModel(const ClassicModel& newModel) {
    if (std::exchange(model, &newModel) == &newModel)
        return;
    design();
    clear();
}

void CReverb_32::setDecayTime(float seconds) {
    constexpr float shortest = 0.01f, longest = 45.0f;
    decayTime = std::min(limit(seconds, shortest, longest), model->longestDecayTime);
    updateDecay();
}

void CReverb_32::setPreDelay(float seconds) {
    preDelaySamples = std::max(1, int(seconds * referenceRate));
}

void CReverb_32::setDamping(float hz) {
    const float corner = limit(1.38f * std::max(5.0f, hz), 0.0f, 0.49f * referenceRate);
    const bool damped = hz <= undampedAboveHz;
    const float pole = damped ? dampingPole(corner) : 0.0f;
    for (auto& comb : combs)
        comb.setDamping(pole);
    if (damped)
        for (auto* delay : {&inputDelay, &tankDelay})
            delay->setDamping(dampingPole(0.8f * corner));
}

/// The sweeps deepen first; past 0.6 they speed up instead.
void CReverb_32::setModulation(float amount) {
    modulation = 0.1f + 0.9f * clamp01(amount);
    const float rate = std::max(1.0f, 0.4f * modulation + 0.76f);
    const float depth = std::min(1.2f, 2.0f * modulation);
    setSweep(inputDelay, Stereo(0.19f, 0.23f) * rate, Stereo(0.18f, 0.21f) * depth);
    setSweep(tankDelay, Stereo(0.45f, 0.35f) * rate, Stereo(0.13f, 0.18f) * depth);
}

/// Modulation tells the sides apart by itself, and the width is then shared out differently.
bool CReverb_32::isModulated() const {
    return modulation > 0.2f;
}

void CReverb_32::design() {
    const float tankTime = model->tankTimeMs * samplesPerMs;
    tankDelay.setFeedbackDelays(int(0.9f * tankTime), int(1.1f * tankTime));
    designCombs();
    designAllpasses();
    updateDecay();
}

void CReverb_32::designCombs() {
    numCombs = size_t(model->baseCombs + int(6.0f * size));
    const float stereoShare = isModulated() ? model->width : 2.0f * model->width - 1.0f;
    const size_t numDistinct = 2 * size_t(stereoShare * float(numCombs));

    // A geometric series with jitter. Past the distinct lengths, each serves both sides of a comb.
    std::array<int, 2 * maxCombs> lengths{};
    auto random = RandomGenerator::seeded(lengthSeed);
    const float shortest = model->shortestCombMs.at(size), ratio = model->combRatio.at(size);
    float ms = shortest;
    for (size_t i = 0; i < 2 * numCombs; ++i) {
        const float even = shortest * fastPowf(ratio, float(i) / float(2 * numCombs));
        ms = even + random.nextBipolar() * (even - ms);
        lengths[i] = int(ms * samplesPerMs);
        if (i >= numDistinct)
            lengths[++i] = int(ms * samplesPerMs);
    }

    // The pairs are dealt to three groups in turn, so that each group, which hears the input later
    // than the one before, spans all lengths. The middle group and the rest have them reversed.
    const CComb_32::ShortCombs shortCombs{.threshold = int(size * shortCombSamples),
                                          .depth = 0.75f * model->shortCombDepth};
    const size_t groupSize = numCombs / 3;
    for (size_t k = 0; k < numCombs; ++k) {
        const size_t group = k / groupSize, pair = group < 3 ? 3 * (k % groupSize) + group : k;
        const size_t reversed = group % 2;
        const int lag = int(float(k) * combLagRange * model->spread / float(numCombs));
        combs[k].setLengths(lengths[2 * pair + reversed], lengths[2 * pair + 1 - reversed], lag,
                            shortCombs);
    }
}

void CReverb_32::designAllpasses() {
    constexpr size_t count = std::tuple_size_v<decltype(allpasses)>;
    constexpr float growth = 0.2f, jitterMs = 0.135f;
    constexpr float sidesDifferAbove = 0.9f, widestDifference = 100.0f;

    auto random = RandomGenerator::seeded(lengthSeed);
    std::array<int, count> lengths;
    float ms = model->allpassMs.at(size);
    const float step = growth * ms / count;
    for (int& length : lengths) {
        length = int(ms * samplesPerMs);
        ms += step + jitterMs * random.nextBipolar();
    }
    for (int& length : lengths)
        std::swap(length, lengths[size_t(random.nextUnipolar() * count)]);

    for (size_t i = 0; i < count; ++i) {
        const int difference =
            model->width > sidesDifferAbove ? int(widestDifference * random.nextUnipolar()) : 0;
        allpasses[i].setLengths(lengths[i], lengths[i] + difference);
    }
}

void CReverb_32::updateDecay() {
    pattern.setPattern(model->pattern, {.size = size,
                                        .width = model->width,
                                        .density = 0.5f * model->spread + 0.07f,
                                        .decay = std::min(1.0f, decayTime)});

    // All gains are first worked out for one pass through the shortest comb.
    const double passMs = model->shortestCombMs.at(size), echoTime = 0.2 * decayTime;
    const double combGain = remainderAfter(passMs, decayTime);
    const double tankEchoGain = remainderAfter(passMs, echoTime);
    const double inputEchoGain =
        model->inputEchoGain * remainderAfter(passMs, std::min(1.0, echoTime));

    const auto perSample = [&](double gain) { return std::pow(gain, 1 / (passMs * samplesPerMs)); };
    const double combGainPerSample = perSample(combGain);
    for (auto& comb : activeCombs())
        comb.setDecay(combGainPerSample);
    tankDelay.setFeedbackDecay(perSample(tankEchoGain));
    inputDelay.setFeedbackDecay(perSample(inputEchoGain));

    // Keeps the tail about as loud whatever the decay and the model.
    const double shortDecayBoost = 1.0 + 4.0 * std::exp(-1.3375 * decayTime);
    lateGain = float(std::sqrt(shortDecayBoost / (0.5 * (combGain + tankEchoGain))));
    tankInputGain = lateGain * (0.2f * model->spread + 0.4f) *
                    (1.2f * model->shortCombDepth + 1.0f) * (0.5f * size + 0.5f) *
                    (1.05f * earlyFactor + 2.45f) / float(numCombs + 10);
}

void CReverb_32::clear() {
    preDelay.clear();
    inputDelay.clear();
    pattern.clear();
    tankDelay.clear();
    combInput.clear();
    lastCombInput = {};
    for (auto& comb : activeCombs())
        comb.clear();
    for (auto& allpass : allpasses)
        allpass.clear();
}

void CReverb_32::process(StereoBlock block, SpectralPitchShifter& shimmer) {
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        block.setFrame(i, preDelay.read(preDelaySamples));
        preDelay.write(x);
    }
    inputDelay.process(block);
    shimmer.addFeedback(block);
    pattern.process(block);

    ScratchBlock late(block);
    tankDelay.process(late);
    feedCombs(late);
    late.clear();
    const StereoBlock straight = late, crossed(late.right, late.left);
    for (size_t k = 0; k < numCombs; ++k)
        combs[k].process(combInput, k % 4 < 2 ? straight : crossed);
    for (auto& allpass : allpasses)
        allpass.process(late);

    heardLateGain.target = lateGain;
    for (int i = 0; i < block.size(); ++i)
        block.setFrame(i, block.frame(i) * earlyGain + late.frame(i) * heardLateGain.next());
    shimmer.process(block);
}

void CReverb_32::snapGains() {
    heardTankInputGain.snapTo(tankInputGain);
    heardLateGain.snapTo(lateGain);
}

/// Narrows the image and lifts the treble, of which the combs' damping takes some away at once.
void CReverb_32::feedCombs(StereoBlock block) {
    const float width = isModulated() ? std::sqrt(model->width) : 1.0f;
    const float sameShare = 0.5f + 0.5f * width;
    heardTankInputGain.target = tankInputGain;
    for (int i = 0; i < block.size(); ++i) {
        const float gain = heardTankInputGain.next();
        const float same = sameShare * gain, other = gain - same;
        const Stereo x = block.frame(i) * same + block.frame(i).swapped() * other;
        combInput.write(1.5f * x - 0.5f * std::exchange(lastCombInput, x));
    }
}

} // namespace Kivo
