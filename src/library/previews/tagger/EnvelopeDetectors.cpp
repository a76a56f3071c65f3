// The rules that follow levels through time: energetic and spiky.
#include "base/PSquareQuantile.h"
#include "library/previews/tagger/Detectors.h"
#include "library/previews/tagger/TaggerStages.h"

#include <cmath>
#include <vector>

namespace Kivo::tagger::detector {
namespace {

constexpr double analysedSeconds = 2.0;
constexpr float energeticHighPass = 80.0f; // Hz: rumble says nothing about the rhythm
constexpr double halfRate = analysisRate / 2.0;
constexpr double spikyLevelFloor = -100.0; // dB
/// A later window louder than this share of the first two (in dB) is no drop.
constexpr double spikyLaterShare = 0.45;
/// A second window above this share of the first (in dB) has not dropped enough.
constexpr double spikySecondShare = 0.9;

struct Point {
    double x, y;
};

/// One band's levels and the line through them.
struct BandTrend {
    std::vector<Point> points;
    LineFit fit;

    // The points are kept beside the running sums because the residual needs the finished line
    // first and then every level again.
    void add(double x, double y) {
        points.push_back({x, y});
        fit.add(x, y);
    }

    /// The typical distance of the levels from their line, in dB.
    double residual(double quantile) const {
        // Reads the finished fit, so all points must be in before the call. The P-square method
        // keeps a running estimate of the quantile instead of sorting the distances; at 0.75 about
        // a quarter of the levels lie further from the line.
        PSquareQuantile estimator(quantile);
        const double a = fit.intercept(), b = fit.slope();
        for (const auto& [x, y] : points)
            estimator.add(std::abs(y - (a + b * x)));
        return estimator.getQuantile();
    }
};

} // namespace

// Splits the first 2 s into three bands, fits a line to the window levels of each and scores the
// strongest band by how far its levels scatter about a nearly flat line. An early return leaves
// the score at 0.
void DetectorEnergetic::process(const juce::AudioBuffer<float>& audio) {
    score = 0.0f;
    if (audio.getNumSamples() / analysisRate < settings.energeticShortestSeconds)
        return;

    const int length =
        std::min(audio.getNumSamples(), static_cast<int>(analysedSeconds * analysisRate));
    const int numChannels = audio.getNumChannels();
    auto filtered = copyOf(audio, 0, length);
    HighPassChain(energeticHighPass, numChannels).process(filtered, 0, length);

    juce::AudioBuffer<float> low(numChannels, length), rest(numChannels, length),
        mid(numChannels, length), high(numChannels, length);
    Crossover(settings.energeticLowCrossover, numChannels).process(filtered, low, rest, length);
    Crossover(settings.energeticHighCrossover, numChannels).process(rest, mid, high, length);

    // Channels are averaged sample by sample before the level is taken, so parts in opposite phase
    // cancel. The quantile of 0.95 follows the loud samples of a window; the floor stands in for a
    // mean of 0, which has no finite logarithm.
    const auto windowLevel = [&](const juce::AudioBuffer<float>& band, int start, int count) {
        PSquareQuantile level(settings.energeticLevelQuantile);
        for (int i = start; i < start + count; ++i) {
            double mean = 0.0;
            for (int channel = 0; channel < numChannels; ++channel)
                mean += band.getSample(channel, i);
            mean /= numChannels;
            level.add(mean == 0.0 ? settings.energeticLevelFloor
                                  : std::max(20.0 * std::log10(std::abs(mean)),
                                             double(settings.energeticLevelFloor)));
        }
        return level.getQuantile();
    };

    // With the default divisor 22050 / 8 = 2756.25 is cut to 2756 samples, about 62.5 ms.
    const int window = static_cast<int>(halfRate / settings.energeticWindowDivisor);
    BandTrend lows, mids, highs;
    double lastLow = settings.energeticLevelFloor, lastLoudSeconds = 0.0;
    for (int i = 0;; ++i) {
        // Starts one window in, so the first window goes unmeasured. With 88200 samples i runs
        // from 0 to 30, as 32 * 2756 = 88192 still lies below the length.
        const int start = window * (i + 1);
        if (start + window >= length)
            break;
        // The low band is measured at odd i over two windows, so its stretches do not overlap;
        // even i reuse lastLow in the silence test.
        if (i % 2 == 1 && start + 2 * window < length) {
            lastLow = windowLevel(low, start, 2 * window);
            lows.add(i, lastLow);
        }
        const double midLevel = windowLevel(mid, start, window);
        const double highLevel = windowLevel(high, start, window);
        mids.add(i, midLevel);
        highs.add(i, highLevel);

        const double seconds = start / analysisRate;
        const double silence = settings.energeticSilenceLevel;
        // One band at the silence level or above counts as sound. When nothing is loud, i = 6
        // starts at about 0.437 s, past the 0.4 s allowed, and the preview scores 0.
        if (!(lastLow < silence && midLevel < silence && highLevel < silence))
            lastLoudSeconds = seconds;
        if (seconds > lastLoudSeconds + settings.energeticLongestSilenceSeconds)
            return;
    }

    const auto term = [&](const BandTrend& band, double weight) {
        if (band.points.empty() || band.fit.meanY() < settings.energeticQuietBand)
            return 0.0;
        // The slope is in dB per window step, and 0.5 dB or more counts for nothing. At 0.1 dB and
        // a residual of 5 dB the mid band gives 0.4 * 5 = 2, which the scale of 0.2 turns into a
        // score of 0.4.
        const double flatness = std::clamp(0.5 - std::abs(band.fit.slope()), 0.0, 0.5);
        return flatness * band.residual(settings.energeticResidualQuantile) * weight;
    };
    const double strongest = std::max({term(lows, settings.energeticLowWeight), term(mids, 1.0),
                                       term(highs, settings.energeticHighWeight)});
    score = static_cast<float>(std::clamp(strongest * settings.energeticScale, 0.0, 1.0));
}

void DetectorSpiky::process(const juce::AudioBuffer<float>& audio) {
    score = 0.0f;
    const int window =
        static_cast<int>(static_cast<int64_t>(settings.spikyWindowSeconds * analysisRate));
    const int length = audio.getNumSamples();
    if (window < 1 || length < 2 * window)
        return;

    auto filtered = copyOf(audio, 0, length);
    HighPassChain(settings.spikyHighPass, audio.getNumChannels()).process(filtered, 0, length);

    // Averages the RMS values of the channels, so opposite phases do not cancel here.
    const auto level = [&](int start) {
        double sum = 0.0;
        for (int channel = 0; channel < filtered.getNumChannels(); ++channel)
            sum += filtered.getRMSLevel(channel, start, window);
        const double mean = sum / filtered.getNumChannels();
        return mean == 0.0 ? spikyLevelFloor : std::max(20.0 * std::log10(mean), spikyLevelFloor);
    };

    const double first = level(0), second = level(window);
    for (int start = 2 * window; start < length - window; start += window) {
        // For levels below 0 dB a share under one half puts the bar above the mean of the two:
        // with -10 and -20 dB it lies at 0.45 * -30 = -13.5 dB.
        if (level(start) > spikyLaterShare * (first + second))
            return;
        if (second > spikySecondShare * first)
            return;
    }
    // A drop of 5 dB gives 0.5 before the root and about 0.71 after it; from 10 dB on the score is
    // 1.
    score = static_cast<float>(
        std::sqrt(std::clamp((first - second) * settings.spikyScorePerDb, 0.0, 1.0)));
}

} // namespace Kivo::tagger::detector
