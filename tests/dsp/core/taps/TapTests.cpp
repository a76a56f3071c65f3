/*
 * Pushes audio blocks and single peaks into the ring buffers behind the displays and checks what
 * the reading side gets back. A push adds frames that a later read takes out, so most tests
 * alternate the two and rely on the count of ready frames. One test runs the writer on a thread of
 * its own. The spectrum reader differs in that it looks at 2048 frames but moves on only by the
 * hop it is given.
 */
#include "dsp/core/taps/SpectrumFifo.h"
#include "support/AllocationGuard.h"
#include "support/Audio.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

namespace Kivo {
namespace {

using namespace test;
using Mode = ScopeFifo::Mode;

// The buffer is sized for the whole ring, then cut to the number of frames that read() reports.
Signal readAll(ScopeFifo& tap) {
    Signal trace(size_t(tap.getSize()));
    trace.resize(size_t(tap.read(trace)));
    return trace;
}

TEST(ScopeFifo, EachModeKeepsItsChannels) {
    Signal left(5, 0.2f), right(5, -0.6f);
    // The sum is (0.2 - 0.6) * 0.7, a peak of 0.28, and stereo takes the larger side. A gain of
    // 1.00003 must act as exactly 1 and one of 0.00005 as exactly 0. A disabled tap still counts
    // its frames, but they are silent.
    const struct {
        Mode mode;
        float gain, peak;
    } cases[] = {{Mode::left, 1.0f, 0.2f},       {Mode::right, 0.5f, 0.3f},
                 {Mode::sum, 1.0f, 0.28f},       {Mode::stereo, 1.0f, 0.6f},
                 {Mode::stereo, 1.00003f, 0.6f}, {Mode::stereo, 0.00005f, 0.0f},
                 {Mode::disabled, 1.0f, 0.0f}};
    for (const auto& c : cases) {
        ScopeFifo tap(8);
        tap.setMode(c.mode);
        const AllocationGuard guard;
        // Three rounds of 5 frames wrap around the ring of 8. The second push would make 10, so it
        // is dropped whole, and its gain of 3 must not show in the peak.
        for (int round = 0; round < 3; ++round) {
            tap.push({left, right}, c.gain);
            tap.push({left, right}, 3.0f); // does not fit
            EXPECT_EQ(tap.getNumReady(), 5);
            EXPECT_FLOAT_EQ(tap.readPeak(), c.peak);
            EXPECT_EQ(tap.readPeak(), 0.0f);
        }
        EXPECT_EQ(guard.count(), 0);
    }
}

TEST(ScopeFifo, FramesCrossThreadsWholeAndInOrder) {
    constexpr int total = 7 * 300;
    ScopeFifo tap(100);
    // Declared after the tap, so the thread is joined before the tap is destroyed.
    const std::jthread audio([&] {
        Signal left(7), right(7);
        for (int sent = 0; sent < total; sent += 7) {
            // At 90 frames or fewer, 7 more still fit into the ring of 100. A dropped push would
            // leave the reader waiting for frames that never come.
            while (tap.getNumReady() > 90)
                std::this_thread::yield();
            std::iota(left.begin(), left.end(), float(sent));
            std::ranges::transform(left, right.begin(), std::negate{});
            tap.push({left, right});
        }
    });

    Signal left(33), right(33);
    for (int received = 0; received < total; std::this_thread::yield())
        for (int i = 0, count = tap.readStereo({left, right}); i < count; ++i, ++received) {
            EXPECT_EQ(left[size_t(i)], float(received));
            EXPECT_EQ(right[size_t(i)], -float(received));
        }
}

TEST(ScopeFifo, AMeterKeepsItsPeakWhileTheRingIsFull) {
    ScopeFifo tap(3);
    // Groups of three give -0.3 and 0.4, which fill the ring. The third group's 0.1 finds no room,
    // so its peak stays pending and grows to -0.9, sign included, until the push after the read
    // delivers it.
    for (const float x : {0.1f, -0.3f, 0.2f, 0.0f, 0.0f, 0.4f, 0.1f, 0.1f, 0.1f, -0.9f, 0.1f})
        tap.pushPeak(3, x);
    EXPECT_EQ(readAll(tap), (Signal{-0.3f, 0.4f}));
    tap.pushPeak(3, 0.0f);
    EXPECT_EQ(readAll(tap), Signal{-0.9f});
}

TEST(ScopeFifo, FillsToTheBrimAndOnlyANewSizeEmptiesIt) {
    ScopeFifo tap;
    tap.setSize(ScopeFifo::viewSize);
    for (const float value : {1.0f, 0.0f}) {
        tap.fill(value);
        // Setting the same size again must keep the contents.
        tap.setSize(ScopeFifo::viewSize);
        EXPECT_EQ(readAll(tap), Signal(4409, value));
    }
    tap.fill(1.0f);
    tap.setSize(ScopeFifo::idleSize);
    EXPECT_EQ(tap.getNumReady(), 0);
}

TEST(ScopeFifo, TheTraceFollowsTheStrongerOfMidAndSide) {
    ScopeFifo tap(2000);
    for (const float sign : {1.0f, -1.0f}) {
        Signal left(1001, 0.5f), right(1001, 0.5f * sign);
        tap.push({left, right});
        // Mid and side both come to (0.5 + 0.5) * 0.7 = 0.7. This read also makes room, as two
        // pushes of 1001 frames would not fit into 2000.
        EXPECT_NEAR(readAll(tap).back(), 0.7, 1e-3);

        tap.push({left, right});
        const auto levels = tap.readMidSide();
        EXPECT_NEAR(levels.mid, sign > 0 ? 0.5 : 0.0, 1e-4);
        EXPECT_NEAR(levels.side, sign > 0 ? 0.0 : 0.5, 1e-4);
    }
}

TEST(ScopeFifo, TheDifferenceShowsWhatAnEffectAdds) {
    ScopeFifo before(8), after(8), difference(8);
    before.pushPeak(1, 0.25f);
    after.pushPeak(1, 1.0f);
    after.pushPeak(1, 0.5f);
    // The result is 1.0 - 0.25 = 0.75. The surplus entry in after has no partner, but it is
    // consumed too.
    difference.pushDifference(before, after);
    EXPECT_EQ(difference.readPeak(), 0.75f);
    EXPECT_EQ(before.getNumReady() + after.getNumReady(), 0);
}

TEST(SpectrumFifo, ShowsAFullScaleSineAtMinusSixDecibelsAndMovesOnByTheHop) {
    // The frequency falls exactly on bin 100, so the tone does not smear across the spectrum.
    auto tone = sine(100 * 44100.0 / 2048, 0.1);
    const StereoBlock block(tone, tone);
    SpectrumFifo tap(ScopeFifo::viewSize);
    tap.setMode(Mode::left);
    std::array<float, SpectrumFifo::numBins> decibels{};

    tap.push(block.slice(0, 2047));
    EXPECT_FALSE(tap.readSpectrum(decibels, 1024));
    tap.push(block.slice(2047, 2049));
    ASSERT_TRUE(tap.readSpectrum(decibels, 1024));
    // 2047 + 2049 - 1024 = 3072, which also shows that the failed read took nothing.
    EXPECT_EQ(tap.getNumReady(), 3072);
    EXPECT_NEAR(decibels[100], -6.02, 0.01);
    EXPECT_LT(decibels[110], -90.0);
    EXPECT_TRUE(allFinite(decibels));
}

} // namespace
} // namespace Kivo
