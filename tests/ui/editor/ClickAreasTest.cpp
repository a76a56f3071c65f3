// The invisible buttons that lie over the editor's cards, rows and titles take only the plain
// click that they are there for: a right, ctrl or middle click on one of them reaches what it lies
// over, so that a card opens its own menu rather than the page behind its header.

#include "engine/edits/OscillatorEdits.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/layers/GUI_ZonePicker.h"
#include "ui/pages/layers/GUI_ZoneRow.h"
#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/pages/routing/RoutingCards.h"
#include "ui/widgets/ComponentSearch.h"

#include <functional>

namespace Kivo::test {
namespace {

/// The showing button of that name inside `root`.
juce::Button* findShowingButton(juce::Component& root, const juce::String& name) {
    for (auto* child : root.getChildren()) {
        if (auto* button = dynamic_cast<juce::Button*>(child);
            button != nullptr && button->getName() == name && button->isShowing())
            return button;
        if (auto* found = findShowingButton(*child, name))
            return found;
    }
    return nullptr;
}

/// Menus and boxes that take the clicks of the whole editor while they show.
int modalCount() {
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

struct ClickAreas : EditorTest {
    ClickAreas() {
        OSHelpers::OSC::setOscillatorType(engine(), 0, int(OscillatorType::sample));
        engine().image().keyZones = {.count = 1,
                                     .zones = {{{.enabled = 1, .low = 0, .high = 127}}}};
        engine().update();
        openEditor();
    }
    juce::Component& show(PageId id) {
        editor->showPage(id);
        pumpMessages(20);
        return front().getPage(id).getComponent();
    }
    juce::Component& card(Routing::CardKind kind, int index) {
        auto& canvas = *findIn<GUI_RoutingMatrix>(show(PageId::routing));
        return *canvas.getCard({kind, index});
    }
    /// The first row of the layer's key-zone box, which opens over the page.
    juce::Component& zoneRow() {
        auto& picker = *findIn<GUI_ZonePicker>(show(PageId::layers));
        if (picker.getBox() == nullptr)
            window.click(picker);
        return picker.getBox()->getRow(0);
    }
};

TEST_F(ClickAreas, TakeOnlyThePlainClickAndPassTheMenuClickToWhatTheyLieOver) {
    struct Case {
        const char* what;
        PageId page;
        /// What the button lies over, and the button's name in it.
        std::function<juce::Component&()> over;
        const char* button;
        /// Whether a right or ctrl click there opens the menu of what it lies over.
        bool menu;
    };
    const Case cases[] = {
        {"layer card's header", PageId::routing,
         [&]() -> juce::Component& { return card(Routing::CardKind::layer, 0); }, "edit", true},
        {"oscillator card's header", PageId::routing,
         [&]() -> juce::Component& { return card(Routing::CardKind::oscillator, 0); }, "edit",
         true},
        {"main effects card's header", PageId::routing,
         [&]() -> juce::Component& { return card(Routing::CardKind::group, Routing::mainGroup); },
         "edit", false},
        {"sample selector", PageId::layers,
         [&]() -> juce::Component& { return show(PageId::layers); }, "Search for sample", false},
        {"function matrix title", PageId::layers,
         [&]() -> juce::Component& { return show(PageId::layers); }, "expandExtra", false},
        {"retro filter type's name", PageId::retro,
         [&]() -> juce::Component& { return show(PageId::retro); }, "lpC", false},
        // Last: its box stays open over the page.
        {"key-zone row", PageId::layers, [&]() -> juce::Component& { return zoneRow(); }, "select",
         false},
    };
    for (const auto& [what, page, over, name, menu] : cases) {
        SCOPED_TRACE(what);
        auto& beneath = over();
        auto* button = findShowingButton(beneath, name);
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        const auto action = std::exchange(button->onClick, [&] { ++clicks; });
        for (const int modifiers : {rightButton, ctrl, middleButton}) {
            const int shownBefore = modalCount();
            window.click(Spot(*button), modifiers);
            pumpMessages(20);
            EXPECT_EQ(clicks, 0) << "with modifiers " << modifiers;
            EXPECT_EQ(front().getCurrentPageId(), page);
            if (menu && modifiers != middleButton)
                EXPECT_TRUE(pumpUntil([&] { return modalCount() > shownBefore; }))
                    << "the menu of what it lies over";
            else
                EXPECT_EQ(modalCount(), shownBefore);
            juce::PopupMenu::dismissAllActiveMenus();
            pumpMessages(20);
        }
        window.click(Spot(*button));
        pumpMessages(20);
        EXPECT_EQ(clicks, 1) << "the plain click";
        button->onClick = action;
    }
}

} // namespace
} // namespace Kivo::test
