// The two delays' panels: their dials register the group's destinations and are heard, the time
// reads as a note length while synced, and the mode menu stores the mode's name.

#include "ui/parts/effects/units/DelayPanels.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/ValueTexts.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

// The level is measured well after the note, when mainly the echoes are left. Times count in
// seconds from the note's end: levelAfter(1.5, 2.2) holds a note for 0.05, plays 2.25 in all and
// measures from 1.55 to 2.25.
struct DelayPanels : PanelTest {
    /// The level over a stretch after a short note has ended.
    double levelAfter(double from, double to) {
        restart();
        const double held = 0.05;
        const auto sound = play(held + to, held);
        return rms(slice(sound, held + from, held + to));
    }
};

TEST_F(DelayPanels, RegisterTheGroupsDestinations) {
    // The delay's Time expects 0, which means that it registers no destination, whereas the bucket
    // delay's Time has one.
    const Destination rows[] = {
        {FXId::delay, "Mix", 6515},
        {FXId::delay, "Time", 0},
        {FXId::delay, "Feedback", 6517},
        {FXId::delay, "Modulation", 6516},
        {FXId::delay, "Low-Cut", 6518},
        {FXId::delay, "High-Cut", 6519},
        {FXId::bucketDelay, "Mix", 6594},
        {FXId::bucketDelay, "Time", 6595},
        {FXId::bucketDelay, "High-Cut", 6597},
        {FXId::bucketDelay, "Low-Cut", 6596},
        {FXId::bucketDelay, "Feedback", 6598},
        {FXId::bucketDelay, "Drive", 6599},
        {FXId::bucketDelay, "Age", 6600},
        {FXId::bucketDelay, "Width", 6601},
    };
    expectGroupDestinations(rows);
}

TEST(BucketDelayTimeText, NamesNoteLengthsWhileSyncedAndTimesOtherwise) {
    struct Case {
        double value;
        bool synced;
        const char* text;
    };
    // A value beyond the range, such as 200, reads like 127. The free times fit a straight line
    // from 10 to 1000 ms: 126 gives 10 + 990 * 126 / 127 = 992 ms, and at 1000 the unit changes to
    // seconds.
    const Case cases[] = {
        {0, true, "1/32"},   {64, true, "1/4 T"},    {127, true, "1/1 D"},  {200, true, "1/1 D"},
        {0, false, "10 ms"}, {126, false, "992 ms"}, {127, false, "1.0 s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getBucketDelayTimeText(c.value, c.synced), c.text) << c.value;
}

TEST_F(DelayPanels, TheTimeFollowsTheSyncSwitchAndTheModeStoresItsName) {
    auto& panel = show<GUI_FX_Delay>(FXId::delay, mainFxGroup);
    auto& record = chain(mainFxGroup).delay;
    // Sync is stored as on first, so that the click below is certain to switch it off. The dial's
    // value is not touched in between, so a different text can only come from the switch.
    record.sync = 1;
    context.binder.refreshAll();
    const auto synced = panel.time.getTextFromValue(panel.time.getValue());
    panel.sync.triggerClick();
    pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
    EXPECT_EQ(record.sync, 0);
    const auto free = panel.time.getTextFromValue(panel.time.getValue());
    EXPECT_NE(synced, free);
    EXPECT_TRUE(free.endsWith("ms") || free.endsWith(" s")) << free;

    // The entries are found by their text, so their order and ids may change freely. What is
    // stored is a name of its own, such as "pingpong" for "Ping Pong".
    for (int i = 0; i < panel.mode.getNumItems(); ++i)
        if (panel.mode.getItemText(i) == "Ping Pong" || panel.mode.getItemText(i) == "Mono") {
            panel.mode.setSelectedId(panel.mode.getItemId(i), juce::sendNotificationSync);
            pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
            EXPECT_EQ(record.mode.view(),
                      panel.mode.getItemText(i) == "Mono" ? "mono" : "pingpong");
        }
}

TEST_F(DelayPanels, TheDelaysMixAndTimeAreHeard) {
    auto& panel = show<GUI_FX_Delay>(FXId::delay, mainFxGroup);
    auto& record = chain(mainFxGroup).delay;
    record.sync = 0;
    context.binder.refreshAll();

    // Echoes that repeat long after the note's own release has died.
    const double shortTime = panel.time.getValueFromText("100 ms");
    const double longTime = panel.time.getValueFromText("1.0 s");
    ASSERT_LT(shortTime, longTime);
    move(panel.time, longTime);
    move(panel.feedback, 110);
    move(panel.mix, 0);
    // With echoes one second apart, the second one falls into the measured stretch. Mix at 0 gives
    // the reference without echoes, which the mixed sound must exceed by 10 dB, about three times
    // the level.
    const double dry = levelAfter(1.5, 2.2);
    move(panel.mix, 110);
    EXPECT_GT(toDecibels(levelAfter(1.5, 2.2)) - toDecibels(dry), 10.0);

    // A single echo of a sound that plays wet alone, which a longer time moves into the stretch
    // around one second.
    move(panel.mix, 127);
    move(panel.feedback, 0);
    move(panel.time, shortTime);
    // The short echo has come and gone by the time measuring starts at 0.95 seconds, while the
    // long one arrives within the stretch.
    const double early = levelAfter(0.9, 1.4);
    move(panel.time, longTime);
    EXPECT_EQ(record.time, int8_t(longTime));
    EXPECT_GT(toDecibels(levelAfter(0.9, 1.4)) - toDecibels(early), 6.0)
        << panel.time.getTextFromValue(20) << " " << panel.time.getTextFromValue(127);
}

TEST_F(DelayPanels, TheBucketDelaysMixIsHeard) {
    // Only Feedback and Mix are set here; the time stays as it is stored, and the high feedback
    // keeps the echoes going into the measured stretch.
    auto& panel = show<GUI_FX_Bbd>(FXId::bucketDelay, mainFxGroup);
    move(panel.feedback, 110);
    move(panel.mix, 0);
    const double dry = levelAfter(1.5, 2.2);
    move(panel.mix, 120);
    EXPECT_EQ(chain(mainFxGroup).bucketDelay.mix, 120);
    EXPECT_GT(toDecibels(levelAfter(1.5, 2.2)) - toDecibels(dry), 10.0);
}

} // namespace
} // namespace Kivo::test
