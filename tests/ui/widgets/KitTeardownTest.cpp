// A page is torn down in whatever order its owner's members happen to go, often while a control
// still has something under way: a field open, a popup or panel showing, a drag, a click or a
// repaint waiting on the message loop. None of that may reach a control that is gone (the asan
// run is the judge).

#include "support/MessageLoop.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"
#include "ui/widgets/lists/GUI_ComponentArranger.h"
#include "ui/widgets/lists/GUI_Listbox.h"
#include "ui/widgets/menus/GUI_FilteredDropdownMenu.h"
#include "ui/widgets/meters/LevelBars.h"
#include "ui/widgets/panels/GUI_LCD_Group.h"
#include "ui/widgets/sliders/GUI_MultiSlider.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

namespace Kivo::test {
namespace {

// juce looks for a drag container among the parents of a dragged component, so being one lets the
// page host drags of the controls inside it.
struct Page final : juce::Component, juce::DragAndDropContainer {};

// The list is its own model, so list and model go in the same moment.
class Rows final : public GUI_Listbox {
public:
    Rows() { setModel(this); }
    int getNumRows() override { return 20; }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                          bool selected) override {
        // The hovered row is painted differently, so moving the pointer calls for a repaint.
        paintRowBackground(g, width, height, selected, row == getHoverRow());
    }
};

/// One control of the page, made and then left busy with something.
struct Control {
    // `make` gets the page for controls that put something of their own into it, and the caller
    // owns what it returns. `leaveBusy` runs only once all the controls are in the page.
    const char* what;
    std::function<std::unique_ptr<juce::Component>(Page&)> make;
    std::function<void(juce::Component&, TestWindow&)> leaveBusy;
};

// On a wrong type this throws std::bad_cast, so a mismatched table entry fails the test rather
// than going unnoticed.
template <typename T>
T& as(juce::Component& component) {
    return dynamic_cast<T&>(component);
}

// An entry's position is the index used in the teardown orders and in the layout. A new entry
// joins both by itself, since numControls is taken from the array.
const Control controls[] = {
    {"number field, typing",
     [](Page&) {
         auto slider = std::make_unique<GUI_NumberSlider>("Transpose");
         slider->setRange(-24.0, 24.0, 1.0);
         return slider;
     },
     [](juce::Component& c, TestWindow& window) {
         window.doubleClick(c); // the field opens in the page, beside the slider
         window.type("1");
     }},
    {"value bar, typing", [](Page&) { return std::make_unique<GUI_MultiSlider>("Amount"); },
     [](juce::Component& c, TestWindow&) { as<GUI_MultiSlider>(c).startEditing(); }},
    {"value bar, waiting for the double-click time-out",
     [](Page&) { return std::make_unique<GUI_MultiSlider>("Depth"); },
     [](juce::Component& c, TestWindow& window) { window.click(c); }},
    {"drop-down, popup open",
     [](Page&) {
         auto dropdown = std::make_unique<GUI_DropdownMenu>("Type");
         dropdown->addItems("#low | lp6 | lp12 | sub | { | x | y | } | hp6", 2);
         return dropdown;
     },
     [](juce::Component& c, TestWindow&) { as<GUI_DropdownMenu>(c).showPopup(); }},
    {"filtered drop-down, panel open",
     [](Page&) {
         auto dropdown = std::make_unique<GUI_FilteredDropdownMenu>("Preset");
         dropdown->addItems("#Pads | Glass | Choir | - | Bell", 2);
         return dropdown;
     },
     [](juce::Component& c, TestWindow& window) {
         as<GUI_FilteredDropdownMenu>(c).showPopup();
         window.type("l");
     }},
    {"list, hover repaint pending", [](Page&) { return std::make_unique<Rows>(); },
     [](juce::Component& c, TestWindow& window) {
         window.hover({c, {40, 30}});
         window.hover({c, {40, 50}});
     }},
    {"arranger, dragging",
     [](Page&) {
         auto arranger = std::make_unique<GUI_ComponentArranger>();
         arranger->setMode(true);
         for (int i = 0; i < 3; ++i)
             arranger->insertRow(new juce::Component("row" + juce::String(i)), i, true);
         return arranger;
     },
     [](juce::Component& c, TestWindow& window) {
         auto& arranger = as<GUI_ComponentArranger>(c);
         // The button goes down on the first row and moves 24 pixels in two steps. It is not
         // released here: tearDown lets go only after the deletions, so the arranger disappears in
         // mid-drag.
         window.buttonDown({*arranger.getRows()[0], {10, 5}});
         window.moveBy({0, 12});
         window.moveBy({0, 12});
         // A failed ASSERT returns from this lambda only; tearDown still goes on with the other
         // controls.
         ASSERT_TRUE(arranger.isDragging());
     }},
    {"section header, click on its way to the power button",
     [](Page&) { return std::make_unique<GUI_SectionHeader>("Filter", true); },
     [](juce::Component& c, TestWindow& window) { window.click(c); }},
    {"display panel, a label in the page",
     [](Page& page) {
         auto panel = std::make_unique<GUI_LCD_Group>("info", Colour::display);
         // The label's parent is the page while the panel made it, so the two can go in either
         // order, and neither may rely on the other being there.
         panel->addLabel("Root key", &page).setBounds(0, 0, 60, 20);
         panel->addTextEditor("name").setBounds(0, 20, 80, 20);
         return panel;
     },
     [](juce::Component&, TestWindow&) {}},
    {"level meter, falling", [](Page&) { return std::make_unique<GUI_LevelMeter>(); },
     [](juce::Component& c, TestWindow&) { as<GUI_LevelMeter>(c).setLevel(1.0f); }},
};

constexpr int numControls = static_cast<int>(std::size(controls));

/// Builds the page, leaves every control busy, then deletes the controls in `order` (the page
/// itself is -1) and runs the message loop over what they left behind.
void tearDown(const std::vector<int>& order) {
    // Declared first, so the window outlives the page and the controls whatever `order` says.
    SkinnedWindow skin;
    auto page = std::make_unique<Page>();
    skin.add(*page, {0, 0, 800, 600});
    std::vector<std::unique_ptr<juce::Component>> made;
    for (int i = 0; i < numControls; ++i) {
        auto control = controls[i].make(*page);
        // Adding by reference leaves ownership with `made`. A juce component detaches from its
        // parent or children as it is deleted, so either side may go first.
        page->addAndMakeVisible(*control);
        // Five to a row: index 7 falls in column 2 of row 1, at x 310 and y 220. Three rows fit
        // the page's height of 600; a fourth would start at 620.
        control->setBounds(10 + (i % 5) * 150, 20 + (i / 5) * 200, 120, 100);
        made.push_back(std::move(control));
    }
    // A separate loop, so that every control exists before the first is made busy.
    for (int i = 0; i < numControls; ++i) {
        SCOPED_TRACE(controls[i].what);
        controls[i].leaveBusy(*made[static_cast<size_t>(i)], skin.window);
    }
    // Slots are emptied, not erased, so indices keep their meaning. Whatever `order` leaves out
    // lives until the function returns, after the message loop has run.
    for (const int index : order)
        if (index < 0)
            page.reset();
        else
            made[static_cast<size_t>(index)].reset();
    // Ends the arranger's drag, with the component that was pressed already deleted.
    skin.window.buttonUp();
    // Outlasts the double-click time-out, so that what the single click on "Depth" left waiting
    // comes due here: a time-out of 400 ms gives a pump of 500.
    pumpMessages(static_cast<int>(juce::MouseEvent::getDoubleClickTimeout()) + 100);
}

TEST(KitTeardown, LeavesNothingBehindInAnyOrder) {
    std::vector<int> forwards(numControls);
    std::iota(forwards.begin(), forwards.end(), 0);
    auto backwards = forwards;
    std::ranges::reverse(backwards);
    auto pageFirst = forwards;
    pageFirst.insert(pageFirst.begin(), -1);
    auto pageMidway = backwards;
    // With ten controls this gives 9, 8, 7, 6, 5, -1, 4, 3, 2, 1, 0: half the controls go while
    // the page stands, half after it.
    pageMidway.insert(pageMidway.begin() + numControls / 2, -1);
    auto pageLast = forwards;
    pageLast.push_back(-1);

    // `backwards` has no -1, so there the message loop runs while the emptied page is still in the
    // window; in the other three orders the page is gone by then.
    for (const auto& order : {pageFirst, pageMidway, pageLast, backwards}) {
        SCOPED_TRACE(testing::PrintToString(order));
        tearDown(order);
    }
}

} // namespace
} // namespace Kivo::test
