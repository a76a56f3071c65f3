// No text of a menu or a drop-down list is cut: every drop-down of every page shows each of its
// entries whole in its own box and in its open list, and so does every entry of the context menus,
// in the built-in skin and a user skin, at 100 % and 200 %.

#include "base/files/Paths.h"
#include "engine/OS.h"
#include "support/Timing.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/menus/AddEffectMenu.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/pages/header/GUI_Header.h"
#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/pages/routing/RoutingCards.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/midi/MidiLearnMenu.h"

#include <functional>
#include <string>
#include <vector>

namespace Kivo::test {
namespace {

constexpr char userSkinName[] = "Sea";
constexpr char userSkin[] = R"json({
  "colors": { "accent": "hsl(190, 80, 55)", "text": "#dde6f0" }
})json";

float widthOf(const juce::Font& font, const juce::String& text) {
    return juce::GlyphArrangement::getStringWidth(font, text);
}

/// The window of the menu that shows now, or null.
juce::Component* shownMenuWindow() {
    auto& modals = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modals.getNumModalComponents(); ++i)
        if (auto* window = modals.getModalComponent(i);
            juce::String(typeid(*window).name()).contains("MenuWindow"))
            return window;
    return nullptr;
}

/// The text of each row of the menu window that the row cuts. A row says what it holds through
/// its accessibility: its text, and whether it opens a sub-menu; every other row may have an icon.
std::vector<std::string> cutEntries(juce::Component& window) {
    std::vector<std::string> cut;
    auto* look = dynamic_cast<LookAndFeel*>(&window.getLookAndFeel());
    if (look == nullptr)
        return {"the menu has none of the product's looks"};
    for (auto* row : window.getChildren()) {
        auto* access = row->getAccessibilityHandler();
        if (access == nullptr || access->getRole() == juce::AccessibilityRole::ignored)
            continue;
        const auto text = access->getTitle();
        const auto bounds = row->getLocalBounds();
        juce::Font font = look->getPopupMenuFont();
        juce::Rectangle<int> area;
        if (row->getNumChildComponents() > 0) { // a section's header
            font = look->getPopupMenuSectionFont(bounds.getHeight());
            area = bounds.reduced(5, 0);
        } else {
            const bool opens = access->getCurrentState().isExpandable();
            const auto layout = look->getPopupMenuItemLayout(bounds, !opens, opens);
            font = layout.font;
            area = layout.text.toNearestInt();
        }
        if (widthOf(font, text) > float(area.getWidth()))
            cut.push_back(text.toStdString());
    }
    return cut;
}

struct MenuTexts : EditorTest {
    MenuTexts() {
        const auto skins = Paths::libraryFolder().getChildFile("Skins/L5 Main");
        skins.createDirectory();
        skins.getChildFile(juce::String(userSkinName) + ".json").replaceWithText(userSkin);
    }

    void open(const char* skin, float scale) {
        closeEditor();
        engine().instanceRecords().ui.scale = scale;
        openEditor();
        editor->setSkin(skin);
        pumpMessages(20);
    }

    /// Checks the menu that `menu` describes, which shows now over `target`, and then each of its
    /// sub-menus, shown on their own from the same place.
    void checkShownMenu(const juce::String& what, const juce::PopupMenu& menu,
                        juce::Component& target) {
        pumpMessages(5);
        auto* window = shownMenuWindow();
        EXPECT_NE(window, nullptr) << what << " came up";
        if (window == nullptr)
            return;
        for (const auto& text : cutEntries(*window))
            cut.push_back((what + ": " + text).toStdString());
        auto* parent = window->getParentComponent();
        auto& look = window->getLookAndFeel();
        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages(5);
        for (juce::PopupMenu::MenuItemIterator entries(menu); entries.next();)
            if (const auto* sub = entries.getItem().subMenu.get()) {
                auto shown = *sub;
                shown.setLookAndFeel(&look);
                shown.showMenuAsync(
                    juce::PopupMenu::Options().withTargetComponent(&target).withParentComponent(
                        parent));
                checkShownMenu(what + " > " + entries.getItem().text, *sub, target);
            }
    }

