/*
 * Feeds known signals through a tap into the triggered scope and the vector scope and checks the
 * resulting geometry instead of the pixels. A test pushes samples into the tap, calls update(),
 * which takes them out again, and then inspects the trace or the trail. Sample positions run on
 * from one push to the next where a steady tone is needed, since a jump in phase would move the
 * crossing that the scope locks on to. Silence, noise, odd sample rates and values that are not
 * finite cover the edges.
 */
#include "ui/support/TestWindow.h"
#include "ui/widgets/scopes/GUI_TriggeredScope.h"
#include "ui/widgets/scopes/GUI_VectorScope.h"
#include "ui/widgets/scopes/ScopeTaps.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace Kivo::test {
namespace {

constexpr int scopeWidth = 300, scopeHeight = 100;

/// The trace's height at a pixel column.
float traceYAt(const juce::Path& trace, float x) {
    // Finds vertices only, without interpolating, and compares x exactly. That works because
    // columns such as 150.75 have an exact float value. A column without a vertex gives NAN, which
    // fails the comparisons made with it.
    for (juce::Path::Iterator it(trace); it.next();)
        if (it.elementType == juce::Path::Iterator::lineTo && it.x1 == x)
            return it.y1;
    return NAN;
}

struct TriggeredScope : testing::Test {
    TriggeredScope() { scope.setSize(scopeWidth, scopeHeight); }

    /// One window of the signal, then an update.
    void play(const std::function<float(int)>& signal) {
        // Starts at the count of samples already played, so that a tone continues without a jump
        // between windows.
        feed(tap, played, scope.getWindow(), signal);
        played += scope.getWindow();
        scope.update(tap);
    }

