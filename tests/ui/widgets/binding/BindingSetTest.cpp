// A binding set holds what a page or panel registered with the binder, commits a burst of edits
// once, and lets go of all of it when it goes, whichever of it the binder would still reach.

#include "ui/widgets/binding/BindingSet.h"

#include "support/MessageLoop.h"
#include "ui/widgets/TestContext.h"
#include "ui/widgets/dials/GUI_Dial.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kivo::test {
namespace {

using juce::sendNotificationSync;

struct Fields {
    int8_t level = 0;
    int8_t other = 0;
    uint8_t block[4] = {};
};

TEST(BindingSet, BindsWatchesAndCommitsABurstOnce) {
    TestContext context;
    Fields fields;
    juce::Slider slider;
    slider.setRange(0.0, 127.0, 1.0);
    int refreshed = 0, edited = 0, ranged = 0, edits = 0;
    BindingSet set(context, ModulationPage::layers, [&] { ++edits; });
    set.bind(slider, BoundField(fields.level));
    set.watch(BoundField(fields.level), [&] { ++refreshed; });
    set.watchEdits(BoundField(fields.level), [&] { ++edited; });
    set.watchRange(fields.block, sizeof fields.block, [&] { ++ranged; });

    slider.setValue(40.0, sendNotificationSync);
    slider.setValue(50.0, sendNotificationSync);
    EXPECT_EQ(fields.level, 50);
    EXPECT_EQ(edited, 2);
    // However late a busy machine lets the commit's timer run: then no second commit follows.
    ASSERT_TRUE(pumpUntil([&] { return edits > 0; }));
    pumpMessages(3 * BindingSet::commitDelayMs);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(context.commits, 1);

    fields.level = 7;
    context.binder.refresh(&fields.level);
    EXPECT_EQ(slider.getValue(), 7.0);
    EXPECT_GE(refreshed, 1);
    context.binder.refresh(&fields.block[2]);
    EXPECT_EQ(ranged, 1);
}

TEST(BindingSet, LetsGoOfEverythingWhenItGoes) {
    TestContext context;
    Fields fields;
    juce::Slider slider;
    slider.setRange(0.0, 127.0, 1.0);
    GUI_Dial dial;
    int calls = 0;
    {
        BindingSet set(context, ModulationPage::layers);
        set.bind(slider, BoundField(fields.level));
        set.watch(BoundField(fields.other), [&] { ++calls; });
        set.watchEdits(BoundField(fields.level), [&] { ++calls; });
        set.watchRange(fields.block, sizeof fields.block, [&] { ++calls; });
        set.registerTarget(dial, 42);
        set.registerTarget(dial, 0);
        ASSERT_EQ(context.targets.size(), 1u);
        EXPECT_EQ(set.getNumTargets(), 1);
    }
    EXPECT_TRUE(context.targets.empty());
    slider.setValue(90.0, sendNotificationSync);
    EXPECT_EQ(fields.level, 0) << "the control is no longer bound";
    context.binder.refresh(&fields.other);
    context.binder.refresh(&fields.block[0]);
    context.binder.refreshAll();
    EXPECT_EQ(calls, 0);
    pumpMessages(3 * BindingSet::commitDelayMs);
    EXPECT_EQ(context.commits, 0);
}

TEST(BindingSet, ForgetsAControlDeletedBeforeIt) {
    TestContext context;
    Fields fields;
    BindingSet set(context, ModulationPage::layers);
    auto slider = std::make_unique<juce::Slider>();
    set.bind(*slider, BoundField(fields.level));
    slider.reset();
    set.refreshControls();
    set.clear();
    fields.level = 3;
    context.binder.refresh(&fields.level);
    SUCCEED();
}

} // namespace
} // namespace Kivo::test
