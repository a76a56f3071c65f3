/*
 * Tests a group that turns a list of descriptors into placed, named, captioned and bound controls
 * on pages. Each descriptor can name a control, the field it edits, a page, a modulation target
 * and the pages it switches on or off. An edit is stored in the field at once, while the commit
 * that follows arrives later through the message loop, so tests pump messages before they count
 * commits. A field changed directly shows only after a refresh of the binder. The last tests cover
 * the watches that enable pages and the order in which groups and controls may be destroyed.
 */
#include "ui/widgets/groups/GUI_ComponentGroup.h"

#include "engine/midi/MidiMap.h"
#include "model/preset/Instance.h"
#include "model/preset/Preset.h"
#include "support/MessageLoop.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/TestContext.h"
#include "ui/widgets/binding/MoraRadioButton.h"
#include "ui/widgets/buttons/GUI_ToggleButton.h"
#include "ui/widgets/buttons/GUI_iOSToggle.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/groups/VisibilityTrackingLabel.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace Kivo::test {
namespace {

using Control = GUI_ComponentGroup::Control;

// The group is built on the context, so the context is declared first and outlives it. Controls
// that are locals of a test die before both.
struct Section : testing::Test {
    TestContext context;
    GUI_ComponentGroup group{context, 0, "Amp", true, 2};
};

TEST_F(Section, MakesThePagesThatAControlNames) {
    juce::Slider knob;
    // Page indices start at 0, so naming page 3 makes four pages, while the names count from 1.
    group.addControls({{.control = &knob, .name = "knob", .page = 3, .captioned = false}});
    ASSERT_EQ(group.getNumPages(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(group.getPage(i)->getName(), "page" + juce::String(i + 1));
        EXPECT_TRUE(group.getPage(i)->isVisible());
    }
    EXPECT_EQ(knob.getParentComponent(), group.getPage(3));
    // New pages are all visible; this call is what hides the ones that are not selected. setPage
    // does the same by itself, as the checks after it show.
    group.updatePageVisibility();
    EXPECT_TRUE(group.getPage(0)->isVisible());
    EXPECT_FALSE(group.getPage(3)->isVisible());
    group.setPage(3);
    EXPECT_TRUE(group.getPage(3)->isVisible());
    EXPECT_FALSE(group.getPage(0)->isVisible());
}

TEST_F(Section, CaptionsAndNamesFollowTheDescriptors) {
    juce::TextButton mute;
    GUI_Dial attack;
    juce::ComboBox mode;
    juce::Slider plain;
    int8_t field = 0;
    group.addControls({
        {.control = &mute, .name = "mute", .field = BoundField::onOff(field), .captioned = false},
        {.control = &attack, .name = "Attack", .field = field},
        {.control = &mode, .name = "Mode"},
        {.control = &plain, .name = "Plain"},
        {.control = nullptr, .name = "Release"},
    });
    EXPECT_EQ(mute.getButtonText(), "mute");
    EXPECT_EQ(mute.getName(), "mute");
    EXPECT_EQ(group.getCaption(&mute), nullptr);
    EXPECT_TRUE(mute.getClickingTogglesState());
    EXPECT_EQ(mute.getWidth(), 20);

    // The dial writes the shortened name on its own background, so it needs no separate caption.
    EXPECT_EQ(attack.getBackground().getText(), "Atk");
    EXPECT_EQ(group.getCaption(&attack), nullptr);
    EXPECT_EQ(attack.getBounds().getWidth(), 38);

    ASSERT_NE(group.getCaption(&mode), nullptr);
    EXPECT_EQ(group.getCaption(&mode)->getName(), "ModeL");
    EXPECT_EQ(group.getCaption(&plain), nullptr);

    // A name without a control is a caption alone, bound to nothing.
    ASSERT_NE(group.getCaption(nullptr), nullptr);
    EXPECT_EQ(group.getCaption(nullptr)->getText(), "Rel");

    // The caption follows its control's visibility without a call to the group.
    mode.setVisible(false);
    EXPECT_FALSE(group.getCaption(&mode)->isVisible());
}

TEST_F(Section, SetsUpEachKindOfControl) {
    GUI_DropdownMenu mode("Mode");
    GUI_iOSToggle sync("", false, 12.0f);
    GUI_FX_Toggle bypass("Bypass");
    GUI_Card card(Colour::containerFG, 3.0f, 1.0f);
    MoraRadioButton radio;
    GUI_NumberSlider octave("Octave");
    int8_t field = 0, octaves = 1;
    group.addControls({
        {.control = &octave,
         .name = "Octave",
         .field = octaves,
         .minimum = -3,
         .maximum = 3,
         .defaultValue = 1},
        {.control = &mode, .name = "Mode", .field = field},
        {.control = &sync, .name = "Sync", .field = BoundField::onOff(field)},
        {.control = &bypass, .name = "Bypass", .field = BoundField::onOff(field)},
        {.control = &card, .name = "Info"},
        {.control = &radio, .name = "Saw", .field = field, .defaultValue = 2},
    });
    struct Case {
        juce::Component* control;
        bool captioned;
    };
    // The toggle and the radio button get no caption although their descriptors don't decline one;
    // the toggle shows the name as its own text.
    for (const auto& [control, captioned] : {Case{&octave, true},
                                             {&mode, true},
                                             {&sync, false},
                                             {&bypass, true},
                                             {&card, true},
                                             {&radio, false}})
        EXPECT_EQ(group.getCaption(control) != nullptr, captioned) << control->getName();
    EXPECT_EQ(sync.getButtonText(), "Sync");
    EXPECT_EQ(bypass.getBounds().getWidth(), 40);
    EXPECT_EQ(bypass.getBounds().getHeight(), 24);
    EXPECT_FALSE(card.isAccessible());
    EXPECT_EQ(radio.radioValue, 2);
    EXPECT_EQ(octave.getBounds().getWidth(), 36);
    EXPECT_EQ(octave.getBounds().getHeight(), 18);
    EXPECT_EQ(octave.getMinimum(), -3.0);
    EXPECT_EQ(octave.getInterval(), 1.0);
    EXPECT_EQ(octave.getValue(), 1.0);

    // Each kind it listens to commits.
    mode.addItemList({"a", "b"}, 1);
    // The item ids start at 1 and the field counts from 0, so choosing id 2 stores 1.
    mode.setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(field, 1);
    ASSERT_TRUE(pumpUntil([&] { return context.commits == 1; }));
}

// The type of the field sets the step: a float moves freely with interval 0, an int8_t in whole
// steps of 1. A range on both sides of 0 gets a third tick mark, and a dial with a modulation
// target gets none.
TEST_F(Section, DialsStepByTheirFieldAndMarkTheirRange) {
    float continuous = 0.0f;
    int8_t stepped = 0, bipolar = 0, modulated = 0;
    GUI_Dial a, b, c, d;
    group.addControls({
        {.control = &a, .name = "Time", .field = continuous, .maximum = 100},
        {.control = &b, .name = "Time", .field = stepped, .maximum = 100},
        {.control = &c, .name = "Pan", .field = bipolar, .minimum = -64, .maximum = 63},
        {.control = &d,
         .name = "Cutoff",
         .field = modulated,
         .modulation = RowModulation::to(4700),
         .minimum = -64,
         .maximum = 63},
    });
    EXPECT_EQ(a.getInterval(), 0.0);
    EXPECT_EQ(b.getInterval(), 1.0);
    EXPECT_EQ(a.getBackground().getTickCount(), 2);
    EXPECT_EQ(c.getBackground().getTickCount(), 3);
    EXPECT_EQ(d.getBackground().getTickCount(), 0);
    EXPECT_EQ(c.getStyleName(), "editorNonMod");
    EXPECT_EQ(d.getStyleName(), "editor");

    // A bipolar knob holds 0 over 15 % of its travel.
    EXPECT_EQ(c.proportionOfLengthToValue(0.45), 0.0);
    EXPECT_EQ(c.proportionOfLengthToValue(0.55), 0.0);

    // Four dials were added, but only the one with a modulation row registers as a target.
    ASSERT_EQ(context.targets.size(), 1u);
    EXPECT_EQ(context.targets[0].index, 4700);
    EXPECT_EQ(context.targets[0].page, ModulationPage::layers);
}

TEST_F(Section, DialsLearnTheSlotOfTheHostParameterThatHoldsTheirField) {
    auto image = std::make_unique<OS_PRESET>();
    MIDILEARN_PRESET map;
    // The group gets the preset and the map before the rows, which then name only a field. The
    // slot is found from the address of that field, so it has to lie inside this very preset.
    group.describeLayerFields(*image, map, 0);
    GUI_Dial held, declined, layerOwn;
    group.addControls({
        {.control = &held, .name = "Cutoff", .field = image->filterMod.cutoff},
        {.control = &declined,
         .name = "Cutoff",
         .field = image->filterMod.cutoff,
         .learn = RowLearn::none},
        {.control = &layerOwn, .name = "Cut", .field = image->layers[0].filters[0].cutoff},
    });
    const auto* slot = learnSlotOf(*image, map, &image->filterMod.cutoff);
    // Without this check two null pointers would compare equal and the next line would prove
    // nothing.
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(held.getMidiLearnByte(), slot);
    EXPECT_EQ(declined.getMidiLearnByte(), nullptr);
    EXPECT_EQ(layerOwn.getMidiLearnByte(), nullptr) << "no host parameter holds a layer's field";
}

// The switches share out the pages in the order of their descriptors: the first takes page 0, the
// second page 1, and the third, with three pages, takes 2 to 4. No row names a page, so these
// counts alone make the five pages.
TEST_F(Section, EnableSwitchesWatchThePagesInOrder) {
    uint8_t first = 1, second = 1, shared = 1;
    juce::ToggleButton a, b, c;
    group.addControls({
        {.control = &a, .field = BoundField::onOff(first), .enablesPages = 1},
        {.control = &b, .field = BoundField::onOff(second), .enablesPages = 1},
        {.control = &c, .field = BoundField::onOff(shared), .enablesPages = 3},
    });
    ASSERT_EQ(group.getNumPages(), 5);
    // The fields are written behind the binder's back, so the pages follow only after the refresh.
    // The second switch stays on, and so does page 1 alone.
    first = 0;
    shared = 0;
    context.binder.refreshAll();
    const std::array expected{false, true, false, false, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(group.getPage(i)->isEnabled(), expected[static_cast<size_t>(i)]) << i;
}

TEST_F(Section, ADescriptorWithoutAControlStillWatchesAndCaptions) {
    uint8_t enable = 1, level = 5;
    // The first row gives a caption, the second only a watch on its page, and the third nothing to
    // see, as it declines its caption.
    group.addControls({
        {.control = nullptr, .name = "Release", .field = level, .page = 0},
        {.control = nullptr, .field = BoundField::onOff(enable), .enablesPages = 1},
        {.control = nullptr, .name = "hidden", .field = level, .captioned = false},
    });
    ASSERT_EQ(group.getNumPages(), 1);
    EXPECT_TRUE(group.getPage(0)->isEnabled());
    enable = 0;
    context.binder.refresh(&enable);
    EXPECT_FALSE(group.getPage(0)->isEnabled()) << "the page watch of an enabling row stays";

    // One caption for the named descriptor, in its page, bound to nothing.
    const auto* caption = group.getCaption(nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getText(), "Rel");
    EXPECT_EQ(caption->getParentComponent(), group.getPage(0));
    level = 9;
    // Refreshing has to cope with rows that have no control, and it is no edit, so the commits
    // stay at 0.
    context.binder.refreshAll();
    group.refreshControls();
    EXPECT_EQ(context.commits, 0);
}

TEST_F(Section, ABurstOfEditsCommitsOnce) {
    int8_t field = 0;
    GUI_Dial dial;
    group.addControls({{.control = &dial, .name = "Volume", .field = field}});
    // The edits are 1 ms apart but no messages run between them, so all ten are waiting on the
    // same pending commit when the loop is pumped.
    for (int i = 1; i <= 10; ++i) {
        dial.setValue(i, juce::sendNotificationSync);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(field, 10) << "the binder stores at once";
    EXPECT_EQ(context.commits, 0);
    ASSERT_TRUE(pumpUntil([&] { return context.commits > 0; }));
    // The extra pumping gives a second commit time to arrive; without it the count of 1 could
    // simply be too early.
    pumpMessages(20);
    EXPECT_EQ(context.commits, 1);

    // A new edit after the commit starts another one, so the merging holds for a single burst
    // only.
    dial.setValue(3.0, juce::sendNotificationSync);
    ASSERT_TRUE(pumpUntil([&] { return context.commits > 1; }));
}

TEST_F(Section, OnlyTheClickOfABoundButtonCommits) {
    // A button without a field opens a menu, a chooser or a view: its click is no edit, and an
    // engine update for it would hold the audio thread for nothing.
    int8_t field = 0;
    int opened = 0;
    GUI_FX_Toggle bound("Bypass"), menu("Menu");
    MoraRadioButton radio;
    GUI_iOSToggle sync("", false, 12.0f);
    menu.onClick = [&] { ++opened; };
    group.addControls({
        {.control = &bound, .name = "Bypass", .field = BoundField::onOff(field)},
        {.control = &menu, .name = "menu", .captioned = false},
        {.control = &radio, .name = "Saw"},
        {.control = &sync, .name = "Sync"},
    });
    // The list type is spelled out because the three pointers have different types, from which
    // none could be deduced.
    for (juce::Button* unbound : std::initializer_list<juce::Button*>{&menu, &radio, &sync}) {
        unbound->triggerClick();
        // triggerClick only posts the click, so it happens while messages are pumped; checking at
        // once would pass without any click.
        pumpMessages(30);
        EXPECT_EQ(context.commits, 0) << unbound->getName();
    }
    EXPECT_EQ(opened, 1) << "its own handler still runs";

    bound.triggerClick();
    ASSERT_TRUE(pumpUntil([&] { return context.commits == 1; }));
    EXPECT_EQ(field, 1);
}

TEST(Disabler, EnablesWhileItsFieldsSayOn) {
    struct Case {
        int8_t a, b;
        bool invert, enabled;
    };
    // The page is on when both fields are nonzero, and invert turns that result around. With 0 and
    // 1 the rule is false, so the page is off, or on when inverted.
    for (const auto& [a, b, invert, enabled] : {
             Case{1, 1, false, true},
             Case{0, 1, false, false},
             Case{1, 0, false, false},
             Case{1, 1, true, false},
             Case{0, 1, true, true},
         }) {
        TestContext context;
        int8_t first = a, second = b;
        GUI_Disabler page;
        BindingSet watches(context);
        page.invert = invert;
        page.watch(watches, BoundField(first));
        page.watch(watches, BoundField::onOff(second));
        EXPECT_EQ(page.isEnabled(), enabled) << int(a) << int(b) << invert;
    }

    // A kind that it does not read leaves the rule true.
    TestContext context;
    int16_t wide = 0;
    // With the rule left true, the page is on, and off when inverted. Once nothing is watched it
    // is enabled in both cases, as invert no longer counts.
    for (const bool invert : {false, true}) {
        GUI_Disabler page;
        BindingSet watches(context);
        page.invert = invert;
        page.watch(watches, wide);
        EXPECT_EQ(page.isEnabled(), !invert);
        page.unwatchAll();
        EXPECT_TRUE(page.isEnabled());
    }
}

TEST(Disabler, FollowsItsFieldThroughTheSetUntilTheSetGoes) {
    TestContext context;
    uint8_t on = 1;
    GUI_Disabler page;
    {
        BindingSet watches(context);
        page.watch(watches, BoundField::onOff(on));
        ASSERT_TRUE(page.isEnabled());
        on = 0;
        context.binder.refresh(&on);
        EXPECT_FALSE(page.isEnabled()) << "an edit or an undo of the field";
        // The field goes back to on before the set is destroyed, so a watch left behind would show
        // as the page turning off below.
        on = 1;
        context.binder.refreshAll();
        EXPECT_TRUE(page.isEnabled()) << "a load";
    }
    on = 0;
    context.binder.refresh(&on);
    EXPECT_TRUE(page.isEnabled()) << "the set took its watch with it";
}

/// A section as the pages write them: it owns its controls and derives from the group, so the
/// controls die before the group does.
struct AmpSection : GUI_ComponentGroup {
    // fields must hold at least numDials elements that outlive the section, because the controls
    // are bound to them directly.
    AmpSection(TestContext& context, int8_t* fields)
        : GUI_ComponentGroup(context, 0, "Amp", true, 0) {
        // Each dial gets a target index of its own, 4637 to 4644, and the dials alternate between
        // pages 0 and 1.
        for (int i = 0; i < numDials; ++i)
            addControls({{.control = &dials[i],
                          .name = "Attack",
                          .field = fields[i],
                          .modulation = RowModulation::to(4637 + i),
                          .page = i % 2}});
        // The toggle shares its field with the first dial, so one field has two controls and a
        // page watch to take down.
        addControls(
            {{.control = &toggle, .field = BoundField::onOff(fields[0]), .enablesPages = 1}});
        addLines(2, 0);
        // The callback does nothing; the watch is there so that the group has one of its own to
        // drop at the end.
        watch(fields[1], [] {});
    }
    static constexpr int numDials = 8;
    std::array<GUI_Dial, numDials> dials;
    juce::ToggleButton toggle;
};

TEST(SectionLifetime, EndsCleanlyInAnyOrder) {
    std::array<int8_t, AmpSection::numDials> fields{};
    // A fixed seed repeats the same sequence of numbers in each run, so a failing round can be
    // reproduced.
    std::mt19937 random(12);
    for (int round = 0; round < 20; ++round) {
        TestContext context;
        {
            SkinnedWindow skin;
            // The section is declared after the window and so is destroyed first, while the window
            // is still showing it.
            AmpSection section(context, fields.data());
            skin.add(section, {0, 0, 400, 200});
            EXPECT_EQ(context.targets.size(), size_t(AmpSection::numDials));
        }
        EXPECT_TRUE(context.targets.empty()) << "a deleted dial stays registered";

        // Controls outside the group, destroyed before or after it in a random order.
        auto group = std::make_unique<GUI_ComponentGroup>(context, 0, "Loose", false, 0);
        std::vector<std::unique_ptr<GUI_Dial>> dials;
        for (int i = 0; i < AmpSection::numDials; ++i) {
            dials.push_back(std::make_unique<GUI_Dial>());
            group->addControls({{.control = dials.back().get(),
                                 .name = "Decay",
                                 .field = fields[static_cast<size_t>(i)],
                                 .modulation = RowModulation::to(5000 + i)}});
        }
        std::shuffle(dials.begin(), dials.end(), random);
        // The remainder is 0 to 7 for eight dials, so this erases between none and seven, and at
        // least one is left to outlive the group.
        const auto half = dials.begin() + static_cast<long>(random() % dials.size());
        dials.erase(dials.begin(), half);
        // Each deleted dial has to leave the targets at once, without waiting for the group to go.
        EXPECT_EQ(context.targets.size(), dials.size())
            << "a dial deleted while its group lives stays registered";
        // Now the group goes first. Its end has to unregister the dials that still exist, so that
        // deleting them afterwards has no group to turn to.
        group.reset();
        EXPECT_TRUE(context.targets.empty());
        dials.clear();
        // A binding left over from either order would be visited here and reach a control that no
        // longer exists.
        context.binder.refreshAll();
    }
}

} // namespace
} // namespace Kivo::test
