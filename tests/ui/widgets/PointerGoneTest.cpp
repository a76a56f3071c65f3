// What a knob, slider or drop-down shows of the pointer over it, a slider's value bubble and a
// drop-down's hover look, goes once the pointer has gone, however it went: through the drop-down's
// text, under a menu or dialog that keeps the exit from it, or with the widget or its page hidden
// under the pointer. A widget that shows under a pointer that rests, as an editor's window opens
// under it, shows it as the pointer is there, and not where it is not.

#include "support/MessageLoop.h"
#include "ui/widgets/PointerLeaveCheck.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/lists/GUI_ListBoxMouseMoveHover.h"
#include "ui/widgets/matrix/MatrixRows.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/menus/GUI_FilteredDropdownMenu.h"
#include "ui/widgets/selectors/GUI_FXSlider.h"
#include "ui/widgets/sliders/GUI_MultiSlider.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ranges>

namespace Kivo::test {
namespace {

constexpr int settleMs = 30;
/// Long enough for a widget that missed the exit to have looked again.
constexpr int lookMs = 3 * PointerLeaveCheck::intervalMs;
/// A slider shows no bubble within a quarter of a second of its last one's going.
constexpr int bubbleRestMs = 300;

/// A page of the editor, holding one widget, beside a place that shows nothing of the pointer.
struct PointerGone : testing::Test {
    PointerGone() {
        skinned.add(page, {0, 0, 400, 300});
        skinned.add(elsewhere, {0, 400, 400, 100});
        skinned.add(modal, {0, 400, 400, 100});
        modal.setVisible(false);
    }

    struct Way {
        const char* name;
        std::function<void(PointerGone&, juce::Component&)> leave;
        bool hides = false;
    };
    /// Every way in which the pointer goes from over the widget, or what is shown of it there.
    static std::vector<Way> ways() {
        return {
            {"the pointer leaves", [](auto& test, auto&) { test.hoverElsewhere(); }},
            {"a menu keeps the exit",
             [](auto& test, auto&) {
                 test.modal.setVisible(true);
                 test.modal.enterModalState(false);
                 test.hoverElsewhere();
             }},
            {"the widget is hidden", [](auto&, auto& widget) { widget.setVisible(false); }, true},
            {"its page is hidden", [](auto& test, auto&) { test.page.setVisible(false); }, true},
        };
    }
    void hoverElsewhere() {
        skinned.window.hover(elsewhere);
        pumpMessages(settleMs);
    }
    /// Shows the page with the widget in it, the pointer away from it.
    void reset(juce::Component& widget) {
        modal.exitModalState(0);
        modal.setVisible(false);
        page.setVisible(true);
        widget.setVisible(true);
        hoverElsewhere();
        pumpMessages(bubbleRestMs);
    }
    /// Whether the window was asked to draw the widget's place again.
    bool redrawn(juce::Component& widget) const {
        const auto area = skinned.window.getLocalArea(&page, widget.getBounds());
        return std::ranges::any_of(skinned.window.repaints,
                                   [&](auto asked) { return asked.intersects(area); });
    }

    SkinnedWindow skinned;
    juce::Component page, elsewhere, modal;
};

TEST_F(PointerGone, ASlidersValueBubbleGoesHoweverThePointerWent) {
    struct Kind {
        const char* name;
        std::function<std::unique_ptr<SliderEx>()> make;
    };
    const Kind kinds[] = {
        {"knob", [] { return std::make_unique<SliderEx>("knob"); }},
        {"number slider", [] { return std::make_unique<GUI_NumberSlider>("number"); }},
        {"multi-slider", [] { return std::make_unique<GUI_MultiSlider>("multi"); }},
        {"effect slider", [] { return std::make_unique<GUI_FXSlider>("fx"); }},
        {"matrix depth", [] { return std::make_unique<GUI_mod_DepthSlider>("depth"); }},
    };
    for (const auto& kind : kinds) {
        const auto slider = kind.make();
        page.addAndMakeVisible(*slider);
        slider->setBounds(40, 40, 120, 40);
        for (const auto& way : ways()) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << way.name);
            reset(*slider);
            skinned.window.hover(*slider);
            pumpMessages(settleMs);
            ASSERT_NE(slider->getCurrentPopupDisplay(), nullptr) << "hovered, it shows its value";
            skinned.window.repaints.clear();

            way.leave(*this, *slider);
            EXPECT_TRUE(pumpUntil([&] { return slider->getCurrentPopupDisplay() == nullptr; },
                                  std::chrono::milliseconds(lookMs)));
            EXPECT_TRUE(redrawn(*slider)) << "and it is drawn without the pointer";
        }
        reset(*slider);
        page.removeChildComponent(slider.get());
    }
}

