#include "ui/widgets/dials/GUI_Dial.h"

#include "support/MessageLoop.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/TestContext.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/dials/DialLabels.h"
#include "ui/widgets/dials/GUI_ModBar.h"
#include "ui/widgets/midi/MidiLearnMenu.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

/// The texts of a menu's items, disabled ones in brackets.
std::vector<std::string> itemsOf(const juce::PopupMenu& menu) {
    std::vector<std::string> texts;
    // The iterator begins before the first item, so next() runs before getItem(). By default it
    // stays on the top level and does not enter submenus.
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();) {
        const auto& entry = item.getItem();
        const auto text = entry.text.toStdString();
        // The header test comes first, so a section header gets "#" whatever its enabled flag
        // says.
        texts.push_back(entry.isSectionHeader ? "#" + text
                        : entry.isEnabled     ? text
                                              : "(" + text + ")");
    }
    return texts;
}

// The skin is declared before the dial, so the dial is destroyed first, while its parent and the
// look it draws with still exist.
struct DialOnAPage : testing::Test {
    DialOnAPage() {
        // Steps of 1 over 0 to 127, so the dial starts at 0 and typed numbers such as 99 are kept
        // as they are.
        dial.setRange(0.0, 127.0, 1.0);
        dial.setNameAndLabel("Attack", "Atk");
        skin.add(dial, {100, 200, 38, 38});
    }

    SkinnedWindow skin;
    GUI_Dial dial{"Attack", "editor"};
};

TEST_F(DialOnAPage, KeepsItsCompanionsBesideItInTheParent) {
    auto& background = dial.getBackground();
    EXPECT_EQ(background.getParentComponent(), &skin.root);
    // A lower child index is painted earlier, so the background lies behind the dial.
    EXPECT_LT(skin.root.getIndexOfChildComponent(&background),
              skin.root.getIndexOfChildComponent(&dial));
    EXPECT_TRUE(background.getBounds().contains(dial.getBounds()));
    EXPECT_GT(background.getLabelArea().getHeight(), 0.0f);

    // d = int(0.55 * 38) = 20, so the ring's centre is 20 pixels up and right of the dial's.
    dial.updateModulation();
    // The dial's centre (119, 219) moves to (139, 199), and a ring 10 pixels wide around that
    // point starts at (134, 194).
    EXPECT_EQ(dial.getRing().getBounds(), juce::Rectangle(134, 194, 10, 10));
    EXPECT_FALSE(dial.getRing().isVisible()) << "no modulation manager above it";

    // Sent to the back and then moved with its page, it gets its background back behind it.
    dial.toBack();
    juce::Component page;
    page.addAndMakeVisible(skin.root);
    EXPECT_LT(skin.root.getIndexOfChildComponent(&background),
              skin.root.getIndexOfChildComponent(&dial));
    // Puts the root back in the window, leaving the local page without a child.
    skin.window.add(skin.root, {0, 0, 800, 600});

    dial.setVisible(false);
    EXPECT_FALSE(background.isVisible());
    // The companions are siblings of the dial rather than its children, so the dial has to take
    // them out of the parent itself.
    skin.root.removeChildComponent(&dial);
    EXPECT_EQ(background.getParentComponent(), nullptr);
    EXPECT_EQ(dial.getRing().getParentComponent(), nullptr);
}

TEST_F(DialOnAPage, ShowsItsValueWhileHovered) {
    dial.setValue(64.0);
    auto& background = dial.getBackground();
    skin.window.hover(dial);
    EXPECT_EQ(background.getCaption(), dial.getTextFromValue(64.0));
    // The caption is the dial's one read-out: no bubble beside it, hovered or dragged, would
    // cover the caption and the control below.
    EXPECT_EQ(dial.getCurrentPopupDisplay(), nullptr);
    skin.window.buttonDown(dial);
    skin.window.moveBy({0, -25});
    // Dragging up raises the value, and the caption has to follow during the drag, not just after
    // the release.
    EXPECT_GT(dial.getValue(), 64.0);
    EXPECT_EQ(background.getCaption(), dial.getTextFromValue(dial.getValue()));
    EXPECT_EQ(dial.getCurrentPopupDisplay(), nullptr);
    skin.window.buttonUp();
    skin.window.hover({skin.root, {5, 5}});
    // The caption is cleared some time after the pointer leaves, hence the wait rather than a
    // direct check.
    ASSERT_TRUE(pumpUntil([&] { return background.getCaption().isEmpty(); }));
}

