/*
 * Opens the dropdown's searchable panel and checks which rows it lists, which of them can be
 * picked, where it is placed and what closes it. The fixture puts one dropdown into an editor of
 * 600 by 500, and open() hands the tests the panel that showPopup() created. From there they work
 * on the panel's list and search field or click through the window. Some effects arrive only
 * through the message loop, so the tests pump messages before they look at them. The last test
 * does without the fixture, because it needs a dropdown that has no editor around it.
 */
#include "ui/widgets/menus/GUI_FilteredDropdownMenu.h"

#include "support/MessageLoop.h"
#include "support/SilentProcessor.h"
#include "ui/widgets/SkinnedWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// Gives the dropdown an editor to be inside of: there its panel becomes a child component, while
// without an editor it gets a desktop window.
struct PlainEditor final : juce::AudioProcessorEditor {
    explicit PlainEditor(juce::AudioProcessor& processor) : AudioProcessorEditor(processor) {}
};

/// The rows of a panel, as "#header", "-", "text" or "text*" for the ticked one.
std::vector<std::string> rowsOf(GUI_FilteredDropdownMenu::GUI_FilteredListBox& list) {
    std::vector<std::string> rows;
    for (const auto& entry : list.getEntries())
        rows.push_back(entry.isSectionHeader ? "#" + entry.text.toStdString()
                       : entry.isSeparator
                           ? "-"
                           : entry.text.toStdString() + (entry.isTicked ? "*" : ""));
    return rows;
}

// Ids count only the items, sub-menu contents included, and start at 1 here: Saw lead 1, Square
// lead 2, Glass pad 3, Saw pad 4, the second Saw lead 5, Choir 6, off 7. Rows also count headers,
// separators and the sub-menu's own entry, so id 4 sits in row 6.
struct FilteredInAnEditor : testing::Test {
    FilteredInAnEditor() {
        dropdown.addItems("#Analog | Saw lead | Square lead | - | #Digital | Glass pad | Saw pad | "
                          "Saw lead | more | { | Choir | } | off",
                          0, [](int, const juce::String& text) -> MenuEntryOptions {
                              return {.enabled = text != "off"};
                          });
        editor.setSize(600, 500);
        skin.add(editor, {0, 0, 600, 500});
        editor.addAndMakeVisible(dropdown);
        dropdown.setBounds(100, 20, 80, 20);
    }

    GUI_FilteredDropdownMenu::GUI_FilteredSearchBox& open() {
        dropdown.showPopup();
        EXPECT_NE(dropdown.getPanel(), nullptr);
        return *dropdown.getPanel();
    }

    SkinnedWindow skin;
    // Declared before the editor, which refers to it and must be destroyed first.
    SilentProcessor processor;
    PlainEditor editor{processor};
    GUI_FilteredDropdownMenu dropdown{"Preset"};
};

TEST_F(FilteredInAnEditor, NarrowsTheListToWhatWasTyped) {
    dropdown.setSelectedId(4, juce::dontSendNotification);
    auto& panel = open();
    auto& list = panel.getList();
    EXPECT_EQ(rowsOf(list),
              (std::vector<std::string>{"#Analog", "Saw lead", "Square lead", "-", "#Digital",
                                        "Glass pad", "Saw pad*", "Saw lead", "more", "off"}));
    EXPECT_EQ(list.getSelectedRow(), 6);

    // A header is matched by its own text and does not stay for the sake of its items: "SAW" drops
    // both headers, "digi" leaves one alone. The separator stays only between rows that remain, so
    // "pad", with nothing left above it, shows none.
    const struct {
        const char* filter;
        std::vector<std::string> rows;
    } cases[] = {
        {"pad", {"Glass pad", "Saw pad*"}},
        {"SAW", {"Saw lead", "-", "Saw pad*", "Saw lead"}},
        {"digi", {"#Digital"}},
        {"choir", {}}, // sub-menus are not searched
        {"zzz", {}},
    };
    // The cases share one open panel, so each filter must start again from the full list: "SAW"
    // brings back the leads that "pad" had removed.
    for (const auto& [filter, rows] : cases) {
        panel.getSearchField().editor.setText(filter, true);
        // The text editor reports its change by a message, not from within setText().
        pumpMessages(10);
        EXPECT_EQ(rowsOf(list), rows) << filter;
    }
}

