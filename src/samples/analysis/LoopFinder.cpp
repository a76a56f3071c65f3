#include "samples/analysis/LoopFinder.h"

#include "samples/analysis/Analysis.h"

#include <map>
#include <set>

namespace OSHelpers::Samples {
namespace {

using namespace Kivo::analysis;

constexpr float silentPeak = 0.001f;
constexpr int margin = 512;            ///< frames kept free at both ends, half the compared window
constexpr int windowLength = 1024;     ///< frames compared around each end
constexpr int longestMinimum = 44'100; ///< frames: a minimum loop of one second at most
constexpr float medianFactor = 0.5f;   ///< cycles quieter than this part of the median are left out
constexpr int neighbours = 5;          ///< in order of level, counting the cycle itself
constexpr double nearWeight = 1.0 / 441'000.0, farWeight = 1.0 / 44'100.0; ///< per frame
constexpr int farExponent = 7;
constexpr size_t candidatesBetweenReports = 64;

struct Cycle {
    float level;
    int position; ///< the upward crossing that ends it
};

struct Pair {
    int lo, hi;
    auto operator<=>(const Pair&) const = default;
};

/// One entry per cycle of the first channel, ordered by loudness; equal levels keep their order.
std::multimap<float, int> cyclesByLevel(const juce::AudioBuffer<float>& audio) {
    const int numFrames = audio.getNumSamples();
    const float* first = audio.getReadPointer(0);
    const auto nextCrossing = [&](int from) {
        for (int i = from; i < numFrames - 1; ++i)
            if (first[i] <= 0.0f && first[i + 1] > 0.0f)
                return i;
        return numFrames - 1;
    };
    const auto levelOf = [&](int a, int b) {
        if (b <= a)
            return 0.0f;
        double sum = 0.0;
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            sum += audio.getRMSLevel(channel, a, b - a);
        return float(sum / audio.getNumChannels());
    };

    std::multimap<float, int> cycles;
    for (int a = 0, b = nextCrossing(0);; a = b, b = nextCrossing(b + 1)) {
        cycles.emplace(levelOf(a, b), b);
        if (b >= numFrames - 1)
            break;
    }
    return cycles;
}

/// How unlike the windowed neighbourhoods of the two frames are.
double difference(const juce::AudioBuffer<float>& audio, std::span<const float> window, Pair pair) {
    double diff = 0.0;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel) {
        const float* a = audio.getReadPointer(channel, pair.lo - margin);
        const float* b = audio.getReadPointer(channel, pair.hi - margin);
        const auto term = [&](int i) {
            const double d = double(b[i]) * window[size_t(i)] - double(a[i]) * window[size_t(i)];
            return d * d;
        };
        for (int i = 0; i < margin; ++i)
            diff += term(margin - i) + term(margin + i);
    }
    return diff;
}

} // namespace

LoopPoints findLoopPoints(const juce::AudioBuffer<float>& audio, float attack,
                          const ProgressFunction& progress) {
    const int numFrames = audio.getNumSamples();
    const int minLoop = std::min(numFrames / 5, longestMinimum);
    if (audio.hasBeenCleared() || audio.getNumChannels() == 0 || numFrames == 0)
        return {};
    const auto normalised = normalisedCopy(audio, silentPeak);
    if (!normalised)
        return {};

    auto cycles = cyclesByLevel(*normalised);
    const float median = std::next(cycles.begin(), ptrdiff_t(cycles.size() / 2))->first;
    cycles.erase(cycles.begin(), cycles.lower_bound(median * medianFactor));

    std::set<Pair> candidates;
    for (auto a = cycles.begin(); a != cycles.end(); ++a) {
        auto b = a;
        for (int n = 0; n < neighbours && b != cycles.end(); ++n, ++b) {
            const Pair pair{std::min(a->second, b->second), std::max(a->second, b->second)};
            if (pair.lo > margin - 1 && pair.lo + minLoop <= pair.hi &&
                pair.hi <= numFrames - margin && double(numFrames) * attack <= pair.lo)
                candidates.insert(pair);
        }
    }

    const auto window = hannWindow(windowLength);
    std::map<double, Pair> near, far; // by score: the first favours likeness, the second also
                                      // an early end
    size_t scored = 0;
    for (const auto& pair : candidates) {
        if (progress && scored++ % candidatesBetweenReports == 0 &&
            progress(float(scored) / float(candidates.size())))
            return {};
        const double diff = difference(*normalised, window, pair);
        near[diff * (1.0 + pair.hi * nearWeight)] = pair;
        far[diff * (1.0 + std::pow(pair.hi * farWeight, farExponent))] = pair;
    }
    if (near.empty())
        return {0, numFrames};

    const Pair best = near.begin()->second;
    const auto endsLater = [&](const auto& entry) { return entry.second.hi > best.hi; };
    std::erase_if(near, endsLater);
    std::erase_if(far, endsLater);
    // Equal scores replace each other, so the second map can lose every entry.
    if (far.empty())
        return {best.lo, best.hi};

    const Pair early = far.begin()->second;
    const auto found =
        std::ranges::find(near, early, [](const auto& entry) { return entry.second; });
    const auto distance = std::distance(near.begin(), found);
    const Pair chosen = std::next(near.begin(), distance / 2)->second;
    return {chosen.lo, chosen.hi};
}

} // namespace OSHelpers::Samples
