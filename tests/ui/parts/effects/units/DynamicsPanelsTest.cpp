// The ducker's, follower's and boost's panels: their dials register the group's destinations and
// are heard, the follower's texts name times and note lengths, and its traces are fed exactly while
// its panel exists.

#include "ui/parts/effects/units/DynamicsPanels.h"
#include "dsp/effects/units/Follower.h"
#include "dsp/effects/units/gate/Ducker.h"
#include "engine/effects/FXGroupEffects.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/ValueTexts.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

struct DynamicsPanels : PanelTest {
    /// The level while a note is held, over a stretch after it started.
    double heldLevel(double from = 0.1, double to = 0.6) {
        restart();
        return rms(slice(play(0.6, 0.6), from, to));
    }
};

TEST_F(DynamicsPanels, RegisterTheGroupsDestinationsWhereTheyHaveThem) {
    const Destination rows[] = {
        {FXId::ducker, "Depth", 6573},  {FXId::ducker, "Shape", 6574},
        {FXId::ducker, "Length", 6575}, {FXId::follower, "Gain", 0},
        {FXId::follower, "Delay", 0},   {FXId::boost, "Low", 0},
        {FXId::boost, "High", 0},
    };
    expectGroupDestinations(rows);
}

TEST(FollowerTexts, NameTimesAndNoteLengths) {
    struct Case {
        double value;
        const char* time;
        const char* delay;
    };
    const Case cases[] = {
        {0, "1 ms", "---"},    {8, "8 ms", "---"},     {16, "32 ms", "---"},
        {23, "66 ms", "1/1D"}, {63, "492 ms", "1/1D"}, {127, "2.0 s", "1/1D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getFollowerTimeText(c.value), c.time) << c.value;
        EXPECT_EQ(getFollowerDelayText(c.value), c.delay) << c.value;
    }
    EXPECT_EQ(getFollowerDelayText(11), "1/16T");
}

TEST_F(DynamicsPanels, TheFollowersTracesAreFedExactlyWhileItsPanelShows) {
    auto* follower =
        engine().getFxGroupForDisplay(mainFxGroup).effect<fx::Follower>(FXId::follower);
    ASSERT_NE(follower, nullptr);
    EXPECT_FALSE(follower->display);
    auto& panel = show<GUI_FX_EnvFollower>(FXId::follower, mainFxGroup);
    EXPECT_TRUE(follower->display);
    EXPECT_EQ(panel.attack.getTextFromValue(63), "492 ms");
    move(panel.delay, 11);
    EXPECT_EQ(chain(mainFxGroup).follower.delay, 11);
    frame.reset();
    EXPECT_FALSE(follower->display);
}

TEST_F(DynamicsPanels, TheDuckersDepthAndTheBoostsBandsAreHeard) {
    auto& ducker = show<GUI_FX_Ducker>(FXId::ducker, mainFxGroup);
    move(ducker.depth, 0);
    // The dip follows the note's start.
    const double undipped = heldLevel(0.01, 0.08);
    move(ducker.depth, 127);
    EXPECT_EQ(chain(mainFxGroup).ducker.depth, 127);
    EXPECT_GT(toDecibels(undipped) - toDecibels(heldLevel(0.01, 0.08)), 3.0);
    move(ducker.length, 0);
    EXPECT_EQ(chain(mainFxGroup).ducker.length, 0);
    ducker.length.setValue(GUI_FX_Ducker::defaultLength, juce::sendNotificationSync);

    OSHelpers::FX::removeFromChain(chain(mainFxGroup), FXId::ducker);
    auto& boost = show<GUI_FX_BBoost>(FXId::boost, mainFxGroup);
    // The held note is a dull one, which the high band barely touches.
    for (auto* band : {&boost.low, &boost.mid}) {
        move(*band, 0);
        const double cut = heldLevel();
        move(*band, 127);
        EXPECT_GT(std::abs(toDecibels(heldLevel()) - toDecibels(cut)), 1.0)
            << band->getName().toStdString();
        move(*band, 64);
    }
}

using Shape = std::array<fx::Ducker::Point, 4>;

TEST(DuckerShape, StraightSegmentsAreOneLineAndBentOnesAreWalkedAPixelAtATime) {
    const juce::Rectangle<float> area{10.0f, 20.0f, 100.0f, 58.0f};
    const float top = 24.0f, bottom = 74.0f; // full level and silence, 4 pixels inside
    struct Case {
        Shape points;
        size_t segments;
        const char* what;
    };
    const Case cases[] = {
        {{{{0, 0, 0}, {0.5f, 1, 0}, {0.9375f, 1, 0}, {1, 0, 0}}}, 4, "straight"},
        // The rise over half the beat bends: a line for each of its 50 pixels.
        {{{{0, 0, 0}, {0.5f, 1, 7.5f}, {0.9375f, 1, 0}, {1, 0, 0}}}, 50 + 3, "bent rise"},
        {{{{0, 0, 0}, {0.5f, 1, -30}, {0.9375f, 1, 0}, {1, 0, 0}}}, 50 + 3, "steep rise"},
    };
    for (const auto& c : cases) {
        const auto shape = visuals::duckerShape(c.points, area);
        ASSERT_EQ(shape.segments.size(), c.segments) << c.what;
        const auto& first = shape.segments.front();
        EXPECT_FLOAT_EQ(first.startX, 10.0f) << c.what;
        EXPECT_FLOAT_EQ(first.startY, bottom) << c.what;
        float x = first.startX;
        for (const auto& s : shape.segments) {
            EXPECT_GE(s.startX, x) << c.what;
            EXPECT_GE(s.endX, s.startX) << c.what;
            for (const float y : {s.startY, s.endY}) {
                EXPECT_GE(y, top) << c.what;
                EXPECT_LE(y, bottom) << c.what;
            }
            x = s.endX;
        }
        EXPECT_FLOAT_EQ(x, 110.0f) << c.what;
        // The dot sits on the line: in the held part at the top, whole inside the picture at the
        // beat's ends, and nowhere outside the beat.
        EXPECT_EQ(visuals::duckerDot(shape.segments, area, 0.7f), juce::Point<float>(80, top));
        for (const float end : {0.0f, 1.0f}) {
            const auto dot = visuals::duckerDot(shape.segments, area, end);
            ASSERT_TRUE(dot) << c.what;
            EXPECT_GE(dot->x - DuckerVisualizer::dotSize / 2, 10.0f) << c.what << " at " << end;
            EXPECT_LE(dot->x + DuckerVisualizer::dotSize / 2, 110.0f) << c.what << " at " << end;
        }
        EXPECT_FALSE(visuals::duckerDot(shape.segments, area, 1.5f)) << c.what;
        EXPECT_FALSE(visuals::duckerDot(shape.segments, area, -1.0f)) << c.what;
    }
    // The bend takes the level the way the unit does: a steep start is above a late one.
    const auto steep = visuals::duckerShape(cases[2].points, area);
    const auto late = visuals::duckerShape(cases[1].points, area);
    // Four pixels in along the straight rise and the straight fall.
    const auto straight = visuals::duckerShape(cases[0].points, area);
    EXPECT_EQ(visuals::duckerDot(straight.segments, area, 0.0f), juce::Point<float>(14, 70));
    EXPECT_EQ(visuals::duckerDot(straight.segments, area, 1.0f), juce::Point<float>(106, 42));
    EXPECT_LT(visuals::duckerDot(steep.segments, area, 0.1f)->y,
              visuals::duckerDot(late.segments, area, 0.1f)->y);
}

TEST(DuckerShape, BadPointsAndEmptyAreasDrawNothingOutsideThePicture) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Shape bad{{{nan, 2, inf}, {-3, nan, -inf}, {0.2f, -1, nan}, {7, inf, 1e30f}}};
    const juce::Rectangle<float> area{0.0f, 0.0f, 80.0f, 40.0f};
    const auto shape = visuals::duckerShape(bad, area);
    for (const auto& s : shape.segments)
        for (const float v : {s.startX, s.startY, s.endX, s.endY}) {
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 80.0f);
        }
    EXPECT_TRUE(area.contains(shape.outline.getBounds().getTopLeft()));
    for (const auto empty : {juce::Rectangle<float>{}, juce::Rectangle<float>{0, 0, 1, 0},
                             juce::Rectangle<float>{0, 0, 0, 30}}) {
        EXPECT_TRUE(visuals::duckerShape(bad, empty).outline.isEmpty());
        EXPECT_TRUE(visuals::duckerShape(bad, empty).segments.empty());
    }
}

