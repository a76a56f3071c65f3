// The rules that look at the balance of bands within blocks: dark and bright.
#include "library/previews/tagger/Detectors.h"
#include "library/previews/tagger/TaggerStages.h"

#include <cmath>
#include <numbers>

namespace Kivo::tagger::detector {
namespace {

constexpr int blockSize = 1024;
/// Blocks quieter than this say nothing about the sound's colour.
constexpr float quietBlock = 0.1f;
constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

/// Calls `visit(start)` for every full block loud enough to judge, and returns their mean value.
template <typename Visit>
double meanOverLoudBlocks(const juce::AudioBuffer<float>& audio, Visit&& visit) {
    double sum = 0.0;
    int count = 0;
    // A tail shorter than a block is left out: 132300 samples make 129 blocks and 204 samples
    // over.
    for (int start = 0; start + blockSize <= audio.getNumSamples(); start += blockSize) {
        if (peakOf(audio, start, blockSize) < quietBlock)
            continue;
        sum += visit(start);
        ++count;
    }
    // NaN marks that no block was loud enough, which a mean of 0 could not tell apart. Callers
    // must test for it, since a clamp lets NaN through.
    return count > 0 ? sum / count : std::nan("");
}

} // namespace

// The two ends must differ, but `one` may lie below `zero`: with 0 and -15 a value of -6 scores
// 0.4.
float Detector::scoreBetween(double value, double zero, double one) {
    return static_cast<float>(std::clamp((value - zero) / (one - zero), 0.0, 1.0));
}

void DetectorBass::process(const juce::AudioBuffer<float>& audio) {
    const int numChannels = audio.getNumChannels();
    Crossover lowSplit(settings.darkLowCrossover, numChannels);
    Crossover highSplit(settings.darkHighCrossover, numChannels);
    juce::AudioBuffer<float> low(numChannels, blockSize), rest(numChannels, blockSize),
        band(numChannels, blockSize), above(numChannels, blockSize);

    const double mean = meanOverLoudBlocks(audio, [&](int start) {
        // The splits live outside the lambda, so their states carry on from one loud block to the
        // next; skipped blocks never reach them.
        lowSplit.process(copyOf(audio, start, blockSize), low, rest, blockSize);
        highSplit.process(rest, band, above, blockSize);
        // Negative when the lowest band has the higher peak. Peaks of 0.5 below and 0.3 above
        // differ by -0.2, about -11.3 degrees, which scores about 0.75.
        const double difference = peakOf(band, 0, blockSize) - peakOf(low, 0, blockSize);
        return std::atan(difference) * degreesPerRadian;
    });
    score =
        std::isnan(mean) ? 0.0f : scoreBetween(mean, settings.darkScoreZero, settings.darkScoreOne);
}

void DetectorBright::process(const juce::AudioBuffer<float>& audio) {
    HighPassChain highPass(settings.brightHighPass, audio.getNumChannels());
    const double mean = meanOverLoudBlocks(audio, [&](int start) {
        auto block = copyOf(audio, start, blockSize);
        // Taken before the filter overwrites the block. It is at least quietBlock, since quieter
        // blocks are skipped, so the division below has no zero divisor.
        const float before = peakOf(block, 0, blockSize);
        highPass.process(block, 0, blockSize);
        return peakOf(block, 0, blockSize) / before;
    });
    score = std::isnan(mean)
                ? 0.0f
                : scoreBetween(mean, settings.brightScoreZero, settings.brightScoreOne);
}

} // namespace Kivo::tagger::detector
