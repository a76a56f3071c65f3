// A binding set holds what a page or panel registered with the binder, commits a burst of edits
// once, and lets go of all of it when it goes, whichever of it the binder would still reach.

#include "ui/widgets/binding/BindingSet.h"

#include "support/MessageLoop.h"
#include "ui/widgets/TestContext.h"
#include "ui/widgets/dials/GUI_Dial.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Kivo::test {
namespace {

using juce::sendNotificationSync;

// The two single bytes are bound or watched one at a time; the four bytes of `block` are watched
// as one range.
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
    // Declared after the context, the fields and the slider, so it is destroyed first and can
    // still unbind from all of them.
    BindingSet set(context, ModulationPage::layers, [&] { ++edits; });
    set.bind(slider, BoundField(fields.level));
    set.watch(BoundField(fields.level), [&] { ++refreshed; });
    set.watchEdits(BoundField(fields.level), [&] { ++edited; });
    set.watchRange(fields.block, sizeof fields.block, [&] { ++ranged; });

    // Storing and the edit watch run inside `setValue`, hence two calls of `edited`. The commit
    // waits for a timer, which cannot run between these two lines, so both edits fall into one
    // burst.
    slider.setValue(40.0, sendNotificationSync);
    slider.setValue(50.0, sendNotificationSync);
    EXPECT_EQ(fields.level, 50);
    EXPECT_EQ(edited, 2);
    // However late a busy machine lets the commit's timer run: then no second commit follows.
    ASSERT_TRUE(pumpUntil([&] { return edits > 0; }));
    pumpMessages(3 * BindingSet::commitDelayMs);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(context.commits, 1);

    // A plain write tells nobody. The refresh by address is what moves the slider to 7 and runs
    // the watches on that byte.
    fields.level = 7;
    context.binder.refresh(&fields.level);
    EXPECT_EQ(slider.getValue(), 7.0);
    // At least one, not exactly one, because the edits above may run this watch as well.
    EXPECT_GE(refreshed, 1);
    // The third byte lies inside the watched range of four, which is enough to run its callback.
    // The count of one also shows that refreshing `level` did not touch it.
    context.binder.refresh(&fields.block[2]);
    EXPECT_EQ(ranged, 1);
}

TEST(BindingSet, ASetOfControlsThatCommitTheirOwnPartStoresEditsAndCommitsNothing) {
    TestContext context;
    Fields fields;
    juce::Slider slider;
    slider.setRange(0.0, 127.0, 1.0);
    juce::ToggleButton toggle;
    GUI_Dial dial;
    int edited = 0;
    {
        // With `Commit::own` the set still stores and reports edits, but leaves `commit` on the
        // context uncalled.
        BindingSet set(context, ModulationPage::arpeggiator, BindingSet::Commit::own);
        set.bind(slider, BoundField(fields.level));
        set.bind(toggle, BoundField::onOff(fields.other));
        set.watchEdits(BoundField(fields.level), [&] { ++edited; });
        set.registerTarget(dial, 42);
        EXPECT_EQ(context.targets.size(), 1u);

        slider.setValue(40.0, sendNotificationSync);
        toggle.setToggleState(true, sendNotificationSync);
        EXPECT_EQ(fields.level, 40);
        EXPECT_EQ(fields.other, 1);
        EXPECT_EQ(edited, 1);
        // Waits three times the commit delay, so that a commit that had been scheduled would have
        // come by now.
        pumpMessages(3 * BindingSet::commitDelayMs);
        EXPECT_EQ(context.commits, 0);
    }
    EXPECT_TRUE(context.targets.empty());
    // The slider itself moves to 90, but the field keeps the 40 that it got while the set lived.
    slider.setValue(90.0, sendNotificationSync);
    EXPECT_EQ(fields.level, 40) << "the control is no longer bound";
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
        // Index 0 stands for no target: neither the context's list nor the set's own count grows
        // beyond the entry for 42.
        set.registerTarget(dial, 0);
        ASSERT_EQ(context.targets.size(), 1u);
        EXPECT_EQ(set.getNumTargets(), 1);
    }
    EXPECT_TRUE(context.targets.empty());
    slider.setValue(90.0, sendNotificationSync);
    EXPECT_EQ(fields.level, 0) << "the control is no longer bound";
    // The binder outlives the set, so every route to the callbacks is tried: the single byte, the
    // range and the refresh of everything. A callback left behind would raise `calls`.
    context.binder.refresh(&fields.other);
    context.binder.refresh(&fields.block[0]);
    context.binder.refreshAll();
    EXPECT_EQ(calls, 0);
    pumpMessages(3 * BindingSet::commitDelayMs);
    EXPECT_EQ(context.commits, 0);
}

/// One of the kit's numeric controls, as a section header's power switch is.
struct Counter : MoraNumericComponent {
    // `setValue` assigns silently while `step` also notifies. A refresh therefore does not look
    // like an edit, and only `step` acts as the user would.
    Counter() : MoraNumericComponent("counter") {}
    void setValue(double newValue) override { value = newValue; }
    double getValue() const override { return value; }
    void step() {
        value += 1.0;
        notifyValueChanged();
    }
    double value = 0.0;
};

