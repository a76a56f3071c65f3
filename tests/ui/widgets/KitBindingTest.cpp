// The kit's controls bound to fields as a page binds them, then taken down in every order.

#include "support/MessageLoop.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/buttons/GUI_Toggle.h"
#include "ui/widgets/menus/GUI_FilteredDropdownMenu.h"
#include "ui/widgets/sliders/GUI_MultiSlider.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kivo::test {
namespace {

// Both the controls and the binder work on these bytes, so a Fields must outlive each page bound
// to it. mode and power start at 1 rather than 0, so the test can see that a bound control took
// its field's value.
struct Fields {
    int8_t mode = 1, speed = 0, transpose = 0, retrigger = 0, power = 1;
};

/// A page's worth of bound controls; `binder` may go before or after them.
struct BoundControls {
    explicit BoundControls(Fields& fields) {
        auto dropdown = std::make_unique<GUI_FilteredDropdownMenu>("Mode");
        dropdown->addItems("poly | mono | legato");
        auto selector = std::make_unique<GUI_MultiSlider>("Speed");
        selector->setItems("half | normal | double");
        auto number = std::make_unique<GUI_NumberSlider>("Transpose");
        number->setRange(-24.0, 24.0, 1.0);
        auto toggle = std::make_unique<GUI_Toggle>("Retrigger", FontStyle::normal);
        toggle->setClickingTogglesState(true);
        auto power = std::make_unique<GUI_PowerButton>("Filter", false, false);

        // Holds raw pointers, so the list must be used before the moves below empty the locals.
        // The controls themselves stay at the same address when their unique_ptr moves into the
        // vector.
        const std::pair<juce::Component*, BoundField> bindings[] = {
            {dropdown.get(), BoundField(fields.mode)},
            {selector.get(), BoundField(fields.speed)},
            {number.get(), BoundField(fields.transpose)},
            {toggle.get(), BoundField(fields.retrigger)},
            {power.get(), BoundField(fields.power)},
        };
        for (const auto& [control, field] : bindings)
            binder->add(*control, field);
        // The order of these pushes fixes the indices by which the test picks its controls: 0 is
        // the drop-down, 4 the power button.
        controls.push_back(std::move(dropdown));
        controls.push_back(std::move(selector));
        controls.push_back(std::move(number));
        controls.push_back(std::move(toggle));
        controls.push_back(std::move(power));
    }

    // Declared before the controls, so by default they are destroyed first and the binder last;
    // any other order needs an explicit reset.
    std::unique_ptr<MoraDirectMemory> binder = std::make_unique<MoraDirectMemory>();
    std::vector<std::unique_ptr<juce::Component>> controls;
};

TEST(KitBinding, ShowsAndStoresFieldsAndGoesInAnyOrder) {
    Fields fields;
    {
        SkinnedWindow skin;
        BoundControls page(fields);
        auto& dropdown = dynamic_cast<GUI_DropdownMenu&>(*page.controls[0]);
        auto& selector = dynamic_cast<GUI_MultiSlider&>(*page.controls[1]);
        auto& toggle = dynamic_cast<GUI_Toggle&>(*page.controls[3]);
        auto& power = dynamic_cast<GUI_PowerButton&>(*page.controls[4]);
        // Items count from 0: mode is 1, and item 1 of "poly | mono | legato" is mono.
        EXPECT_EQ(dropdown.getText(), "mono");
        EXPECT_TRUE(power.isLit());

        skin.add(selector, {10, 10, 150, 20});
        skin.add(toggle, {10, 40, 80, 20});
        // Cell 2 is the third one, "double", so speed must become 2.
        skin.window.click({selector, selector.getCells()[2].getCentre().toInt()});
        skin.window.click(toggle);
        // The fields are read after the message loop has run, so a store that arrives by message
        // counts too.
        pumpMessages(20);
        EXPECT_EQ(fields.speed, 2);
        EXPECT_EQ(fields.retrigger, 1);
    }

    // 0 to 4 are the controls, 5 the binder.
    std::vector<int> order{0, 1, 2, 3, 4, 5};
    int orders = 0;
    // next_permutation visits every order only from a sorted start, and returns false on wrapping
    // round: six entries give 6! = 720 rounds.
    do {
        BoundControls page(fields);
        // A reset leaves a null slot behind, so the other indices stay valid. In 5, 0, 1, 2, 3, 4
        // each control outlives the binder; in 0 to 5 none does.
        for (const int index : order)
            if (index == 5)
                page.binder.reset();
            else
                page.controls[static_cast<size_t>(index)].reset();
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 720);
    pumpMessages(20);
}

} // namespace
} // namespace Kivo::test