    TestTap<> tap{ScopeFifo::Mode::left};
    GUI_TriggeredScope scope;
    int played = 0;
};

TEST_F(TriggeredScope, HoldsAPeriodicWaveStillWithItsRisingCrossingInTheMiddle) {
    const auto tone = sine(441.0f); // 100 samples a period; a window of 1470 moves on by 70
    play(tone);
    for (int update = 0; update < 4; ++update) {
        const auto before = scope.getTrace();
        play(tone);
        EXPECT_EQ(scope.getTrace(), before) << "stands still, update " << update;
    }
    // The crossing lies a quarter window into the half window that the width shows.
    const float middle = float(scopeWidth / 2) + 0.75f;
    EXPECT_NEAR(traceYAt(scope.getTrace(), middle), scopeHeight / 2.0f, 3.0f);
    // y grows downwards, so rising means a smaller y to the right. Half a window, 735 samples,
    // fills 300 pixels; 10 pixels are thus 24.5 samples, about a quarter of the 100-sample period,
    // which puts the two points near the crest and the trough.
    EXPECT_LT(traceYAt(scope.getTrace(), middle + 10), traceYAt(scope.getTrace(), middle - 10))
        << "rising (upwards on screen)";
}

TEST(TriggeredScopePhase, PutsTheRisingCrossingInTheMiddleWhateverPhaseTheWaveStartsAt) {
    for (const float degrees : {0.0f, 90.0f, 180.0f, 270.0f, 33.0f}) {
        GUI_TriggeredScope scope;
        scope.setSize(scopeWidth, scopeHeight);
        TestTap<> tap(ScopeFifo::Mode::left);
        const float phase = degrees / 180.0f * std::numbers::pi_v<float>;
        const auto wave = [phase](int n) {
            return 0.8f *
                   std::sin(2.0f * std::numbers::pi_v<float> * 441.0f * float(n) / rate + phase);
        };
        // The windows start at samples 0, 1470 and 2940, so the phase chosen above holds across
        // all three updates.
        for (int update = 0, played = 0; update < 3; ++update, played += scope.getWindow()) {
            feed(tap, played, scope.getWindow(), wave);
            scope.update(tap);
        }
        const float middle = float(scopeWidth / 2) + 0.75f;
        EXPECT_NEAR(traceYAt(scope.getTrace(), middle), scopeHeight / 2.0f, 3.0f) << degrees;
        EXPECT_LT(traceYAt(scope.getTrace(), middle + 10), traceYAt(scope.getTrace(), middle - 10))
            << degrees;
        // 0.8 of full scale reaches 0.8 x 40 % of the height from the centre.
        EXPECT_NEAR(scope.getTrace().getBounds().getY(), 50.0f - 0.8f * 40.0f, 1.0f) << degrees;
    }
}

TEST_F(TriggeredScope, KeepsItsLastTraceForFourSilentUpdatesThenRunsFreeOnTheCentreLine) {
    const auto nothing = [](int) { return 0.0f; };
    // Nothing has been drawn yet, so the trace being held is the empty one. The silent update
    // after these is the first to draw the flat line.
    for (int update = 0; update < GUI_TriggeredScope::holdUpdates; ++update) {
        play(nothing);
        EXPECT_TRUE(scope.getTrace().isEmpty()) << update;
    }
    play(nothing);
    EXPECT_FALSE(scope.getTrace().isEmpty());
    EXPECT_EQ(scope.getTrace().getBounds().getHeight(), 0.0f);
    EXPECT_EQ(scope.getTrace().getBounds().getY(), scopeHeight / 2.0f);
}

TEST_F(TriggeredScope, NoiseDoesNotRenewTheHoldOfItsLastTrace) {
    const auto nothing = [](int) { return 0.0f; };
    play(sine(441.0f)); // few crossings: the hold is full again
    play(nothing);
    play(nothing);
    juce::Random random(7);
    // Noise is drawn but neither refills nor uses up the hold: two silent updates before it and
    // two after it make up the four, and the next one goes flat. The fixed seed gives the same
    // noise on every run.
    play([&](int) { return random.nextFloat() - 0.5f; }); // hundreds of crossings
    const auto noisy = scope.getTrace();
    ASSERT_GT(noisy.getBounds().getHeight(), 0.0f);
    play(nothing);
    play(nothing);
    EXPECT_EQ(scope.getTrace(), noisy) << "held for what is left of the four updates";
    play(nothing);
    EXPECT_EQ(scope.getTrace().getBounds().getHeight(), 0.0f) << "then runs free";
}

// A scope without width has nothing to draw, but it must go on reading, or the tap would fill up
// with old samples.
TEST_F(TriggeredScope, DrainsItsTapWhileItHasNoWidth) {
    scope.setSize(0, scopeHeight);
    feed(tap, 0, 2000, sine(100.0f));
    scope.update(tap);
    EXPECT_EQ(tap.getNumReady(), 0);
    EXPECT_TRUE(scope.getTrace().isEmpty());
}

TEST(TriggeredScopeBytes, StoresHundredthsWithinLimits) {
    // Samples are scaled by 100 and limited to 127 either way: 2.0 would be 200 and becomes 127.
    // Half a hundredth below zero gives 0, not -1, and values that are not finite count as
    // silence.
    const struct {
        float sample;
        int stored;
    } cases[] = {{0.5f, 50},
                 {-0.5f, -50},
                 {1.27f, 127},
                 {2.0f, 127},
                 {-2.0f, -127},
                 {-0.005f, 0},
                 {NAN, 0},
                 {std::numeric_limits<float>::infinity(), 0},
                 {-std::numeric_limits<float>::infinity(), 0}};
    for (const auto [sample, stored] : cases)
        EXPECT_EQ(GUI_TriggeredScope::quantise(sample), stored) << sample;
}

TEST(TriggeredScopeWindow, IsAThirtiethOfASecondWithinItsRing) {
    // The window is the rate divided by 30, kept within 4 to 8192: 48000 gives 1600, while 384000
    // would give 12800 and is cut to 8192. Zero, negative and NAN rates end at the lower limit.
    const struct {
        float rate;
        int window;
    } cases[] = {{44100.0f, 1470}, {48000.0f, 1600}, {384000.0f, 8192}, {1e9f, 8192},
                 {10.0f, 4},       {0.0f, 4},        {-5.0f, 4},        {NAN, 4}};
    GUI_TriggeredScope scope;
    for (const auto [rate, window] : cases) {
        scope.setSampleRate(rate);
        EXPECT_EQ(scope.getWindow(), window) << rate;
    }
    // Even the smallest window reads and draws.
    TestTap<> tap(ScopeFifo::Mode::left);
    scope.setSize(50, 20);
    // The last case above left the window at 4, so each block is exactly one window.
    for (int update = 0; update < 10; ++update) {
        feed(tap, update * 4, 4, sine(1.0f, 0.5f));
        scope.update(tap);
    }
    EXPECT_EQ(scope.getSampleRate(), 44100.0f) << "the base keeps its own rate";
}

TEST(VectorScope, DrawsMidUpAndDownAndSideAcross) {
    GUI_VectorScope scope;
    scope.setSize(104, 104); // a square of 100 around the centre 52, 52
    TestTap<> tap(ScopeFifo::Mode::stereo);
    feed(tap, 0, 64, sine(500.0f, 0.5f));
    scope.update(tap);
    // A reference to the scope's own trail, so the later updates show through it. The newest
    // points are at the back.
    const auto& trail = scope.getTrail();
    float lowest = 52.0f, highest = 52.0f;
    for (size_t i = trail.size() - 64; i < trail.size(); ++i) {
        EXPECT_FLOAT_EQ(trail[i].x, 52.0f);
        lowest = std::min(lowest, trail[i].y);
        highest = std::max(highest, trail[i].y);
    }
    // With equal channels the mid is twice the sample, hence the factor 2. The 64 samples stop
    // just short of the trough, as a period has 88.2; that costs about 0.9 pixels and needs the
    // tolerance of 1.
    EXPECT_NEAR(highest - lowest, 2 * 0.3535f * 100.0f, 1.0f) << "±0.5 on each side";

    const auto opposite = [](int n) { return -sine(500.0f, 0.5f)(n); };
    feed(tap, 0, 32, sine(500.0f, 0.5f), opposite);
    // Of the 48 samples waiting, the update takes one chunk of 32 and leaves 16 in the tap for a
    // later one.
    feed(tap, 0, 16, sine(500.0f, 0.5f), opposite); // less than a chunk waits
    scope.update(tap);
    EXPECT_EQ(tap.getNumReady(), 16);
    for (size_t i = trail.size() - 32; i < trail.size(); ++i)
        EXPECT_FLOAT_EQ(trail[i].y, 52.0f);

    scope.reset();
    // After a reset the points are (0, 0), not the centre of the square.
    EXPECT_EQ(scope.getTrail().back(), juce::Point<float>());
}

TEST(VectorScope, OpensFromALineToACircleAndBackAsThePhaseOffsetGrows) {
    // Mid L + R and side L - R of two sines of amplitude 0.5, phi apart, have amplitudes
    // cos(phi / 2) and sin(phi / 2); the trail spans twice that times 0.3535 of the square.
    const struct {
        float degrees, width, height; // pixels, in a square of 100
    } cases[] = {{0.0f, 0.0f, 70.7f},
                 {45.0f, 27.06f, 65.32f},
                 {90.0f, 50.0f, 50.0f},
                 {135.0f, 65.32f, 27.06f},
                 {180.0f, 70.7f, 0.0f}};
    for (const auto [degrees, width, height] : cases) {
        GUI_VectorScope scope;
        scope.setSize(104, 104);
        TestTap<> tap(ScopeFifo::Mode::stereo);
        const float offset = degrees / 180.0f * std::numbers::pi_v<float>;
        const auto at = [](float phase) {
            return [phase](int n) {
                return 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 441.0f * float(n) / rate +
                                       phase);
            };
        };
        // Fills the whole trail, because points left from before the signal would widen the span
        // measured below.
        feed(tap, 0, GUI_VectorScope::trailLength, at(0.0f), at(offset));
        scope.update(tap);
        // Starts from a real point; starting from zero would draw the corner of the component into
        // the span.
        auto low = scope.getTrail().front(), high = low;
        for (const auto point : scope.getTrail()) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
        const juce::Rectangle<float> spanned(low, high);
        EXPECT_NEAR(spanned.getWidth(), width, 0.5f) << degrees;
        EXPECT_NEAR(spanned.getHeight(), height, 0.5f) << degrees;
        EXPECT_NEAR(spanned.getCentreX(), 52.0f, 0.5f) << degrees;
        EXPECT_NEAR(spanned.getCentreY(), 52.0f, 0.5f) << degrees;
    }
}