TEST_F(DialOnAPage, TypedValuesCommitOnceAndEscapeDiscards) {
    int changes = 0;
    dial.onValueChange = [&] { ++changes; };
    const auto& background = dial.getBackground();
    // The label area is given in the background's coordinates, so the double click is aimed at the
    // background and not at the dial.
    const juce::Point label(background.getLabelArea().getCentre().toInt());

    skin.window.doubleClick({background, label});
    // The text field opens on a later turn. Typing before it is there would go nowhere, so the
    // test stops here if it does not appear.
    ASSERT_TRUE(pumpUntil([&] { return background.isEditingValue(); }));
    skin.window.type("99");
    skin.window.press(juce::KeyPress::escapeKey);
    pumpMessages(20);
    EXPECT_FALSE(background.isEditingValue());
    EXPECT_EQ(dial.getValue(), 0.0);

    skin.window.doubleClick({background, label});
    ASSERT_TRUE(pumpUntil([&] { return background.isEditingValue(); }));
    skin.window.type("99");
    skin.window.press(juce::KeyPress::returnKey);
    // Return has already committed the text; the field losing its focus afterwards must not commit
    // a second time, which `changes` being 1 proves.
    skin.window.click({skin.root, {5, 5}});
    pumpMessages(20);
    EXPECT_EQ(dial.getValue(), 99.0);
    EXPECT_EQ(changes, 1);

    // A click elsewhere commits too.
    skin.window.doubleClick({background, label});
    ASSERT_TRUE(pumpUntil([&] { return background.isEditingValue(); }));
    skin.window.type("12");
    skin.window.click({skin.root, {5, 5}});
    pumpMessages(20);
    EXPECT_EQ(dial.getValue(), 12.0);
    EXPECT_EQ(changes, 2);
}