    /// Each entry of each drop-down that shows on the page, in its box and in its list.
    void checkDropdowns(const juce::String& page) {
        for (auto* box : findAllIn<juce::ComboBox>(front())) {
            // A box whose text is transparent draws what it stands for itself.
            if (!box->isShowing() || box->getWidth() <= 0 ||
                box->findColour(juce::ComboBox::textColourId, true).isTransparent())
                continue;
            const auto what = page + " " + box->getName();
            auto* label = findIn<juce::Label>(*box);
            if (label != nullptr && label->getWidth() > 0) {
                auto& look = box->getLookAndFeel();
                const auto area =
                    look.getLabelBorderSize(*label).subtractedFrom(label->getLocalBounds());
                const auto font = look.getLabelFont(*label);
                for (int i = 0; i < box->getNumItems(); ++i)
                    if (const auto text = drawableText(box->getItemText(i));
                        widthOf(font, text) > float(area.getWidth()))
                        cut.push_back((what + " box: " + text).toStdString());
            }
            auto* dropdown = dynamic_cast<GUI_DropdownMenu*>(box);
            if (dropdown == nullptr)
                continue;
            const auto menu = dropdown->getMenuToShow();
            dropdown->showPopup();
            checkShownMenu(what + " list", menu, *dropdown);
        }
    }

    /// A right click on a card's body, as the mouse makes it.
    static void rightClick(juce::Component& card) {
        const auto time = juce::Time::getCurrentTime();
        const juce::Point<float> at{4.0f, float(card.getHeight() - 4)};
        card.mouseUp(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                      juce::ModifierKeys::rightButtonModifier, 0.0f, 0.0f, 0.0f,
                                      0.0f, 0.0f, &card, &card, time, at, time, 1, false));
    }

    std::vector<std::string> cut;
};

TEST_F(MenuTexts, NoEntryOfAMenuOrADropDownIsCut) {
    // A menu of a program that is not in front, as none under test is, closes at once when it took
    // more than 10 ms to come up.
    if (!timedBuild)
        GTEST_SKIP() << "a sanitizer build opens the menus too slowly for them to stay";
    for (const char* skin : {"---", userSkinName})
        for (const float scale : {1.0f, 2.0f}) {
            SCOPED_TRACE(std::string(skin) + " at " + std::to_string(scale));
            open(skin, scale);
            for (int id = 0; id < numPages; ++id) {
                front().showPage(PageId(id));
                pumpMessages(20);
                checkDropdowns(juce::String(std::string(pageNameOf(PageId(id)))));
            }
            auto& routing = front().getPage(PageId::routing).getComponent();
            front().showPage(PageId::routing);
            pumpMessages(20);
            auto& canvas = *findIn<GUI_RoutingMatrix>(routing);
            auto& layer =
                dynamic_cast<GUI_RoutingLayerItem&>(*canvas.getCard({Routing::CardKind::layer, 0}));
            auto& oscillator = dynamic_cast<GUI_RoutingOSCItem&>(
                *canvas.getCard({Routing::CardKind::oscillator, 0}));
            auto& header = dynamic_cast<GUI_Header&>(front().getHeader());
            auto& addEffect = findIn<GUI_RoutingInspectorFrame>(routing)->getAddEffectButton();
            struct ContextMenu {
                const char* what;
                juce::Component& target;
                std::function<void()> show;
                std::function<juce::PopupMenu()> items; ///< for its sub-menus
            };
            const ContextMenu menus[] = {
                {"layer card", layer, [&] { layer.showMenu(); }, [&] { return layer.makeMenu(); }},
                {"oscillator card", oscillator, [&] { rightClick(oscillator); },
                 [&] { return oscillator.makeMenu(); }},
                {"preset menu", header, [&] { header.showPresetMenu(); }, {}},
                {"user menu", header, [&] { header.avatar.showMenu(); }, {}},
                {"MIDI-learn menu",
                 header,
                 [&] {
                     showMidiLearnMenu(header.output, &engine(),
                                       &engine().instanceRecords().midiLearn.output);
                 },
                 {}},
                {"add effect", addEffect, [&] { addEffect.triggerClick(); },
                 [&] {
                     return OSHelpers::FX::buildAddEffectMenu(*editor, Routing::mainGroup, -1);
                 }},
            };
            for (const auto& [what, target, show, items] : menus) {
                show();
                checkShownMenu(what, items ? items() : juce::PopupMenu(), target);
            }
            for (const auto& each : cut)
                ADD_FAILURE() << each;
            cut.clear();
        }
}

} // namespace
} // namespace Kivo::test
