// A page builds hundreds of dials at once, so building one must cost next to nothing: no timer,
// no file, no picture until it paints.

#include "support/ThreadClock.h"
#include "support/Timing.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/TestContext.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace Kivo::test {
namespace {

// Where this is false the test still runs and prints its times, but the budget isn't enforced.
constexpr bool timed = timedBuild;

constexpr int numDials = 3000;
// Covers construction only and comes to 0.1 ms per dial.
constexpr double budgetMs = 300.0;

double millisecondsSince(ThreadClock::time_point start) {
    return std::chrono::duration<double, std::milli>(ThreadClock::now() - start).count();
}

TEST(DialCost, ThreeThousandDialsAreBuiltQuickly) {
    // Sized once and not resized, so the elements handed to the rows stay in place. Declared
    // first, it also outlives the group.
    std::vector<int8_t> fields(numDials);
    TestContext context;
    SkinnedWindow skin;

    auto start = ThreadClock::now();
    std::vector<std::unique_ptr<GUI_Dial>> dials;
    // Reserved up front so that growing the vector doesn't repeat moves inside the measured loop.
    dials.reserve(numDials);
    for (int i = 0; i < numDials; ++i)
        dials.push_back(std::make_unique<GUI_Dial>("Attack", "editor"));
    const double built = millisecondsSince(start);

    // The clock restarts, so this span covers making the group, filling the rows and adding the
    // controls. The modulation numbers repeat after 117 dials, running from 4637 to 4753.
    start = ThreadClock::now();
    GUI_ComponentGroup group(context, 0, "Many", false, 0);
    skin.add(group, {0, 0, 800, 600});
    std::vector<GUI_ComponentGroup::Control> rows;
    for (int i = 0; i < numDials; ++i)
        rows.push_back({.control = dials[static_cast<size_t>(i)].get(),
                        .name = "Attack",
                        .field = fields[static_cast<size_t>(i)],
                        .modulation = RowModulation::to(4637 + i % 117)});
    group.addControls(rows);
    const double placed = millisecondsSince(start);

    RecordProperty("builtMs", juce::String(built, 1).toStdString());
    RecordProperty("builtBoundAndPlacedMs", juce::String(placed, 1).toStdString());
    std::cout << numDials << " dials built in " << built << " ms, set up in a skinned section in "
              << placed << " ms\n";
    if (timed)
        EXPECT_LT(built, budgetMs);

    start = ThreadClock::now();
    // The dials go while the group still exists, so it has to cope with controls that vanish. The
    // check below then expects no target left in the context.
    dials.clear();
    std::cout << "and destroyed in " << millisecondsSince(start) << " ms\n";
    EXPECT_TRUE(context.targets.empty());
}

} // namespace
} // namespace Kivo::test
