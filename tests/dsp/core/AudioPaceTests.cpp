// The pace of the host's blocks, as a waiting thread reads it: a block's own length counts from
// the first block, a late block is remembered for a while and then forgotten, and a host's pause
// does not make every later wait long.

#include "dsp/core/AudioPace.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using namespace std::chrono_literals;
using Clock = AudioPace::Clock;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// Blocks of `frames` at `rate`, each on time, from `from` on; returns when the next would come.
Clock::time_point playOnTime(AudioPace& pace, Clock::time_point from, int blocks, int frames,
                             double rate) {
    const auto length =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frames / rate));
    for (int i = 0; i < blocks; ++i, from += length)
        pace.noteBlock(frames, rate, from);
    return from;
}

TEST(AudioPace, WaitsForAFewOfTheHostsBlocksHoweverLongTheyAre) {
    const struct {
        int frames;
        double rate;
        double stoppedAfterMs;
    } cases[] = {
        {64, 44100.0, 50.0}, // never less than the floor
        {512, 44100.0, 50.0},        {4096, 44100.0, 3 * 92.88}, {8192, 96000.0, 3 * 85.33},
        {8192, 44100.0, 3 * 185.76}, {16384, 44100.0, 750.0}, // a gap counts no longer than 250 ms
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        AudioPace pace;
        const auto start = Clock::now();
        pace.noteBlock(c.frames, c.rate, start);
        EXPECT_NEAR(milliseconds(pace.stoppedAfter(50ms)), c.stoppedAfterMs, 0.1)
            << "from the first block";
        const auto next = playOnTime(pace, start, 20, c.frames, c.rate);
        EXPECT_NEAR(milliseconds(pace.stoppedAfter(50ms)), c.stoppedAfterMs, 0.1);
        EXPECT_EQ(pace.blocksBegun(), 21u);
        EXPECT_FALSE(pace.hasStopped(next, 50ms));
        EXPECT_TRUE(pace.hasStopped(next + pace.stoppedAfter(50ms), 50ms));
    }
}

TEST(AudioPace, RemembersALateBlockForAWhileAndAPauseOnlyUpToALimit) {
    AudioPace pace;
    auto now = playOnTime(pace, Clock::now(), 10, 256, 44100.0);
    now += 120ms; // a starved audio thread
    pace.noteBlock(256, 44100.0, now);
    EXPECT_NEAR(milliseconds(pace.longestGap()), 120.0 + 5.8, 0.1);
    EXPECT_FALSE(pace.hasStopped(now + 300ms, 50ms)) << "as late again is not yet a stop";

    now = playOnTime(pace, now, 10, 256, 44100.0);
    EXPECT_GT(milliseconds(pace.longestGap()), 90.0) << "ten blocks later";
    now = playOnTime(pace, now, 200, 256, 44100.0);
    EXPECT_LT(milliseconds(pace.longestGap()), 10.0) << "a second later";

    now += 10s; // the host paused
    pace.noteBlock(256, 44100.0, now);
    EXPECT_EQ(pace.stoppedAfter(50ms), 750ms);
}

TEST(AudioPace, NoBlockYetIsAStop) {
    const AudioPace pace;
    EXPECT_TRUE(pace.hasStopped(Clock::now(), 50ms));
    EXPECT_EQ(pace.blocksBegun(), 0u);
}

} // namespace
} // namespace Kivo