TEST_F(DynamicsPanels, TheDuckersPictureFollowsItsShapeAndItsDotTheNotesThatSound) {
    auto& panel = show<GUI_FX_Ducker>(FXId::ducker, mainFxGroup);
    auto& picture = panel.visualizer;
    const auto area = picture.getArea();
    ASSERT_GT(area.getWidth(), 100.0f);
    const auto startLevel = [&] { return picture.getShape().segments.front().startY; };
    // Where the rise first reaches full level.
    const auto riseEnd = [&] {
        for (const auto& s : picture.getShape().segments)
            if (s.endY <= area.getY() + 4.5f)
                return s.endX;
        return 0.0f;
    };

    // The unit takes its settings up as it plays.
    const auto tick = [&] {
        juce::MidiBuffer none;
        playLeft(*processor, 0.01, none);
        panel.updateDisplay();
    };
    move(panel.depth, 0);
    tick();
    ASSERT_FALSE(picture.getShape().segments.empty());
    EXPECT_NEAR(startLevel(), area.getY() + 4.0f, 0.01);
    move(panel.depth, 127);
    tick();
    EXPECT_NEAR(startLevel(), area.getBottom() - 4.0f, 0.01);
    move(panel.length, 0);
    tick();
    const float shortRise = riseEnd();
    move(panel.length, 127);
    tick();
    EXPECT_GT(riseEnd() - shortRise, area.getWidth() * 0.5f);

    // No note: no dot. A held note: the dot is where the unit plays, on the line.
    EXPECT_EQ(picture.getDotPosition(), DuckerVisualizer::noDot);
    juce::MidiBuffer on;
    on.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    playLeft(*processor, 0.2, on);
    panel.updateDisplay();
    auto* ducker = engine().getFxGroupForDisplay(mainFxGroup).effect<fx::Ducker>(FXId::ducker);
    ASSERT_NE(ducker, nullptr);
    EXPECT_GT(picture.getDotPosition(), 0.0f);
    EXPECT_EQ(picture.getDotPosition(), ducker->getEnvelope());
    EXPECT_TRUE(visuals::duckerDot(picture.getShape().segments, area, picture.getDotPosition()));

    // Switched off, the unit shows no dot while the note still sounds.
    chain(mainFxGroup).ducker.enabled = 0;
    engine().update();
    tick();
    EXPECT_EQ(picture.getDotPosition(), DuckerVisualizer::noDot);
    chain(mainFxGroup).ducker.enabled = 1;
    engine().update();
    tick();
    EXPECT_GE(picture.getDotPosition(), 0.0f);
    restart();
    tick();
    EXPECT_EQ(picture.getDotPosition(), DuckerVisualizer::noDot);
}

TEST_F(DynamicsPanels, TheBoostsCurveLiesOverASpectrumThatShowsWhileItTicks) {
    auto& boost = show<GUI_FX_BBoost>(FXId::boost, mainFxGroup);
    EXPECT_FALSE(boost.visualizer.getBounds().isEmpty());
    EXPECT_EQ(boost.analyser.getBounds(), boost.visualizer.getBounds());
    EXPECT_LT(boost.getIndexOfChildComponent(&boost.analyser),
              boost.getIndexOfChildComponent(&boost.visualizer));
    boost.updateDisplay();
    EXPECT_TRUE(boost.analyser.isVisible());
    boost.updateDisplayLimited();
    EXPECT_FALSE(boost.analyser.isVisible());
}

} // namespace
} // namespace Kivo::test
