// Pages build their controls by the hundred, so building one must cost next to nothing: no
// timer, no file, no picture until it paints.

#include "support/ThreadClock.h"
#include "support/Timing.h"
#include "ui/widgets/buttons/GUI_Toggle.h"
#include "ui/widgets/buttons/GUI_iOSToggle.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/menus/GUI_FilteredDropdownMenu.h"
#include "ui/widgets/meters/LevelBars.h"
#include "ui/widgets/sliders/GUI_MultiSlider.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace Kivo::test {
namespace {

constexpr bool timed = timedBuild;

constexpr int numControls = 3000;
constexpr double budgetMs = 300.0; ///< for each kind, as for the dials

/// The read calls that this thread has made so far, as the kernel counts them; reading the count
/// itself costs a few.
long long readCallsOfThisThread() {
    std::ifstream io("/proc/thread-self/io");
    for (std::string key; io >> key;) {
        long long count = 0;
        io >> count;
        if (key == "syscr:")
            return count;
    }
    return -1;
}

/// Whether a control's own timer runs; the kit's controls keep their timers private.
bool dialTimerRuns(const juce::Component& control) {
    // A C-style cast is the one cast that reaches a private base.
    const auto& timer = (const juce::Timer&)dynamic_cast<const GUI_Dial&>(control);
    return timer.isTimerRunning();
}

struct Kind {
    const char* name;
    std::function<std::unique_ptr<juce::Component>()> make;
    std::function<bool(const juce::Component&)> timerRuns;
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all{
        {"dials", [] { return std::make_unique<GUI_Dial>("Attack", "editor"); }, dialTimerRuns},
        {"drop-downs",
         [] {
             auto dropdown = std::make_unique<GUI_DropdownMenu>("Mode");
             dropdown->addItems("#low-pass | lp6 | lp12 | lp24 | ^ | #band-pass | bp6 | bp12");
             return dropdown;
         },
         {}},
        {"selectors",
         [] {
             auto slider = std::make_unique<GUI_MultiSlider>("Speed");
             slider->setItems("half | normal | double");
             return slider;
         },
         {}},
        {"number fields", [] { return std::make_unique<GUI_NumberSlider>("Transpose"); }, {}},
        {"toggles",
         [] { return std::make_unique<GUI_Toggle>("Retrigger", FontStyle::normal); },
         {}},
        {"switches", [] { return std::make_unique<GUI_iOSToggle>("Hold", true, 12.0f); }, {}},
        {"section headers", [] { return std::make_unique<GUI_SectionHeader>("Filter", true); }, {}},
        {"level meters", [] { return std::make_unique<GUI_LevelMeter>(); }, {}},
        {"filtered drop-downs",
         [] {
             auto dropdown = std::make_unique<GUI_FilteredDropdownMenu>("Preset");
             dropdown->addItems("#Pads | Glass | Choir | - | Bell");
             return dropdown;
         },
         {}},
    };
    return all;
}

TEST(KitCost, ThreeThousandControlsOfEachKindAreBuiltQuicklyWithoutTimersOrFiles) {
    ASSERT_GE(readCallsOfThisThread(), 0) << "the kernel counts no reads";
    for (const auto& [kind, make, timerRuns] : kinds()) {
        // The first one may fill the process's shared caches of fonts and look.
        (void)make();
        const long long first = readCallsOfThisThread();
        const long long before = readCallsOfThisThread();
        const long long probe = before - first;

        std::vector<std::unique_ptr<juce::Component>> controls;
        controls.reserve(numControls);
        const auto start = ThreadClock::now();
        for (int i = 0; i < numControls; ++i)
            controls.push_back(make());
        const double built =
            std::chrono::duration<double, std::milli>(ThreadClock::now() - start).count();
        const long long reads = readCallsOfThisThread() - before - probe;

        RecordProperty(std::string(kind) + "Ms", juce::String(built, 1).toStdString());
        std::cout << numControls << " " << kind << " built in " << built << " ms\n";
        EXPECT_LE(reads, 0) << kind << " read a file while being built";
        if (timerRuns) {
            const auto running = std::ranges::count_if(
                controls, [&](const auto& control) { return timerRuns(*control); });
            EXPECT_EQ(running, 0) << kind << " started a timer";
        }
        if (timed)
            EXPECT_LT(built, budgetMs) << kind;
    }
}

} // namespace
} // namespace Kivo::test
