/*
 * Finds out where the glitch effect reads its memory by sending an impulse through and looking for
 * the sample at which it comes out. A drawn pattern says how far back the read head is at each
 * moment, with a height of 1 meaning one whole pattern length. Sines are used where the fades
 * around a jump matter. Activation comes before any drawing, since patterns set while the effect
 * is off are ignored.
 */
#include "dsp/effects/units/glitch/Glitch.h"
#include "support/SubBlocks.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using fx::Glitch;
using Param = Glitch::Param;

constexpr float corner = EnvelopeNode::corner;
constexpr int fade = 8;
constexpr double barSamples = 2 * defaultRate; ///< at 120 beats a minute

/// Wet only, half a bar long, with a fade of eight samples.
struct GlitchRig : testing::Test {
    GlitchRig() {
        glitch.setParameter(Param::dry, 0.0f);
        glitch.setParameter(Param::wet, 1.0f);
        // The length is stored as an index divided by 15. At 120 beats a minute this pattern of
        // half a bar is 44100 samples long.
        glitch.setParameter(Param::length, 2.0f / 15);
        glitch.setParameter(Param::fade, float(fade));
        glitch.activate();
    }

    void draw(int pattern, std::vector<EnvelopeNode> nodes) { glitch.setPattern(pattern, nodes); }
    void flat(int pattern, float value) { draw(pattern, {{0.0f, value, corner}}); }

    Signal play(const Signal& mono) {
        StereoSignal signal{mono, mono};
        forEachSubBlock(signal, [&](StereoBlock block, int) { glitch.process(block); });
        return signal.left;
    }

    Glitch glitch;
};

TEST_F(GlitchRig, AFlatPatternIsAnEchoAsFarBackAsItIsHigh) {
    // Each echo is 7 samples late, one less than the fade of 8. A height of 0.5 reads half a
    // pattern back, so its echo lies at 22050 + 7 samples.
    const struct {
        float height;
        double echoAt; ///< samples after the input
    } cases[] = {{0.0f, fade - 1},
                 {0.5f, 0.25 * barSamples + fade - 1},
                 {1.0f, 0.5 * barSamples + fade - 1}};
    for (const auto& c : cases) {
        flat(0, c.height);
        glitch.trigger();
        const auto out = play(impulse(1.2));
        EXPECT_NEAR(peakIndex(out), c.echoAt, 1.5) << c.height;
        EXPECT_NEAR(peak(out), 1.0, 0.01) << c.height;
    }
}

TEST_F(GlitchRig, ShiftAndDepthMoveTheReadHead) {
    flat(0, 0.5f);
    glitch.setParameter(Param::depth, 0.5f); // a quarter of the pattern back
    glitch.trigger();
    // The depth scales the height, 0.5 * 0.5 = 0.25 of a pattern or 11025 samples; below, the
    // shift adds to it, 0.5 + 0.25 = 0.75 or 33075 samples.
    EXPECT_NEAR(peakIndex(play(impulse(0.5))), 0.125 * barSamples + fade - 1, 1.5);

    glitch.setParameter(Param::depth, 1.0f);
    glitch.setParameter(Param::shift, 0.25f);
    glitch.reset();
    EXPECT_NEAR(peakIndex(play(impulse(1.0))), 0.375 * barSamples + fade - 1, 1.5);
}

TEST_F(GlitchRig, FadesOutAheadOfAJumpAndBackInAfterIt) {
    // Straight through for the first half, then a quarter of the pattern back.
    draw(0,
         {{0.0f, 0.0f, corner}, {0.5f, 0.0f, corner}, {0.5f, 0.5f, corner}, {1.0f, 0.5f, corner}});
    constexpr int longFade = 32;
    glitch.setParameter(Param::fade, float(longFade));
    glitch.trigger();
    const auto out = play(sine(500, 1.0));
    const double jumpAt = 0.25 * barSamples; // the head jumps at once, the fades look ahead
    // Only the four samples around the jump have to be nearly silent; four fade lengths later the
    // sine must be back at full level.
    EXPECT_LT(peak(slice(out, (jumpAt - 2) / defaultRate, (jumpAt + 2) / defaultRate)), 0.05);
    EXPECT_GT(peak(slice(out, (jumpAt + 4 * longFade) / defaultRate, 0.9)), 0.99);
    EXPECT_LT(largestStep(out), 0.1); // a sine of 500 Hz moves at most 0.07 per sample
}

TEST_F(GlitchRig, ARampOfOnePatternLengthStopsTheTapeAndFadesItOut) {
    // The head falls back one sample for every sample played, so it stays on the same spot of the
    // memory. The fade then keeps this constant value from being heard.
    draw(0, {{0.0f, 0.0f, corner}, {1.0f, 1.0f, corner}});
    glitch.trigger();
    const auto out = play(sine(500, 0.5));
    EXPECT_LT(peak(slice(out, 0.1, 0.4)), 0.001);
}

TEST_F(GlitchRig, KeysPlayThePatternsWhileTheyAreHeld) {
    flat(3, 0.5f);
    glitch.setKeyMode(true);
    glitch.trigger(); // no longer starts anything
    // Pattern 15 has not been drawn, so the held key plays straight through and the impulse shows
    // just the delay of 7 samples.
    glitch.noteOn(15, 100);
    const auto straight = play(impulse(0.2));
    EXPECT_EQ(peakIndex(straight), fade - 1);

    glitch.reset();
    glitch.noteOn(3, 100);
    auto held = impulse(0.7);
    EXPECT_NEAR(peakIndex(play(held)), 0.25 * barSamples + fade - 1, 1.5);

    glitch.noteOff(3);
    const auto released = play(impulse(0.2));
    EXPECT_EQ(peakIndex(released), fade - 1);
}

TEST_F(GlitchRig, LengthsFollowTheirIndexAndTheTailIsOnePattern) {
    const struct {
        int index;
        float bars;
    } lengths[] = {{7, 1.0f / 3}, {5, 1.0f / 12}, {8, 2.0f / 3}, {10, 0.1875f},
                   {3, 1.0f},     {14, 3.0f},     {40, 3.0f},    {-9, 0.125f}};
    for (const auto& l : lengths) {
        glitch.setParameter(Param::length, float(l.index) / 15);
        // Indices beyond either end of the list are held at its ends: 40 gives three bars like 14,
        // and -9 gives an eighth of a bar.
        EXPECT_EQ(glitch.getLengthBars(), l.bars) << l.index;
    }
    glitch.setParameter(Param::length, 3.0f / 15);
    // Index 3 is one bar of 88200 samples, and the tail is one sample less.
    EXPECT_EQ(glitch.getTailSamples(), 88199);
}

TEST_F(GlitchRig, HoldsItsMemoryOnlyWhileActive) {
    flat(0, 0.5f);
    glitch.deactivate();
    const auto input = sine(300, 0.1);
    // While off, the input comes back bit for bit, although the mix is set to no dry sound at all.
    EXPECT_EQ(play(input), input);
    glitch.setPattern(0, {}); // ignored while off
    glitch.trigger();
    EXPECT_EQ(play(input), input);
}

} // namespace
} // namespace Kivo::test
