// The ducker's, follower's and boost's panels: their dials register the group's destinations and
// are heard, the follower's texts name times and note lengths, and its traces are fed exactly while
// its panel exists.

#include "ui/pages/effects/DynamicsPanels.h"
#include "dsp/effects/units/Follower.h"
#include "engine/effects/FXGroupEffects.h"
#include "ui/pages/effects/PanelFixture.h"
#include "ui/pages/effects/ValueTexts.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

struct DynamicsPanels : PanelTest {
    /// The level while a note is held, over a stretch after it started.
    double heldLevel(double from = 0.1, double to = 0.6) {
        // Every reading restarts and plays its own note, so two readings differ by the dial moved
        // between them.
        restart();
        return rms(slice(play(0.6, 0.6), from, to));
    }
};

TEST_F(DynamicsPanels, RegisterTheGroupsDestinationsWhereTheyHaveThem) {
    // A 0 marks a dial that has no destination; the ducker's three have consecutive numbers.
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
    // The time grows along a curve: 63, near the middle, gives 492 ms, while 127 gives 2.0 s. The
    // delay names a note length at some values only: 11 reads 1/16T, but 8 and 16 on either side
    // read ---.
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
    auto* follower = engine().getGroupEffects(mainFxGroup).effect<fx::Follower>(FXId::follower);
    ASSERT_NE(follower, nullptr);
    // The flag is checked before, during and after the panel's life, so it must follow the panel
    // and not merely start out set.
    EXPECT_FALSE(follower->display);
    auto& panel = show<GUI_FX_EnvFollower>(FXId::follower, mainFxGroup);
    EXPECT_TRUE(follower->display);
    EXPECT_EQ(panel.attack.getTextFromValue(63), "492 ms");
    move(panel.delay, 11);
    EXPECT_EQ(chain(mainFxGroup).follower.delay, 11);
    // The frame owns the panel, so this destroys it and `panel` must not be used afterwards.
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
    // Both readings cover the same stretch, and a difference in decibels is a ratio, so the note's
    // own loudness cancels out.
    EXPECT_GT(toDecibels(undipped) - toDecibels(heldLevel(0.01, 0.08)), 3.0);
    move(ducker.length, 0);
    EXPECT_EQ(chain(mainFxGroup).ducker.length, 0);
    ducker.length.setValue(GUI_FX_Ducker::defaultLength, juce::sendNotificationSync);

    // The ducker still has its depth at 127 and would go on shaping the levels measured for the
    // boost.
    OSHelpers::FX::removeFromChain(chain(mainFxGroup), FXId::ducker);
    auto& boost = show<GUI_FX_BBoost>(FXId::boost, mainFxGroup);
    // The held note is a dull one, which the high band barely touches.
    for (auto* band : {&boost.low, &boost.mid}) {
        move(*band, 0);
        const double cut = heldLevel();
        move(*band, 127);
        // The absolute value accepts a change in either direction; only its size counts.
        EXPECT_GT(std::abs(toDecibels(heldLevel()) - toDecibels(cut)), 1.0)
            << band->getName().toStdString();
        // Back to the middle, so that the next band is measured without this one's boost.
        move(*band, 64);
    }
}

TEST_F(DynamicsPanels, TheBoostsCurveLiesOverASpectrumThatShowsWhileItTicks) {
    auto& boost = show<GUI_FX_BBoost>(FXId::boost, mainFxGroup);
    EXPECT_FALSE(boost.visualiser.getBounds().isEmpty());
    EXPECT_EQ(boost.analyser.getBounds(), boost.visualiser.getBounds());
    // JUCE paints children in index order, so the lower index puts the spectrum behind the curve.
    EXPECT_LT(boost.getIndexOfChildComponent(&boost.analyser),
              boost.getIndexOfChildComponent(&boost.visualiser));
    boost.updateDisplay();
    EXPECT_TRUE(boost.analyser.isVisible());
    boost.updateDisplayLimited();
    EXPECT_FALSE(boost.analyser.isVisible());
}

} // namespace
} // namespace Kivo::test
