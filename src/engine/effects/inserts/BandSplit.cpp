/*
 * Splits a stereo block into three bands with two crossovers in a row, leaving the middle band in
 * the block and the sum of lows and highs in outerBands. recombine adds back what the last
 * separate stored, so the two must run in that order on blocks of equal size. A block may hold at
 * most maxSubBlock frames.
 */
#include "engine/effects/inserts/BandSplit.h"

#include "dsp/core/Maths.h"

#include <utility>

namespace Kivo {

BandSplit::BandSplit(float sampleRate) {
    for (auto* crossover : {&lower, &upper})
        crossover->filter.prepare({sampleRate, maxSubBlock, 2});
}

void BandSplit::separate(StereoBlock block, const FX_CHAIN_FX_PROP& settings, SplitGlide& glide) {
    glide.low.target = fromMidi(settings.lowSplit);
    glide.high.target = fromMidi(settings.highSplit);

    for (int i = 0; i < block.size(); ++i) {
        lower.tune(glide.low.next());
        upper.tune(glide.high.next());

        const auto [lows, rest] = lower.split(block.frame(i));
        const auto [middle, highs] = upper.split(rest);
        outerBands[size_t(i)] = highs + lows;
        block.setFrame(i, middle);
    }
}

void BandSplit::recombine(StereoBlock block) const {
    for (int i = 0; i < block.size(); ++i)
        block.setFrame(i, block.frame(i) + outerBands[size_t(i)]);
}

void BandSplit::Crossover::tune(float newControl) {
    constexpr float smallestMoveHz = 0.001f;
    if (std::exchange(control, newControl) == newControl)
        return;

    const float newHz = tenOctavesToHz(newControl);
    // hz changes only together with the filter, so smaller moves add up: steps of 0.0004 Hz take
    // effect at the third.
    if (std::abs(newHz - hz) > smallestMoveHz) {
        hz = newHz;
        filter.setCutoffFrequency(hz);
    }
}

BandSplit::Crossover::Bands BandSplit::Crossover::split(Stereo input) {
    Bands bands;
    filter.processSample(0, input.left, bands.below.left, bands.above.left);
    filter.processSample(1, input.right, bands.below.right, bands.above.right);
    return bands;
}

} // namespace Kivo
