/*
 * Splits the signal at two gliding cuts, reweighs mid and side in the middle band, and adds the
 * outer bands back unchanged. `setParameter` shapes the cuts on the way in, `update` turns them
 * into Hz, and `render` moves the crossovers sample by sample.
 */
#include "dsp/effects/inserts/stereo/StereoEnhancer.h"

namespace Kivo::fx {
namespace {

/// A crossover at 0 Hz would freeze, and add what it last held to the sound for ever.
constexpr float lowestCutHz = 1.0f;
constexpr float highestCutHz = 20000.0f;

} // namespace

StereoEnhancer::StereoEnhancer() {
    setSmoothedParameters({&midGain, &sideGain, &lowCut, &highCut});
    setParameters({{Param::width, 0.75f},
                   {Param::gain, 0.5f},
                   {Param::lowCut, 0.0f},
                   {Param::highCut, 1.0f}});
    crossovers.prepare(sampleRate);
    reset();
}

void StereoEnhancer::setParameter(ParamIndex index, float value) {
    const bool isCut = index == Param::lowCut || index == Param::highCut;
    // `update` squares the cut again, so its frequency follows the fourth power: 0.5 is kept as
    // 0.25 and gives 1250 Hz while `rateFactor` is 1.
    InsertEffect::setParameter(index, isCut ? squared(value) : value);
}

void StereoEnhancer::setSampleRate(float rate) {
    InsertEffect::setSampleRate(rate);
    crossovers.prepare(rate);
}

void StereoEnhancer::reset() {
    InsertEffect::reset();
    crossovers.reset();
}

void StereoEnhancer::update() {
    const auto [mid, side] = unityCentrePan(param(Param::width));
    midGain.target = mid;
    sideGain.target = side;

    const auto toHz = [&](float cut) {
        return std::max(lowestCutHz, highestCutHz * clamp01(rateFactor * squared(cut)));
    };
    lowCut.target = toHz(param(Param::lowCut));
    highCut.target = toHz(param(Param::highCut));
}

void StereoEnhancer::render(StereoBlock block) {
    const float gain = param(Param::gain);
    for (int i = 0; i < block.size(); ++i) {
        const float oneCut = lowCut.next(), otherCut = highCut.next();
        // The cuts are set independently and may cross, so they are sorted to keep the lower
        // crossover first.
        crossovers.setCrossovers(std::min(oneCut, otherCut), std::max(oneCut, otherCut));
        const auto [below, band, above] = crossovers.split(block.frame(i));

        // Neither mid nor side is halved, so their sum is twice the band and a gain of 0.5
        // restores it. With unit weights, (1, 0) gives mid (1, 1) and side (1, -1), together (2,
        // 0), then (1, 0).
        const Stereo mid = (band + band.swapped()) * midGain.next();
        const Stereo side = (band - band.swapped()) * sideGain.next();
        block.setFrame(i, below + above + gain * (mid + side));
    }
}

} // namespace Kivo::fx
