// The drawing rules of the effect pictures, without a window: the razor's lit cells, the
// degrader's steps, the distortion's blend, the noise band and its layout, the tape's stripes, the
// turntable's speeds, the sparks' lives, the compressor's click ranges and the icon names; and
// every path builder keeps to finite coordinates on bad values and tiny areas.

#include "ui/parts/effects/visualizers/PictureRules.h"
#include "ui/parts/effects/visualizers/GUI_BBoostVisualizer.h"
#include "ui/parts/effects/visualizers/GUI_IconVisualizers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace Kivo::test {
namespace {

using namespace visuals;

// Calls the drawing rules as plain functions and compares numbers, paths and small images, with no
// component shown. Most tests walk a table of inputs and expected results, in which values outside
// the range and NaN sit beside ordinary ones to pin down where each rule holds its input. The path
// helpers below serve the sweep over the path builders, and the image helpers serve the comparison
// of two ways to paint the noise marks. Each test builds its own data, so the tests may run in any
// order.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Stops at the first bad coordinate. A path without elements passes, which suits builders that
// return nothing for an area of no size.
bool isFinite(const juce::Path& path) {
    for (juce::Path::Iterator it(path); it.next();)
        for (float v : {it.x1, it.y1, it.x2, it.y2, it.x3, it.y3})
            if (!std::isfinite(v))
                return false;
    return true;
}

// Counts path elements, so a curve is one however many control points it has, and a closing
// element counts as well.
int numPoints(const juce::Path& path) {
    int n = 0;
    for (juce::Path::Iterator it(path); it.next();)
        ++n;
    return n;
}

TEST(PictureRules, TheRazorsLightsRunAlongBothRowsInOppositePhase) {
    const struct {
        int mode;
        float phase;
        uint16_t row0, row1;
    } cases[] = {
        {0, 0.0f, 0x0F, 0xF0},   // four lit, four dark
        {3, 0.0f, 0x55, 0xAA},   // every other cell
        {0, 0.125f, 0x87, 0x78}, // one cell on: trunc(phase * 8) = 1
        {1, 0.0f, 0xC7, 0x38},   // runs of three, period six
        {7, 0.0f, 0x55, 0xAA},   // held at the last mode
        {-4, 0.0f, 0x0F, 0xF0},  // and at the first
        {0, nan, 0x0F, 0xF0},    // a phase that is not a number starts again
    };
    // In each case the second row is the complement of the first within eight bits. At phase 0.125
    // the mask 0x0F turns right by one bit, and the bit that falls off the low end returns at the
    // top: 0x87. Mode 1 repeats every six cells and is cut at eight, so 0xC7 has bits 0 to 2 set,
    // 3 to 5 clear, and 6 and 7 set.
    for (const auto& c : cases) {
        EXPECT_EQ(razorLitCells(c.mode, c.phase, 0), c.row0) << c.mode << " at " << c.phase;
        EXPECT_EQ(razorLitCells(c.mode, c.phase, 1), c.row1) << c.mode << " at " << c.phase;
    }
    // The stored pattern is a fraction of 127, so 3/127 is mode 3. A half would be about 63 and is
    // held at 3, while negative values and NaN give mode 0.
    for (auto [pattern, mode] :
         {std::pair{0.0f, 0}, {1.0f / 127, 1}, {3.0f / 127, 3}, {0.5f, 3}, {-1.0f, 0}, {nan, 0}})
        EXPECT_EQ(razorMode(pattern), mode) << pattern;
}

TEST(PictureRules, TheDegraderStepsInTimeAndLevel) {
    // Rate 0: four steps a cycle; bits 0: levels in halves only.
    std::set<float> levels;
    // Sampling 400 points is far finer than the four steps, so each held step is hit many times
    // and the set keeps just the distinct levels.
    for (int i = 0; i < 400; ++i)
        levels.insert(degraderValue(float(i) / 400.0f, 4.0f, 2.0f, 0.0f));
    // Levels of plus and minus a half are allowed too, but the four held steps do not land on
    // them. The set compares floats exactly, and 0 and -0 count as one entry.
    EXPECT_EQ(levels, (std::set<float>{-1.0f, 0.0f, 1.0f}));
    std::set<float> times;
    // The set holds values, not times: with 100 steps and 100 levels the wave must show many of
    // them. The bound of 40 leaves room for values that recur as the wave rises and falls.
    for (int i = 0; i < 400; ++i)
        times.insert(degraderValue(float(i) / 400.0f, 100.0f, 100.0f, 0.0f));
    EXPECT_GT(times.size(), 40u);
    // A last argument other than zero must not take the values off the grid of halves. Doubling a
    // float is exact, so the comparison needs no tolerance.
    for (int i = 0; i < 400; ++i) {
        const float v = degraderValue(float(i) / 400.0f, 4.0f, 2.0f, 0.6f);
        EXPECT_EQ(std::round(2.0f * v), 2.0f * v);
    }
}

TEST(PictureRules, TheDistortionBlendsASineIntoASquare) {
    // The sine at t = 0.1, about 0.588. With blend 0.9 the value goes nine tenths of the way from
    // there to 1: 0.412 * 0.9 + 0.588 = 0.959. At t = 0.6 the signs turn, and the amplitude 0.8
    // scales the result to -0.767. At t = 0.5 the square counts as 0, so only a tenth of a sine
    // that is itself almost 0 remains.
    const float sine = std::sin(0.2f * juce::MathConstants<float>::pi);
    const struct {
        float t, blend, amplitude, value;
    } cases[] = {
        {0.1f, 0.1f, 1.0f, (1.0f - sine) * 0.1f + sine},
        {0.1f, 0.9f, 1.0f, (1.0f - sine) * 0.9f + sine},
        {0.6f, 0.9f, 0.8f, ((-1.0f + sine) * 0.9f - sine) * 0.8f},
        {0.5f, 0.9f, 1.0f, 0.1f * std::sin(juce::MathConstants<float>::pi)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(distortionValue(c.t, c.blend, c.amplitude), c.value, 1e-3f) << c.t;
    // Tone 0 shows 1.2 cycles over the area, tone 1 shows 5.2: count the rising zero crossings.
    for (auto [tone, crossings] : {std::pair{0.0f, 1}, {1.0f, 5}}) {
        // With 1.2 cycles one rising crossing falls inside the area, at 1 / 1.2 = 0.83; with 5.2
        // cycles there are five, the last at 5 / 5.2 = 0.96.
        const auto wave = distortionWave(tone, 0.0f, 1.0f, 0.0f, 400.0f);
        int rising = 0;
        // The negative start of lastX marks that no point has been seen yet, so the first point
        // cannot count as a crossing.
        float last = 0.0f, lastX = -1.0f;
        for (juce::Path::Iterator it(wave); it.next();) {
            // Points left of 0 or right of 1 lie outside the area and are not counted.
            if (lastX >= 0.0f && it.x1 <= 1.0f && last < 0.0f && it.y1 >= 0.0f)
                ++rising;
            last = it.y1;
            lastX = it.x1;
        }
        EXPECT_NEAR(rising, crossings, 1) << tone;
    }
}

/// The largest difference of any channel between two pictures of one size.
int largestDifference(const juce::Image& a, const juce::Image& b) {
    // Both loops run over the size of the first image, so the second must be at least as large.
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x) {
            const auto p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
            for (const auto [u, v] : {std::pair{p.getAlpha(), q.getAlpha()},
                                      {p.getRed(), q.getRed()},
                                      {p.getGreen(), q.getGreen()},
                                      {p.getBlue(), q.getBlue()}})
                largest = std::max(largest, std::abs(int(u) - int(v)));
        }
    return largest;
}

// The sum of all alpha values measures how much was painted. Comparing two sums shows marks that
// grew or shrank even where no single pixel differs much.
double totalAlpha(const juce::Image& image) {
    double total = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            total += image.getPixelAt(x, y).getAlpha();
    return total;
}

TEST(PictureRules, TheNoiseDotsAndSpikesFilledAsRectanglesLookAsTheirOutlinesDid) {
    // Dots of every size the layout gives, spikes up and down, on and off whole pixels.
    struct Dot {
        float x, y, size;
    };
    struct Spike {
        float x, y, tipY;
    };
    // The fractional positions put edges between pixels, where antialiasing shows differences of
    // place or size.
    const Dot dots[] = {
        {10.0f, 10.0f, 1.25f}, {20.3f, 11.7f, 2.125f}, {31.5f, 9.25f, 3.0f}, {44.8f, 20.1f, 1.9f}};
    // The first spike points up, the second down, and the third has its tip at its base and so has
    // no height.
    const Spike spikes[] = {{60.4f, 25.0f, 5.3f}, {75.0f, 25.0f, 44.6f}, {90.75f, 25.5f, 25.5f}};
    // The colour is partly transparent, so a spot covered twice comes out stronger. The boxes must
    // therefore overlap where the stem and the foot do.
    const auto colour = juce::Colour(0xb0ff9050);
    for (const float scale : {1.0f, 2.0f}) {
        juce::Image outlines(juce::Image::ARGB, int(100 * scale), int(50 * scale), true);
        // The copy has pixels of its own; assigning the image would make both drawings land in the
        // same one.
        juce::Image boxes = outlines.createCopy();
        juce::Graphics before(outlines), after(boxes);
        for (auto* g : {&before, &after}) {
            g->addTransform(juce::AffineTransform::scale(scale));
            g->setColour(colour);
        }
        juce::Path square;
        // Four corners at radius 1, turned by an eighth of a circle, make an upright square with
        // half a side of 0.707. A dot of size 3 is thus about 4.24 wide, which is the width the
        // box has to match.
        square.addPolygon({0.0f, 0.0f}, 4, 1.0f, juce::MathConstants<float>::pi / 4.0f);
        for (const auto& dot : dots) {
            before.fillPath(square,
                            juce::AffineTransform::scale(dot.size).translated(dot.x, dot.y));
            after.fillRect(noiseDotBox({dot.x, dot.y}, dot.size));
        }
        constexpr float thickness = 2.5f, foot = 5.0f;
        for (const auto& spike : spikes) {
            before.drawLine(spike.x, spike.y, spike.x, spike.tipY, thickness);
            before.drawLine(spike.x - foot / 2.0f, spike.y, spike.x + foot / 2.0f, spike.y,
                            thickness);
            for (const auto& box : noiseSpikeBoxes({spike.x, spike.y}, spike.tipY, thickness, foot))
                after.fillRect(box);
        }
        // The outline's edge pixels were shaded a little coarser; nothing moves, grows or goes
        // missing.
        EXPECT_LE(largestDifference(outlines, boxes), 20) << scale;
        // The dots and spikes painted before guarantee a divisor above zero.
        EXPECT_NEAR(totalAlpha(boxes) / totalAlpha(outlines), 1.0, 0.01) << scale;
    }
}

TEST(PictureRules, TheNoiseBandPinchesNarrowsAndHoldsItsLayout) {
    // Follow 1: the band closes where the sine does; follow 0: full thickness.
    for (float x : {0.0f, 1.0f / 2.4f, 2.0f / 2.4f})
        EXPECT_NEAR(noiseBand(x, 1.0f, 1.0f), 0.0f, 1e-3f) << x;
    // The arguments are the place, the follow amount and the tail. The result is half the band's
    // thickness, measured from the middle line, so 0.5 fills the picture's full height.
    EXPECT_FLOAT_EQ(noiseBand(0.3f, 0.0f, 0.5f), 0.5f);
    // Tail 0 lets the right end close; tail 1 keeps 0.6 of it.
    EXPECT_FLOAT_EQ(noiseBand(1.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(noiseBand(1.0f, 0.0f, 1.0f), 0.5f * 0.6f);

    // Two fresh dice give the same sequence. One shared between both calls would go on from where
    // the first layout stopped, and the positions would differ.
    NoiseDice first, second;
    const auto a = noiseDots(0.7f, 0.3f, 0.5f, 0.2f, 1.0f, first);
    const auto b = noiseDots(0.7f, 0.3f, 0.5f, 0.6f, 1.0f, second);
    ASSERT_EQ(a.size(), b.size());
    // Without a dot the loop below would check nothing and still pass.
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x); // the layout stays while the sizes pulse
        EXPECT_EQ(a[i].y, b[i].y);
        // Dots keep 0.05 inside the band on both sides of the middle at 0.5: where the band is
        // 0.3, y lies between 0.25 and 0.75.
        EXPECT_GT(a[i].y, 0.55f - noiseBand(a[i].x, 0.3f, 0.5f));
        EXPECT_LT(a[i].y, 0.45f + noiseBand(a[i].x, 0.3f, 0.5f));
        EXPECT_GE(a[i].size, 1.25f);
        EXPECT_LE(a[i].size, 3.0f);
    }
    NoiseDice quiet;
    for (const auto& dot : noiseDots(0.0f, 0.3f, 0.5f, 0.2f, 1.0f, quiet))
        EXPECT_EQ(dot.alpha, 0.0f); // noise 0 hides every dot
    NoiseDice dice;
    // The upper end is excluded, so a draw scaled by a count never reaches the count itself.
    for (int i = 0; i < 1000; ++i) {
        const float v = dice.draw();
        ASSERT_TRUE(v >= 0.0f && v < 1.0f);
    }
}

TEST(PictureRules, TheTapesStripesFollowDropsAndSmoothing) {
    const struct {
        float drops, smoothing, period, ramp;
    } cases[] = {
        {1, 0, 0.1f, 0.49f}, {0, 0, 0.8f, 0.49f}, {0, 1, 0.8f, 0.01f}, {nan, 7, 0.8f, 0.01f}};
    for (const auto& c : cases) {
        const auto stops = magneticStripes(c.drops, c.smoothing);
        // Must come before the indexing below, which reads the first five stops.
        ASSERT_GE(stops.size(), 5u);
        EXPECT_FALSE(stops[0].strong);
        // With drops 0 the period is 0.8. Smoothing 0 puts this stop at 0.49 * 0.4 = 0.196, just
        // short of the next at 0.2, a hard edge. Smoothing 1 puts it at 0.004, which leaves almost
        // the whole stretch up to 0.2 for a soft one. NaN drops count as 0, and a smoothing of 7
        // is held at 1.
        EXPECT_NEAR(stops[1].position, c.ramp * c.period / 2, 1e-5f) << c.drops;
        EXPECT_NEAR(stops[2].position, c.period / 4, 1e-5f) << c.drops;
        EXPECT_TRUE(stops[2].strong && stops[3].strong);
        EXPECT_NEAR(stops[4].position, c.period / 2, 1e-5f) << c.drops;
        // Stripes cover the first of the gradient's two widths.
        EXPECT_GE(stops.back().position, 0.5f);
        // The last stop may overshoot the half by one stripe pattern at most, up to 0.9 for the
        // period 0.8.
        EXPECT_LE(stops.back().position, 0.5f + c.period / 2 + 1e-5f);
    }
    // No wobble depth: the band is straight.
    const auto straight = magneticBand(0.7f, 0.3f, 0.37, 0.91, 0.0f, 0.0f);
    // Both depths are 0, so the phases passed before them must leave no trace in the height.
    EXPECT_NEAR(straight.getBounds().getHeight(), 1.0f, 1e-5f);
}

TEST(PictureRules, TheRecordTurnsAtItsSpeedAndSparksLiveTheirSpan) {
    // The middle setting gives 45 and not 55.5, the mean of the two ends, so the speed is not a
    // straight line between them. NaN falls back to the slowest.
    for (auto [speed, step] : {std::pair{0.0f, 33.0f}, {0.5f, 45.0f}, {1.0f, 78.0f}, {nan, 33.0f}})
        EXPECT_NEAR(vinylStep(speed) * 3600.0f, step, 0.01f) << speed;

    std::set<float> lives, heights;
    for (int slot = 0; slot < 64; ++slot) {
        // The last argument is the shortest life, to which a share of up to one is added: 0.3
        // gives 0.3 to 1.3, and 6 gives 6 to 7.
        const auto quick = makeSpark(slot, 0.5f, 1.0f, 0.3f);
        EXPECT_GE(quick.life, 0.3f);
        EXPECT_LT(quick.life, 1.3f);
        const auto slow = makeSpark(slot, 0.5f, 1.0f, 6.0f);
        EXPECT_GE(slow.life, 6.0f);
        EXPECT_LT(slow.life, 7.0f);
        EXPECT_GE(quick.c, -1.0f);
        EXPECT_LT(quick.c, 1.0f);
        lives.insert(quick.life);
        heights.insert(quick.c);
    }
    // The grain's slot enters the seed.
    EXPECT_GT(lives.size(), 60u);
    // Only the slot changes between the 64 sparks, so a seed without it would leave one entry in
    // each set. The bound lets up to three values coincide by chance.
    EXPECT_GT(heights.size(), 60u);

    // A spark keeps its place for a unit of age and then jumps; it is smallest at the turn.
    Spark spark = makeSpark(3, -0.8f, 2.0f, 2.0f);
    // The age is set by hand, so no time has to pass. The life is at least 2, which keeps all the
    // ages used here within it.
    spark.age = 0.1f;
    const auto here = placeSpark(spark);
    spark.age = 0.9f;
    EXPECT_EQ(placeSpark(spark).x, here.x);
    spark.age = 1.1f;
    EXPECT_NE(placeSpark(spark).x, here.x);
    spark.age = 0.0f;
    EXPECT_NEAR(placeSpark(spark).size, 0.0f, 1e-6f);
    spark.age = 0.2f;
    EXPECT_GT(placeSpark(spark).size, 0.05f);
}

TEST(PictureRules, ClicksFindTheirBandAndStoredNamesTheirIcon) {
    for (auto [share, band] : {std::pair{0.0f, 0},
                               {0.1f, 0},
                               {0.335f, -1},
                               {0.34f, 1},
                               {0.5f, 1},
                               {0.665f, -1},
                               {0.9f, 2},
                               {1.0f, -1},
                               {-0.1f, -1}})
        EXPECT_EQ(ottBandAt(share), band) << share;
    // The meter spans 25 dB downwards, so -12.5 is half of it. Lower levels are held at 1, and NaN
    // reads as 0.
    for (auto [db, share] : {std::pair{0.0f, 0.0f}, {-12.5f, 0.5f}, {-100.0f, 1.0f}, {nan, 0.0f}})
        EXPECT_FLOAT_EQ(ottMeterShare(db), share) << db;

    // A stored name must match a listed one exactly, in case and in spacing, before it becomes
    // part of an asset name; others give an empty string.
    EXPECT_EQ(delayIconName("pingpong"), "fx/delay-pingpong");
    EXPECT_EQ(delayIconName("widener"), "fx/delay-widener");
    EXPECT_EQ(reverbIconName("singularity"), "fx/reverb-singularity");
    for (const char* unlisted : {"", "Hall", "../../logo", "room/../x", "hall ", "shimmer"}) {
        EXPECT_EQ(delayIconName(unlisted), "") << unlisted;
        EXPECT_EQ(reverbIconName(unlisted), "") << unlisted;
    }
}

TEST(PictureRules, WideMonosArrowsAndTheWahsSweepFollowTheirSettings) {
    EXPECT_TRUE(wideMonoArrows(0.0f, 0.0f, false).empty());
    EXPECT_TRUE(wideMonoArrows(0.07f, 0.0f, true).empty());
    // 0.375 down to 0.075: the rule would go on to 0.45 - 1, beyond the picture's edge.
    EXPECT_THAT(wideMonoArrows(1.0f, 0.0f, false),
                testing::Pointwise(testing::FloatEq(), {0.375f, 0.275f, 0.175f, 0.075f}));
    EXPECT_EQ(wideMonoArrows(-1.0f, 0.0f, true).size(), 4u); // only the width's size counts
    // 0.625 mirrors the left side's 0.375, and a balance of one half moves it right by 0.215, to
    // 0.84.
    EXPECT_FLOAT_EQ(wideMonoArrows(0.5f, 0.5f, true).front(), 0.625f + 0.215f);
    // An arrow is drawn whole or not at all, however far the balance moves the bar.
    for (const float width : {-1.0f, -0.5f, 0.3f, 1.0f})
        for (const float balance : {-1.0f, -0.3f, 0.2f, 0.4f, 1.0f})
            for (const bool right : {false, true})
                for (const float centre : wideMonoArrows(width, balance, right)) {
                    // An arrow reaches 0.025 to either side of its centre, so both of its edges
                    // are checked against the picture.
                    EXPECT_GE(centre - 0.025f, 0.0f) << width << ", " << balance;
                    EXPECT_LE(centre + 0.025f, 1.0f) << width << ", " << balance;
                }

    // Low 0 and range 0: 100 Hz to 3.6 kHz at 44.1 kHz.
    EXPECT_FLOAT_EQ(wahSweepPosition(100.0f / 44100.0f, 44100.0f, 0.0f, 0.0f), 0.0f);
    // The sweep is linear in frequency: 1850 Hz lies midway between 100 and 3600, as (1850 - 100)
    // / 3500 = 0.5.
    EXPECT_NEAR(wahSweepPosition(1850.0f / 44100.0f, 44100.0f, 0.0f, 0.0f), 0.5f, 1e-4f);
    // 0.4 of the sample rate is 17640 Hz, far above the sweep, and is held at its end.
    EXPECT_FLOAT_EQ(wahSweepPosition(0.4f, 44100.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(wahSweepPosition(nan, 44100.0f, nan, nan), 0.0f);
}

TEST(PictureRules, EveryPathStaysFiniteOnBadValuesAndTinyAreas) {
    const float values[] = {nan, infinity, -infinity, -5.0f, 7.0f, 0.0f, 1.0f};
    const float sizes[] = {0.0f, 1.0f, 200.0f};
    const std::vector<float> response(2048, nan);
    const std::array<float, 5> badVowels{nan, -3, 9, infinity, 0.5f};
    using Builder = std::function<juce::Path(float v, float size)>;
    // Each builder is wrapped to take one value and one size, so a single loop can try them all; a
    // wrapper ignores what its builder has no use for. Nine builders, seven values and three sizes
    // make 189 paths.
    const std::pair<const char*, Builder> builders[] = {
        {"delay wave", [](float, float s) { return delayWave(s, s); }},
        {"phaser", [](float v, float) { return phaserWave(phaserPeriod(v)); }},
        {"distortion", [](float v, float s) { return distortionWave(v, v, v, v, s); }},
        {"degrader", [](float v, float s) { return degraderWave(v, v, v, v, s); }},
        {"ribbon",
         [](float v, float) {
             return ribbonPath({.period = v, .phaseA = v, .phaseB = v, .control = 1, .trough = 0});
         }},
        {"vowel", [&](float v, float) { return vowelShape(badVowels, v, v); }},
        {"magnetic", [](float v, float) { return magneticBand(v, v, 1e9, -3.0, v, v); }},
        {"rotor", [](float v, float) { return rotaryRotor(true, v); }},
        {"boost", [&](float, float s) { return boostOutline(response, 10.77f, s, s); }},
    };
    for (const auto& [name, build] : builders)
        for (float v : values)
            for (float size : sizes) {
                const auto path = build(v, size);
                EXPECT_TRUE(isFinite(path)) << name << " at " << v << ", size " << size;
                // Keeps a bad value from driving a builder's loop to a huge number of elements,
                // which finite coordinates alone would not show.
                EXPECT_LT(numPoints(path), 5000) << name;
            }
    for (float v : values) {
        EXPECT_TRUE(std::isfinite(overdriveValue(2, v, v, v)));
        EXPECT_TRUE(std::isfinite(stereoBalanceTarget(v, v)));
        EXPECT_TRUE(std::isfinite(noiseBand(v, v, v)));
        EXPECT_TRUE(std::isfinite(placeSpark(makeSpark(0, v, v, v)).x));
    }
}

TEST(PictureRules, AnOverdriveCurveIsMissingWhenItsAssetIsShortOrAbsent) {
    EXPECT_TRUE(overdriveCurve(-1, false).empty());
    EXPECT_TRUE(overdriveCurve(5, true).empty());
    // A curve number beyond the five yields silence, not a read past the table.
    EXPECT_EQ(overdriveValue(9, 0.3f, 1.0f, 0.5f), 0.0f);
    EXPECT_EQ(overdriveAssetName(2, true), "Overdrive/overdriveNeptuneHigh.f32");
    EXPECT_EQ(overdriveAssetName(0, false), "Overdrive/overdriveAsymmetricLow.f32");
    // Every embedded curve holds its 490 values, and the low and high forms of each differ.
    for (int curve = 0; curve < 5; ++curve) {
        const auto low = overdriveCurve(curve, false), high = overdriveCurve(curve, true);
        // The sizes are asserted before the values are compared and scanned. The copies into
        // vectors give the comparison by value that spans lack.
        ASSERT_EQ(low.size(), size_t(overdriveCurveLength)) << curve;
        ASSERT_EQ(high.size(), size_t(overdriveCurveLength)) << curve;
        EXPECT_NE(std::vector(low.begin(), low.end()), std::vector(high.begin(), high.end()));
        float lowest = 0, highest = 0;
        for (float v : high) {
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_GT(highest - lowest, 0.5f) << "curve " << curve << " is no flat line";
    }
}

TEST(PictureRules, AnOverdriveAssetShorterThanItsCurveCountsAsMissing) {
    // Four bytes for each value of the curve. All start at zero, and only the first four values
    // are filled in below.
    std::vector<uint8_t> bytes(size_t(overdriveCurveLength) * sizeof(float));
    const float firsts[] = {0.5f, std::numeric_limits<float>::quiet_NaN(), 3.0f,
                            -std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < std::size(firsts); ++i) {
        const auto word = std::bit_cast<uint32_t>(firsts[i]);
        // Writes the low byte first by shifting, so the test data is the same on a machine of any
        // byte order.
        for (size_t b = 0; b < 4; ++b)
            bytes[4 * i + b] = uint8_t(word >> (8 * b));
    }
    EXPECT_TRUE(decodeOverdriveCurve({}).empty());
    // One byte short is enough to drop the whole curve; no partial curve is returned.
    EXPECT_TRUE(decodeOverdriveCurve(std::span(bytes).first(bytes.size() - 1)).empty());
    const auto values = decodeOverdriveCurve(bytes);
    ASSERT_EQ(values.size(), size_t(overdriveCurveLength));
    EXPECT_EQ(values[0], 0.5f);
    EXPECT_EQ(values[1], 0.0f) << "not a number";
    // A finite value beyond the range is held at 1, while NaN and infinities become 0 and are not
    // held at an end.
    EXPECT_EQ(values[2], 1.0f);
    EXPECT_EQ(values[3], 0.0f) << "not finite";
}

TEST(PictureRules, TheFiveOverdriveTypesDrawFiveShapes) {
    // At full drive and no modulation, sampled over one period.
    std::vector<std::vector<float>> shapes;
    for (int curve = 0; curve < 5; ++curve) {
        // The reference holds only until the next emplace_back, which may move the vectors, so it
        // is used within this round alone.
        auto& shape = shapes.emplace_back();
        for (int i = 0; i < 100; ++i)
            shape.push_back(overdriveValue(curve, float(i) / 100.0f, 1.0f, 0.5f));
        const auto [lowest, highest] = std::ranges::minmax(shape);
        EXPECT_GT(highest - lowest, 0.5f) << overdriveCurveNames[size_t(curve)];
    }
    // Starting b after a compares each of the ten pairs once and no shape with itself.
    for (size_t a = 0; a < shapes.size(); ++a)
        for (size_t b = a + 1; b < shapes.size(); ++b) {
            // The greatest distance at any sampled point: two shapes may run together elsewhere as
            // long as they part by more than 0.1 somewhere.
            float apart = 0.0f;
            for (size_t i = 0; i < shapes[a].size(); ++i)
                apart = std::max(apart, std::abs(shapes[a][i] - shapes[b][i]));
            EXPECT_GT(apart, 0.1f) << overdriveCurveNames[a] << " and " << overdriveCurveNames[b];
        }
}

} // namespace
} // namespace Kivo::test