TEST(VectorScope, PlacesBrokenOrHugeSamplesWhereTheyCanBeDrawn) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Each channel is limited to 4 before mid and side are formed, and values that are not finite
    // become 0. So 1e30 against 0 gives a side of 4, and 1e30 against -1e30 gives 4 + 4 = 8 with a
    // mid of 0. Such points may lie outside the component, but they stay finite.
    const struct {
        float left, right;
        juce::Point<float> point; // in a square of 100 around the centre 52, 52; silence there
    } cases[] = {{NAN, NAN, {52.0f, 52.0f}},
                 {inf, 0.0f, {52.0f, 52.0f}},
                 {-inf, NAN, {52.0f, 52.0f}},
                 {1e30f, 0.0f, {52.0f + 4 * 35.35f, 52.0f + 4 * 35.35f}},
                 {1e30f, -1e30f, {52.0f + 8 * 35.35f, 52.0f}}};
    for (const auto& c : cases) {
        GUI_VectorScope scope;
        scope.setSize(104, 104);
        TestTap<> tap(ScopeFifo::Mode::stereo);
        // One chunk is the least that an update takes; as its samples are all alike, the newest
        // point stands for the whole chunk.
        feed(
            tap, 0, GUI_VectorScope::chunk, [&](int) { return c.left; },
            [&](int) { return c.right; });
        scope.update(tap);
        const auto newest = scope.getTrail().back();
        EXPECT_NEAR(newest.x, c.point.x, 0.01f) << c.left << " " << c.right;
        EXPECT_NEAR(newest.y, c.point.y, 0.01f) << c.left << " " << c.right;
        (void)snapshot(scope);
    }
}

} // namespace
} // namespace Kivo::test
