// The invisible buttons that lie over the editor's cards, rows and titles take only the plain
// click that they are there for: a right click or a ctrl click on one of them reaches what it lies
// over, so that a card opens its own menu rather than the page behind its header.

#include "engine/edits/OscillatorEdits.h"
#include "ui/editor/EditorFixture.h"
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

bool aMenuShows() {
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
}

struct ClickAreas : EditorTest {
    ClickAreas() {
        OSHelpers::OSC::setOscillatorType(engine(), 0, int(OscillatorType::sample));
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
};

TEST_F(ClickAreas, TakeOnlyThePlainClickAndPassTheMenuClickToWhatTheyLieOver) {
    struct Case {
        const char* what;
        PageId page;
        /// What the button lies over, and the button's name in it.
        std::function<juce::Component&()> over;
        const char* button;
        /// Whether a right click there opens the menu of what it lies over.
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
    };
    for (const auto& [what, page, over, name, menu] : cases) {
        SCOPED_TRACE(what);
        auto& beneath = over();
        auto* button = findShowingButton(beneath, name);
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        const auto action = std::exchange(button->onClick, [&] { ++clicks; });
        for (const int modifiers : {rightButton, ctrl}) {
            window.click(Spot(*button), modifiers);
            pumpMessages(20);
            EXPECT_EQ(clicks, 0) << "with modifiers " << modifiers;
            EXPECT_EQ(front().getCurrentPageId(), page);
            if (menu)
                EXPECT_TRUE(pumpUntil(aMenuShows)) << "the menu of what it lies over";
            else
                EXPECT_FALSE(aMenuShows());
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