TEST_F(FilteredInAnEditor, PicksOnlyEnabledItemsAndByTheirId) {
    int changes = 0;
    dropdown.onChange = [&] { ++changes; };
    auto& panel = open();
    auto& list = panel.getList();
    const auto clickRow = [&](int row) {
        // The position is relative to the list as it is scrolled at that moment, so it is asked
        // for at each click.
        skin.window.click({list, list.getRowPosition(row, true).getCentre()});
    };
    for (const int unpickable : {0, 3, 8, 9}) { // header, separator, sub-menu, disabled
        clickRow(unpickable);
        EXPECT_NE(dropdown.getPanel(), nullptr) << unpickable;
    }
    EXPECT_EQ(dropdown.getSelectedId(), 0);

    // The text occurs twice, with ids 1 and 5. Getting 5 shows that the row decides and not a
    // search for the text.
    clickRow(7); // the second "Saw lead"
    EXPECT_EQ(dropdown.getPanel(), nullptr);
    EXPECT_EQ(dropdown.getSelectedId(), 5);
    EXPECT_FALSE(dropdown.isShowingPopup());
    // onChange is counted after the messages have run, so a second call that came late would show
    // up too.
    pumpMessages(20);
    EXPECT_EQ(changes, 1);
}

TEST_F(FilteredInAnEditor, FitsThePanelIntoTheEditor) {
    // The box ends at y = 440 and the editor at 500, which leaves 500 - 10 - 440 = 50 for the
    // panel.
    dropdown.setBounds(100, 420, 80, 20);
    auto& panel = open();
    EXPECT_EQ(panel.getParentComponent(), &editor);
    EXPECT_EQ(panel.getBounds(), juce::Rectangle(100, 440, 200, 50))
        << "200 wide at least, ending 10 above the editor's bottom";
    dropdown.closePanel();
    pumpMessages(5);

    // A box at the right edge: the wider panel moves left to keep its right border 10 inside.
    dropdown.setBounds(520, 20, 80, 20);
    // x is 600 - 10 - 200 = 390. Below the box there would be room for 450, so here the editor
    // does not limit the height of 400.
    EXPECT_EQ(open().getBounds(), juce::Rectangle(390, 40, 200, 400));
    dropdown.closePanel();
    pumpMessages(5);
    auto& again = open();
    again.getSearchField().editor.grabKeyboardFocus();
    skin.window.press(juce::KeyPress::escapeKey);
    EXPECT_TRUE(pumpUntil([&] { return dropdown.getPanel() == nullptr; }));
    pumpMessages(20);
}

TEST_F(FilteredInAnEditor, OpensWithTheZoomOfTheEditorsContent) {
    // As a zoomed editor holds its pages, with a viewport between them and the box.
    juce::Component content;
    juce::Viewport view;
    juce::Component scrolled;
    constexpr float zoom = 2.0f;
    editor.removeChildComponent(&dropdown);
    editor.addAndMakeVisible(content);
    // At zoom 2 the content fills the editor's 600 by 500. The panel is measured in the content's
    // own units: the box ends at y = 30, so the height is 250 - 10 - 30 = 210.
    content.setBounds(0, 0, 300, 250);
    content.setTransform(juce::AffineTransform::scale(zoom));
    content.addAndMakeVisible(view);
    view.setBounds(0, 0, 300, 250);
    view.setViewedComponent(&scrolled, false);
    scrolled.setBounds(0, 0, 300, 600);
    scrolled.addAndMakeVisible(dropdown);
    dropdown.setBounds(50, 10, 80, 20);

    auto& panel = open();
    EXPECT_EQ(panel.getParentComponent(), &content);
    EXPECT_FLOAT_EQ(juce::Component::getApproximateScaleFactorForComponent(&panel), zoom);
    EXPECT_EQ(panel.getBounds(), juce::Rectangle(50, 30, 200, 210))
        << "below the box, ending 10 above the content's bottom";
    // The panel is a child of the local content, so it is closed before that goes out of scope.
    dropdown.closePanel();
    pumpMessages(5);
}

TEST_F(FilteredInAnEditor, ClosesOnAClickOutsideOrOnItself) {
    open();
    // The panel spans x = 100 to 299, so this is the first column beside it.
    skin.window.click({editor, {300, 100}});
    EXPECT_EQ(dropdown.getPanel(), nullptr);

    skin.window.click(dropdown);
    ASSERT_TRUE(pumpUntil([&] { return dropdown.getPanel() != nullptr; }));
    skin.window.click(dropdown);
    // Pumping first also catches a panel that closes on the click and then opens again.
    pumpMessages(20);
    EXPECT_EQ(dropdown.getPanel(), nullptr) << "a second click closes it";
}

TEST(FilteredDropdown, OpensAWindowOfItsOwnOutsideAnEditor) {
    SkinnedWindow skin;
    auto dropdown = std::make_unique<GUI_FilteredDropdownMenu>("Preset");
    dropdown->addItems("one | two");
    skin.add(*dropdown, {10, 10, 100, 20});
    dropdown->showPopup();
    auto* panel = dropdown->getPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getParentComponent(), nullptr);
    EXPECT_TRUE(panel->getParentComponent()->isOnDesktop());
    // Messages still pending for the dropdown or its panel run in the pump below, when the
    // dropdown no longer exists.
    dropdown.reset(); // with its panel open
    pumpMessages(20);
}

} // namespace
} // namespace Kivo::test