TEST_F(DialOnAPage, ATypedTextLeftAsShownKeepsTheUnroundedValue) {
    // An interval of 0 makes the range continuous, so the value can carry more digits than the two
    // displayed.
    dial.setRange(0.0, 1.0, 0.0);
    dial.setNumDecimalPlacesToDisplay(2);
    dial.setValue(0.123456, juce::dontSendNotification);
    int changes = 0;
    dial.onValueChange = [&] { ++changes; };
    const auto& background = dial.getBackground();
    const juce::Point label(background.getLabelArea().getCentre().toInt());
    // Covers both ways of ending the edit: the return key, and 0 for a click elsewhere. Parsing
    // the shown "0.12" again would turn 0.123456 into 0.12 and count as a change.
    for (const auto key : {juce::KeyPress::returnKey, 0}) {
        skin.window.doubleClick({background, label});
        ASSERT_TRUE(pumpUntil([&] { return background.isEditingValue(); }));
        if (key != 0)
            skin.window.press(key);
        else
            skin.window.click({skin.root, {5, 5}}); // the focus goes elsewhere
        pumpMessages(20);
        EXPECT_FALSE(background.isEditingValue());
        EXPECT_EQ(dial.getValue(), 0.123456) << "the shown 0.12 is no edit";
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(DialOnAPage, DrivesItsFieldAndFollowsIt) {
    MoraDirectMemory binder;
    int8_t attack = 10;
    binder.add(dial, BoundField(attack));
    // Adding the binding already brings the field's value into the dial.
    EXPECT_EQ(dial.getValue(), 10.0);
    skin.window.drag(dial, {0, -250});
    // 250 pixels upwards is enough to reach the top of the range; 127 is also the largest value an
    // int8_t can hold.
    EXPECT_EQ(attack, 127);
    attack = 3;
    // A plain write to the field goes unnoticed by the dial until the binder is told that this
    // address changed.
    binder.refresh(&attack);
    EXPECT_EQ(dial.getValue(), 3.0);
}

TEST_F(DialOnAPage, ABackgroundWithNothingToDrawTakesNoRoom) {
    DialStyle bare;
    bare.ringWidth = 0.0f;
    bare.tickLength = 0.0f;
    bare.labelSize = 0.0f;
    // The style has to be known to the look before the dial asks for it by name.
    skin.look.setDialStyle("bare", bare);
    // The shadow is drawn by the background too, so it must be invisible as well before the bounds
    // can become empty.
    skin.root.setColour(Colour::shadow, juce::Colours::transparentBlack);
    dial.setStyleName("bare");
    auto& background = dial.getBackground();
    EXPECT_TRUE(background.getBounds().isEmpty());

    // Without a label there is nothing to double-click, so no value can be typed.
    skin.window.doubleClick({skin.root, dial.getBounds().getCentre().translated(0, 24)});
    // Gives an edit that starts late the chance to appear, so the check below cannot pass merely
    // by being early.
    pumpMessages(20);
    EXPECT_FALSE(background.isEditingValue());
}

/// A modulation manager that knows one control, whose modulation has the given depth.
struct OneTarget : juce::Component, GUI_ModulationMapping {
    std::optional<int> getTargetIndex(const juce::Component&) override { return 7; }
    bool isDragging() override { return false; }
    bool hasModulation(int) override { return true; }
    // Hands out the address of `depth`, so the ring reads the field itself and follows it when
    // that address is refreshed.
    int8_t* getModulationDepthAddress(int) override { return &depth; }
    void showModulationPopup(int index) override { shown = index; }
    bool isIndexInScope(int, const GUI_ModulationDragSource&) override { return true; }
    bool assignModulation(juce::Component&, int, const GUI_ModulationDragSource*) override {
        return false;
    }
    juce::String getModulationTooltip(int, double amount) override {
        return "LFO1: " + juce::String(amount);
    }
    void beginDragHighlight(juce::Component&) override {}
    void endDragHighlight() override {}

    /// The page whose set registers the dial and holds its ring.
    TestContext page;
    // Refers into `page` and must stay declared after it, as members are initialised in the order
    // of their declaration.
    MoraDirectMemory& binder = page.binder;
    int8_t depth = 0;
    int shown = 0;
};

TEST(ModDepth, DrawsTheDepthClockwiseForPositiveAmounts) {
    SkinnedWindow skin;
    OneTarget manager;
    skin.add(manager, {0, 0, 300, 300});
    GUI_Dial dial("Cutoff", "editor");
    manager.addAndMakeVisible(dial);
    dial.setBounds(100, 100, 38, 38);
    BindingSet registered(manager.page, ModulationPage::layers);
    // The index matches the 7 that the manager answers for its targets.
    registered.registerTarget(dial, 7);

    // The pink of the arc, on the right and left halves of the ring.
    const auto sidesLit = [&](int8_t depth) {
        manager.depth = depth;
        // Lets the ring learn its target first; the refresh then makes it read the new depth.
        dial.updateModulation();
        manager.binder.refresh(&manager.depth); // as the manager does after writing a row
        auto& ring = dial.getRing();
        EXPECT_TRUE(ring.isVisible());
        EXPECT_EQ(ring.getValue(), depth);
        const auto image = snapshot(ring, 4.0f);
        const auto isPink = [&](int x, int y) {
            // Much red with little green: a white or light grey pixel fails on its green, and a
            // dark one on its red.
            const auto pixel = image.getPixelAt(x, y);
            return pixel.getRed() > 150 && pixel.getGreen() < 120;
        };
        // Mirrored columns: in an image 40 wide, 8 and 31 both have eight columns between them and
        // the edge.
        const int middle = image.getHeight() / 2, right = image.getWidth() - 9, left = 8;
        return std::pair(isPink(right, middle), isPink(left, middle));
    };
    EXPECT_EQ(sidesLit(0), std::pair(false, false));
    EXPECT_EQ(sidesLit(127), std::pair(true, false));
    EXPECT_EQ(sidesLit(-127), std::pair(false, true));

    // The click reaches showModulationPopup with the target's index, and the ring's text comes
    // from the manager's tooltip.
    skin.window.click(dial.getRing());
    EXPECT_EQ(manager.shown, 7);
    EXPECT_EQ(dial.getRing().getTextFromValue(64.0), "LFO1: 64");
}

TEST(MidiLearnMenu, OffersNothingWithoutAnEngine) {
    juce::Slider control;
    // The header and a disabled item remain, so the menu is not empty even with both pointers
    // null.
    EXPECT_EQ(itemsOf(makeMidiLearnMenu(control, nullptr, nullptr)),
              (std::vector<std::string>{"#midi learn", "(not assignable)"}));
}

TEST(ModBar, SpansItsValueAndModulation) {
    struct Case {
        float minimum, value, modulation;
        juce::Range<float> bar, span;
    };
    // Positions are fractions of the range. With the minimum at -1, value 0 lies at 0.5, where the
    // bar also starts, and 0 + 0.5 lies at 0.75. In the third case 0.75 + 0.5 is cut off at 1, and
    // in the last a modulation of -0.0005 is too small to give a span.
    for (const auto& [minimum, value, modulation, bar, span] : {
             Case{-1.0f, 0.0f, 0.5f, {0.5f, 0.5f}, {0.5f, 0.75f}},
             Case{0.0f, 0.25f, 0.0f, {0.0f, 0.25f}, {0.25f, 0.25f}},
             Case{0.0f, 0.75f, 0.5f, {0.0f, 0.75f}, {0.75f, 1.0f}},
             Case{0.0f, 0.5f, -0.0005f, {0.0f, 0.5f}, {0.5f, 0.5f}},
         }) {
        GUI_ModBar modBar;
        modBar.setRange(minimum, 1.0f);
        modBar.setValue(value);
        modBar.setModulationValue(modulation);
        const auto spans = modBar.getSpans();
        EXPECT_EQ(spans.value, bar) << value;
        EXPECT_EQ(spans.modulation, span) << value;
    }
}

TEST(DialLabels, ReachDialsAtAnyDepth) {
    juce::Component page, section;
    GUI_Dial outer("Feedback", "editor"), inner("Grainlength", "editor");
    GUI_Dial unknown("Nothing known", "editor");
    page.addChildComponent(outer);
    page.addChildComponent(section);
    section.addChildComponent(inner);
    outer.addChildComponent(unknown); // a dial inside a dial is found too
    // Parents come before their children and siblings in child order. The components were added
    // without being made visible, so hidden dials count too.
    EXPECT_EQ(collectDials(page), (std::vector<GUI_Dial*>{&outer, &unknown, &inner}));

    applyShortDialLabels(page);
    EXPECT_EQ(outer.getBackground().getText(), "Fbk");
    EXPECT_EQ(inner.getBackground().getText(), "G len");
    // A name without a short form keeps its full text.
    EXPECT_EQ(unknown.getBackground().getText(), "Nothing known");
}

} // namespace
} // namespace Kivo::test