TEST_F(PointerGone, ADropdownIsDrawnPlainHoweverThePointerWent) {
    struct Kind {
        const char* name;
        std::function<std::unique_ptr<GUI_DropdownMenu>()> make;
    };
    const Kind kinds[] = {
        {"drop-down", [] { return std::make_unique<GUI_DropdownMenu>("box"); }},
        {"filtered drop-down",
         [] { return std::make_unique<GUI_FilteredDropdownMenu>("filtered"); }},
        {"curve drop-down", [] { return std::make_unique<GUI_mod_MatrixShapeDropBox>(); }},
    };
    for (const auto& kind : kinds) {
        const auto box = kind.make();
        box->addItems("mod wheel|aftertouch|pitch bend", 1);
        page.addAndMakeVisible(*box);
        box->setBounds(40, 40, 160, 24);
        // Hidden, a box is drawn anew when it shows again; it has no bubble that lies elsewhere.
        for (const auto& way : ways() | std::views::filter([](auto& way) { return !way.hides; })) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << way.name);
            reset(*box);
            // Over its text, as a user points at it.
            skinned.window.hover(*box);
            pumpMessages(settleMs);
            ASSERT_TRUE(box->isMouseOver(true));
            skinned.window.repaints.clear();

            way.leave(*this, *box);
            pumpMessages(lookMs);
            EXPECT_FALSE(PointerLeaveCheck::pointerIsOver(*box));
            EXPECT_TRUE(redrawn(*box)) << "it is drawn without the pointer";
        }
        reset(*box);
        page.removeChildComponent(box.get());
    }
}

/// A list of a few rows, whose hovered row a hover listener reports, as the librarian's lists do.
struct HoveredList : juce::Component, juce::ListBoxModel {
    HoveredList() {
        list.setRowHeight(rowHeight);
        addAndMakeVisible(list);
    }
    void resized() override { list.setBounds(getLocalBounds()); }
    int getNumRows() override { return rows; }
    void paintListBoxItem(int, juce::Graphics&, int, int, bool) override {}

    static constexpr int rows = 4, rowHeight = 24;
    juce::ListBox list{"list", this};
    GUI_ListBoxMouseMoveHover hover{list};
};

TEST_F(PointerGone, AWidgetShownUnderTheRestingPointerShowsItUntilThePointerGoes) {
    struct Kind {
        const char* name;
        std::function<std::unique_ptr<juce::Component>()> make;
        std::function<bool(juce::Component&)> showsThePointer;
    };
    const auto bubble = [](juce::Component& widget) {
        return dynamic_cast<SliderEx&>(widget).getCurrentPopupDisplay() != nullptr;
    };
    const auto hoverLook = [](juce::Component& widget) {
        return PointerLeaveCheck::pointerIsOver(widget);
    };
    const Kind kinds[] = {
        {"knob", [] { return std::make_unique<SliderEx>("knob"); }, bubble},
        {"number slider", [] { return std::make_unique<GUI_NumberSlider>("number"); }, bubble},
        {"effect slider", [] { return std::make_unique<GUI_FXSlider>("fx"); }, bubble},
        {"matrix depth", [] { return std::make_unique<GUI_mod_DepthSlider>("depth"); }, bubble},
        {"drop-down", [] { return std::make_unique<GUI_DropdownMenu>("box"); }, hoverLook},
        {"list row", [] { return std::make_unique<HoveredList>(); },
         [](juce::Component& list) {
             return dynamic_cast<HoveredList&>(list).hover.getHoveredRow() >= 0;
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto widget = kind.make();
        page.addChildComponent(*widget);
        widget->setBounds(40, 40, 160, HoveredList::rows * HoveredList::rowHeight);
        for (const bool underThePointer : {true, false}) {
            reset(*widget);
            widget->setVisible(false);
            // The pointer rests where the widget shows, or away from it, and does not move.
            if (underThePointer)
                skinned.window.hover(*widget);
            pumpMessages(bubbleRestMs);
            widget->setVisible(true);
            pumpMessages(lookMs);
            EXPECT_EQ(kind.showsThePointer(*widget), underThePointer)
                << "shown " << underThePointer;
            hoverElsewhere();
            EXPECT_TRUE(pumpUntil([&] { return !kind.showsThePointer(*widget); },
                                  std::chrono::milliseconds(lookMs)));
        }
        page.removeChildComponent(widget.get());
    }
}

} // namespace
} // namespace Kivo::test
