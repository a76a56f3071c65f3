// The framework's cache of changed parameters, which its VST3 hosting reads before every block
// and its VST3 client after every block: every value set is handed on once, by the next look, and
// a look at rest, over the thousands of parameters that a host sees of an instrument, costs about
// what reading its words does.

#include "support/Timing.h"

#include <juce_core/juce_core.h>

#include <juce_audio_processors/utilities/juce_FlagCache.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace Kivo::test {
namespace {

/// What a VST3 host sees of an instrument: a parameter for each controller of each MIDI channel,
/// through which the controllers reach it, beside its own 45 and the bypass.
constexpr size_t midiChannels = 16, controllersPerChannel = 130, ownParameters = 46;
constexpr size_t hostedParameters = midiChannels * controllersPerChannel + ownParameters;
constexpr size_t bitsPerWord = 32;

using Cache = juce::FlaggedFloatCache<1>;

std::set<size_t> lookedAt(Cache& cache) {
    std::set<size_t> found;
    cache.ifSet([&](size_t index, float, uint32_t) { EXPECT_TRUE(found.insert(index).second); });
    return found;
}

TEST(ParameterFlags, EveryValueSetIsHandedOnOnceByTheNextLook) {
    Cache cache(hostedParameters);
    EXPECT_TRUE(lookedAt(cache).empty());
    // Alone in a word, beside others, the first and the last, from another thread.
    const std::vector<std::set<size_t>> sets{
        {5}, {0, 1, 31, 32}, {hostedParameters - 1}, {64, 65, 300, 2000, 2080}};
    for (const auto& set : sets) {
        std::thread([&] {
            for (const size_t index : set)
                cache.setValueAndBits(index, float(index), 1);
        }).join();
        EXPECT_EQ(lookedAt(cache), set);
        EXPECT_TRUE(lookedAt(cache).empty()) << "handed on once";
        for (const size_t index : set)
            EXPECT_EQ(cache.get(index), float(index));
    }
}

TEST(ParameterFlags, ALookAtRestCostsAboutWhatReadingItsWordsDoes) {
    if (!timedBuild)
        GTEST_SKIP() << "timings mean nothing in this build";
    // Taking each word and going over its groups cost 120 times the reads; reading first, 6.
    constexpr double mostTimesTheReads = 30.0;
    constexpr int repeats = 20, looksARepeat = 1000;
    Cache cache(hostedParameters);
    std::vector<std::atomic<uint32_t>> words((hostedParameters + bitsPerWord - 1) / bitsPerWord);
    const auto fastest = [](auto&& look) {
        auto best = std::chrono::steady_clock::duration::max();
        for (int repeat = 0; repeat < repeats; ++repeat) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < looksARepeat; ++i)
                look();
            best = std::min(best, std::chrono::steady_clock::now() - start);
        }
        return std::chrono::duration<double>(best).count();
    };
    int handedOn = 0;
    const double looks =
        fastest([&] { cache.ifSet([&](size_t, float, uint32_t) { ++handedOn; }); });
    uint32_t seen = 0;
    const double reads = fastest([&] {
        for (const auto& word : words)
            seen |= word.load(std::memory_order_relaxed);
        asm volatile("" : : "r"(seen)); // read each time, not once
    });
    EXPECT_EQ(handedOn, 0);
    EXPECT_LE(looks, mostTimesTheReads * reads);
}

} // namespace
} // namespace Kivo::test
