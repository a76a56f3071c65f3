// When an arranger puts its saved order back: only while that order holds exactly its rows.

#include "ui/widgets/lists/GUI_ComponentArranger.h"

#include "support/MessageLoop.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// JUCE looks for a drag container among a component's parents, so the arranger has to sit inside
// one of these.
struct DragArea final : juce::Component, juce::DragAndDropContainer {};

std::vector<juce::String> namesOf(const GUI_ComponentArranger& arranger) {
    std::vector<juce::String> names;
    for (auto* row : arranger.getRows())
        names.push_back(row->getName());
    return names;
}

TEST(ArrangerOrder, IsPutBackOnlyWhileItHoldsExactlyTheRows) {
    using Names = std::vector<juce::String>;
    // What happens between filling the arranger and asking for the saved order.
    enum class Before { nothing, drag, dragThenInsert, dragThenClearAndRefill };
    const struct {
        const char* what;
        Before before;
        Names after;
    } cases[] = {
        {"no drag yet", Before::nothing, {"row0", "row1", "row2"}},
        {"a drag", Before::drag, {"row0", "row1", "row2"}},
        {"a row added after the drag", Before::dragThenInsert, {"new", "row1", "row2", "row0"}},
        {"rows replaced after the drag", Before::dragThenClearAndRefill, {"a", "b", "c"}},
    };
    for (const auto& [what, before, after] : cases) {
        // Window, area and arranger are built anew for each case, so no saved order carries over
        // to the next.
        TestWindow window;
        DragArea area;
        GUI_ComponentArranger arranger;
        window.add(area, {0, 0, 600, 400});
        area.addAndMakeVisible(arranger);
        // Three rows of 30 pixels with two gaps of 2 fill the 94 pixels exactly.
        arranger.setBounds(20, 20, 100, 94);
        arranger.setMode(true);
        for (int i = 0; i < 3; ++i)
            arranger.insertRow(new juce::Component("row" + juce::String(i)), 99, true);

        if (before != Before::nothing) {
            // Row 0 goes to the bottom.
            window.buttonDown({*arranger.getRows()[0], {50, 15}});
            // Eight moves of 8 pixels make 64, two cells of 30 + 2, so the pointer goes from y 15
            // to 79, the middle of the last cell.
            for (int step = 0; step < 8; ++step)
                window.moveBy({0, 8});
            window.buttonUp();
            ASSERT_EQ(namesOf(arranger), (Names{"row1", "row2", "row0"})) << what;
        }
        // The saved order knows three rows and there are now four, so commitOrder must leave them
        // as they stand.
        if (before == Before::dragThenInsert)
            arranger.insertRow(new juce::Component("new"), 0, true);
        // The count is three again, but none of the saved rows is left, so comparing counts alone
        // would not pass this case.
        if (before == Before::dragThenClearAndRefill) {
            arranger.clear();
            for (const char* name : {"a", "b", "c"})
                arranger.insertRow(new juce::Component(name), 99, true);
        }
        arranger.commitOrder();
        EXPECT_EQ(namesOf(arranger), after) << what;
        pumpMessages(5);
    }
}

} // namespace
} // namespace Kivo::test