TEST(BindingSet, CommitsTheEditsOfControlsItDoesNotBind) {
    TestContext context;
    juce::Slider slider;
    Counter counter;
    juce::Label label;
    {
        BindingSet set(context);
        for (juce::Component* control :
             std::initializer_list<juce::Component*>{&slider, &counter, &label})
            set.commitEdits(*control);
        // Each edit waits for its commit before the next one is made; otherwise both could fall
        // into one burst and the count would stop at one.
        slider.setValue(5.0, sendNotificationSync);
        ASSERT_TRUE(pumpUntil([&] { return context.commits == 1; }));
        counter.step();
        ASSERT_TRUE(pumpUntil([&] { return context.commits == 2; }));
    }
    slider.setValue(7.0, sendNotificationSync);
    counter.step();
    pumpMessages(3 * BindingSet::commitDelayMs);
    EXPECT_EQ(context.commits, 2) << "nothing listens once the set is gone";
}

/// Each kind of control that a set binds, with how the user edits it and what it stores then.
struct ControlKind {
    const char* name;
    std::function<std::unique_ptr<juce::Component>()> make;
    std::function<BoundField(Fields&)> field;
    std::function<void(juce::Component&)> edit;
    std::function<double(juce::Component&)> shown;
    int8_t stored; ///< by the edit
};

// The test first sets the field to 1, and the stored values 9, 3, 0 and 2 all differ from that, so
// every edit is a real change for its control.
const ControlKind controlKinds[] = {
    {"slider",
     [] {
         auto slider = std::make_unique<juce::Slider>();
         slider->setRange(0.0, 127.0, 1.0);
         return slider;
     },
     [](Fields& fields) { return BoundField(fields.level); },
     [](juce::Component& c) { static_cast<juce::Slider&>(c).setValue(9.0, sendNotificationSync); },
     [](juce::Component& c) { return static_cast<juce::Slider&>(c).getValue(); }, 9},
    {"menu",
     [] {
         // Item ids start at 1 and the field holds the id less one: choosing id 4 stores 3.
         // `shown` subtracts one to compare in the field's terms.
         auto box = std::make_unique<juce::ComboBox>();
         box->addItemList({"a", "b", "c", "d"}, 1);
         return box;
     },
     [](Fields& fields) { return BoundField(fields.level); },
     [](juce::Component& c) {
         static_cast<juce::ComboBox&>(c).setSelectedId(4, sendNotificationSync);
     },
     [](juce::Component& c) { return static_cast<juce::ComboBox&>(c).getSelectedId() - 1.0; }, 3},
    {"button", [] { return std::make_unique<juce::ToggleButton>(); },
     [](Fields& fields) { return BoundField::onOff(fields.level); },
     [](juce::Component& c) {
         // Switches off, since the refresh before it has switched the button on; setting it on
         // again would notify nobody.
         static_cast<juce::Button&>(c).setToggleState(false, sendNotificationSync);
     },
     [](juce::Component& c) { return static_cast<juce::Button&>(c).getToggleState() ? 1.0 : 0.0; },
     0},
    {"kit numeric", [] { return std::make_unique<Counter>(); },
     [](Fields& fields) { return BoundField(fields.level); },
     [](juce::Component& c) { static_cast<Counter&>(c).step(); },
     [](juce::Component& c) { return static_cast<Counter&>(c).getValue(); }, 2},
};

TEST(BindingSet, RefreshesStoresCommitsAndLetsGoOfEveryKindOfControl) {
    for (const auto& kind : controlKinds) {
        SCOPED_TRACE(kind.name);
        TestContext context;
        Fields fields;
        auto control = kind.make();
        int edits = 0;
        // Made anew for each kind and declared after the control, so it goes before the control at
        // the end of the round.
        BindingSet set(context, [&] { ++edits; });
        set.bind(*control, kind.field(fields));

        fields.level = 1;
        context.binder.refresh(&fields.level);
        EXPECT_EQ(kind.shown(*control), 1.0);

        kind.edit(*control);
        EXPECT_EQ(fields.level, kind.stored);
        EXPECT_TRUE(pumpUntil([&] { return context.commits == 1; }));
        EXPECT_EQ(edits, 1);

        // Letting go by `clear` must work like destruction, though set and control both live on:
        // neither a refresh nor an edit may now cross between field and control.
        set.clear();
        fields.level = 1;
        context.binder.refresh(&fields.level);
        kind.edit(*control);
        EXPECT_EQ(fields.level, 1) << "the control is no longer bound";
        pumpMessages(3 * BindingSet::commitDelayMs);
        EXPECT_EQ(context.commits, 1);
    }
}

