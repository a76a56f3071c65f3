// Pages build their controls by the hundred, so building one must cost next to nothing: no
// timer, no file, no picture until it paints.

#include "ui/widgets/buttons/GUI_Toggle.h"
#include "ui/widgets/buttons/GUI_iOSToggle.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/sliders/GUI_MultiSlider.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <vector>

namespace Kivo::test {
namespace {

#if defined(__has_feature)
constexpr bool timed = !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer);
#elif defined(__SANITIZE_ADDRESS__)
constexpr bool timed = false;
#else
constexpr bool timed = true;
#endif

constexpr int numControls = 3000;
constexpr double budgetMs = 300.0; ///< for each kind, as for the dials

TEST(KitCost, ThreeThousandControlsOfEachKindAreBuiltQuickly) {
    const struct {
        const char* kind;
        std::function<std::unique_ptr<juce::Component>()> make;
    } kinds[] = {
        {"drop-downs",
         [] {
             auto dropdown = std::make_unique<GUI_DropdownMenu>("Mode");
             dropdown->addItems("#low-pass | lp6 | lp12 | lp24 | ^ | #band-pass | bp6 | bp12");
             return dropdown;
         }},
        {"selectors",
         [] {
             auto slider = std::make_unique<GUI_MultiSlider>("Speed");
             slider->setItems("half | normal | double");
             return slider;
         }},
        {"number fields", [] { return std::make_unique<GUI_NumberSlider>("Transpose"); }},
        {"toggles", [] { return std::make_unique<GUI_Toggle>("Retrigger", FontStyle::normal); }},
        {"switches", [] { return std::make_unique<GUI_iOSToggle>("Hold", true, 12.0f); }},
    };
    for (const auto& [kind, make] : kinds) {
        std::vector<std::unique_ptr<juce::Component>> controls;
        controls.reserve(numControls);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < numControls; ++i)
            controls.push_back(make());
        const double built =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        RecordProperty(std::string(kind) + "Ms", juce::String(built, 1).toStdString());
        std::cout << numControls << " " << kind << " built in " << built << " ms\n";
        if (timed)
            EXPECT_LT(built, budgetMs) << kind;
    }
}

} // namespace
} // namespace Kivo::test