// Stores made by the owner itself have no control to listen to, so `editedByOwner` starts the
// burst by hand. The edit callback runs in both modes, the context's commit only for
// `Commit::sound`.
TEST(BindingSet, FollowsTheOwnersOwnStoresAsABurstOfEdits) {
    for (const auto commit : {BindingSet::Commit::own, BindingSet::Commit::sound}) {
        TestContext context;
        int edits = 0;
        {
            BindingSet set(context, commit, [&] { ++edits; });
            for (int store = 0; store < 3; ++store)
                set.editedByOwner();
            ASSERT_TRUE(pumpUntil([&] { return edits > 0; }));
            pumpMessages(3 * BindingSet::commitDelayMs);
            EXPECT_EQ(edits, 1);
            EXPECT_EQ(context.commits, commit == BindingSet::Commit::sound ? 1 : 0);
            // Leaves a burst pending when the scope closes. Its callback captures locals of the
            // test, so the set must cancel it on destruction.
            set.editedByOwner();
        }
        pumpMessages(3 * BindingSet::commitDelayMs);
        EXPECT_EQ(edits, 1) << "a store just before the set goes runs nothing after it";
    }
}

TEST(BindingSet, HoldsTheRingsOfTheSlidersItRegistered) {
    TestContext context;
    int8_t first = 10, second = -20;
    int edits = 0;
    // Held by pointer so that the dial can be deleted while the set still has it registered.
    // `ring` belongs to the dial and is not used after that.
    auto dial = std::make_unique<GUI_Dial>();
    auto& ring = dial->getRing();
    {
        BindingSet set(context, ModulationPage::layers, [&] { ++edits; });
        // The ring remembers the address but reports none until a set registers its slider.
        // Registering then binds it and shows the stored 10.
        ring.bindTo(&first);
        EXPECT_EQ(ring.getBoundAddress(), nullptr) << "no set holds the ring yet";
        set.registerTarget(*dial, 42);
        EXPECT_EQ(ring.getBoundAddress(), &first);
        EXPECT_EQ(ring.getValue(), 10.0);

        // A ring stores its value at once, like a bound control, but starts no burst in the set
        // that holds it.
        ring.setValue(30.0, sendNotificationSync);
        ring.setValue(35.0, sendNotificationSync);
        EXPECT_EQ(first, 35);
        pumpMessages(3 * BindingSet::commitDelayMs);
        EXPECT_EQ(context.commits, 0) << "the rows' own watches take a depth up";
        EXPECT_EQ(edits, 0);

        // Moves the live binding: the ring shows -20 from the new address, and the next edit
        // reaches `second` while `first` keeps 35.
        ring.bindTo(&second);
        EXPECT_EQ(ring.getValue(), -20.0);
        ring.setValue(5.0, sendNotificationSync);
        EXPECT_EQ(first, 35) << "the ring let go of the depth it showed before";
        EXPECT_EQ(second, 5);

        // Clearing drops the binding but not the remembered address, so registering again below
        // finds `second` without another `bindTo`.
        set.clear();
        EXPECT_EQ(ring.getBoundAddress(), nullptr);
        ring.setValue(60.0, sendNotificationSync);
        EXPECT_EQ(second, 5) << "a set that lets go takes the ring's binding with it";

        set.registerTarget(*dial, 42);
        EXPECT_EQ(ring.getBoundAddress(), &second) << "registered again, the ring binds again";
        EXPECT_EQ(ring.getValue(), 5.0);
        // The dial goes first here, so the set's destructor must not reach for its ring.
        dial.reset();
    }
    context.binder.refreshAll(); // reaches no ring that went before its set
    pumpMessages(3 * BindingSet::commitDelayMs);
}

TEST(BindingSet, UnregistersATargetWhoseDialGoesFirst) {
    TestContext context;
    BindingSet set(context, ModulationPage::layers);
    auto first = std::make_unique<GUI_Dial>();
    GUI_Dial second;
    set.registerTarget(*first, 7);
    set.registerTarget(second, 8);
    // Deleting the dial removes its entry from the context and from the set's count at once,
    // without a call to the set. The entry with index 8 stays.
    first.reset();
    ASSERT_EQ(context.targets.size(), 1u);
    EXPECT_EQ(context.targets[0].index, 8);
    EXPECT_EQ(set.getNumTargets(), 1);
    set.clear();
    EXPECT_TRUE(context.targets.empty());
}

TEST(BindingSet, ForgetsAControlDeletedBeforeIt) {
    TestContext context;
    Fields fields;
    BindingSet set(context, ModulationPage::layers);
    auto slider = std::make_unique<juce::Slider>();
    set.bind(*slider, BoundField(fields.level));
    // From here on the set's refresh, its `clear` and the binder's refresh must all pass over the
    // deleted slider. There is no value left to compare: the test passes if none of them touches
    // it.
    slider.reset();
    set.refreshControls();
    set.clear();
    fields.level = 3;
    context.binder.refresh(&fields.level);
    SUCCEED();
}

} // namespace
} // namespace Kivo::test
