// No text of a menu or a drop-down list is cut: every drop-down of every page shows each of its
// entries whole in its own box, clear of its arrow, and in its open list, and so does every entry
// of the context menus, in the built-in skin and a user skin, at 100 % and 200 %. Every list and
// menu opens whole inside the editor, border and all.

#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "engine/OS.h"
#include "engine/edits/OscillatorEdits.h"
#include "framework/caches/NameCaches.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/InsertTypes.h"
#include "samples/bank/ImpulseFile.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/menus/AddEffectMenu.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/pages/header/GUI_Header.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/pages/routing/RoutingCards.h"
#include "ui/parts/inspector/GUI_RoutingInspector.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/menus/GUI_FilteredDropdownMenu.h"
#include "ui/widgets/midi/MidiLearnMenu.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Kivo::test {
namespace {

constexpr char userSkinName[] = "Sea";
constexpr char userSkin[] = R"json({
  "colors": { "accent": "hsl(190, 80, 55)", "text": "#dde6f0" }
})json";

/// Pixels of blank, at the least, between a drop-down's text and its arrow.
constexpr float arrowGap = 2.0f;

float widthOf(const juce::Font& font, const juce::String& text) {
    return juce::GlyphArrangement::getStringWidth(font, text);
}

/// Where a text of that width ends in the label's text area, as the label places it.
float textRight(const juce::Label& label, juce::Rectangle<int> area, float width) {
    const auto placement = label.getJustificationType();
    if (placement.testFlags(juce::Justification::right))
        return float(area.getRight());
    if (placement.testFlags(juce::Justification::horizontallyCentred))
        return float(area.getCentreX()) + 0.5f * std::min(width, float(area.getWidth()));
    return float(area.getX()) + std::min(width, float(area.getWidth()));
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
        // Impulses, so that their list has entries to show.
        const auto impulses = Paths::folder(Paths::InLibrary::impulses);
        impulses.createDirectory();
        for (const char* name : {"Hall", "Plate"}) {
            ImpulseSamples samples;
            samples.left.assign(500, int16_t{0});
            samples.left[0] = 16000;
            samples.right = samples.left;
            EXPECT_TRUE(
                writeFileSafely(impulses.getChildFile(juce::String(name) + impulseExtension),
                                encodeImpulse(samples, name)));
        }
        auto cache = ImpulseNameCache::getInstance();
        cache->addFolder(impulses);
        cache->scan();
    }

    /// A list or menu that shows over the editor lies whole inside it, border and all.
    void checkInsideTheEditor(const juce::String& what, juce::Component& shown) {
        const auto area = editor->getLocalArea(&shown, shown.getLocalBounds());
        if (!editor->getLocalBounds().contains(area))
            outside.push_back(
                (what + ": " + area.toString() + " in " + editor->getLocalBounds().toString())
                    .toStdString());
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
        // A busy machine may take a while to bring the menu up.
        (void)pumpUntil([] { return shownMenuWindow() != nullptr; });
        auto* window = shownMenuWindow();
        EXPECT_NE(window, nullptr) << what << " came up";
        if (window == nullptr)
            return;
        for (const auto& text : cutEntries(*window))
            cut.push_back((what + ": " + text).toStdString());
        auto* parent = window->getParentComponent();
        if (parent != nullptr)
            checkInsideTheEditor(what, *window);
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

    /// Each entry of each drop-down that shows in `root`, in its box and in its list.
    void checkDropdowns(const juce::String& page, juce::Component& root) {
        for (auto* box : findAllIn<juce::ComboBox>(root)) {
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
                auto* ours = dynamic_cast<LookAndFeel*>(&look);
                const auto arrow =
                    ours != nullptr ? ours->getComboBoxArrowArea(*box) : juce::Rectangle<float>();
                for (int i = 0; i < box->getNumItems(); ++i) {
                    const auto text = drawableText(box->getItemText(i));
                    const float width = widthOf(font, text);
                    if (width > float(area.getWidth()))
                        cut.push_back((what + " box: " + text + " (" + juce::String(width, 1) +
                                       " px in " + juce::String(area.getWidth()) + ")")
                                          .toStdString());
                    if (arrow.isEmpty())
                        continue;
                    const float gap =
                        arrow.getX() - (float(label->getX()) + textRight(*label, area, width));
                    if (gap < arrowGap)
                        cut.push_back((what + " box: " + text + " ends " + juce::String(gap, 1) +
                                       " px before the arrow")
                                          .toStdString());
                }
            }
            auto* dropdown = dynamic_cast<GUI_DropdownMenu*>(box);
            if (dropdown == nullptr)
                continue;
            const auto menu = dropdown->getMenuToShow();
            if (menu.getNumItems() == 0) // an empty list
                continue;
            dropdown->showPopup();
            if (auto* filtered = dynamic_cast<GUI_FilteredDropdownMenu*>(dropdown);
                filtered != nullptr && filtered->getPanel() != nullptr) {
                ++filteredLists;
                checkInsideTheEditor(what + " list", *filtered->getPanel());
                filtered->closePanel();
                pumpMessages(5);
                continue;
            }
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

    /// The first oscillator's panel on the layers page in each of its types.
    void checkOscillatorTypes() {
        front().showPage(PageId::layers);
        auto& layers = front().getPage(PageId::layers).getComponent();
        for (int type = 0; type < numOscillatorTypes; ++type) {
            OSHelpers::OSC::setOscillatorType(engine(), 0, type);
            editor->getDirectMemory().refreshAll();
            editor->refreshAll();
            pumpMessages(20);
            checkDropdowns("layers, oscillator type " + juce::String(type), layers);
        }
        OSHelpers::OSC::setOscillatorType(engine(), 0, 0);
        editor->getDirectMemory().refreshAll();
        editor->refreshAll();
        pumpMessages(20);
    }

    /// Every unit's panel in the routing inspector, and every insert type's page, which show
    /// only when a chain holds them.
    void checkEffectPanels() {
        using OSHelpers::FX::FXId;
        constexpr int group = 3;
        auto& routing = front().getPage(PageId::routing).getComponent();
        front().showPage(PageId::routing);
        auto& inspector = findIn<GUI_RoutingInspectorFrame>(routing)->getInspector();
        auto& record = engine().image().fxGroups[size_t(group)];
        const auto kept = record;
        record.properties.enabled = 1;
        const auto show = [&](const std::vector<FXId>& units) {
            record.chain.properties.count = 0;
            for (const auto unit : units)
                OSHelpers::FX::addToChain(record.chain, unit);
            engine().getFxGroupForDisplay(group).syncWithPreset();
            editor->refreshAll();
            inspector.showFXInspector(group);
            pumpMessages(20);
        };
        std::vector<FXId> units;
        for (int id = 0; id < OSHelpers::FX::numFXIds; ++id)
            if (std::ranges::find(OSHelpers::FX::insertIds, FXId(id)) ==
                OSHelpers::FX::insertIds.end())
                units.push_back(FXId(id));
        // A few at a time, so that a chain never holds more than the inspector builds.
        for (size_t first = 0; first < units.size(); first += 6) {
            show({units.begin() + long(first),
                  units.begin() + long(std::min(units.size(), first + 6))});
            checkDropdowns("inspector", inspector);
        }
        const auto& slots = OSHelpers::FX::insertIds;
        for (int type = 0; type < numInsertTypes; type += int(slots.size())) {
            std::vector<FXId> inserts;
            for (size_t slot = 0; slot < slots.size() && type + int(slot) < numInsertTypes;
                 ++slot) {
                record.chain.inserts[slot].properties.enabled = 1;
                record.chain.inserts[slot].properties.type = InsertType(type + int(slot));
                inserts.push_back(slots[slot]);
            }
            show(inserts);
            checkDropdowns("inspector", inspector);
        }
        record = kept;
        engine().getFxGroupForDisplay(group).syncWithPreset();
        editor->refreshAll();
        pumpMessages(20);
    }

    std::vector<std::string> cut;
    std::vector<std::string> outside;
    int filteredLists = 0;
};

TEST_F(MenuTexts, NoEntryOfAMenuOrADropDownIsCut) {
    for (const char* skin : {"---", userSkinName})
        for (const float scale : {1.0f, 2.0f}) {
            SCOPED_TRACE(std::string(skin) + " at " + std::to_string(scale));
            open(skin, scale);
            for (int id = 0; id < numPages; ++id) {
                front().showPage(PageId(id));
                pumpMessages(20);
                checkDropdowns(juce::String(std::string(pageNameOf(PageId(id)))), front());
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
            checkOscillatorTypes();
            checkEffectPanels();
            for (const auto& each : cut)
                ADD_FAILURE() << each;
            for (const auto& each : outside)
                ADD_FAILURE() << "beyond the editor: " << each;
            EXPECT_GT(filteredLists, 0) << "the impulses' list was opened";
            cut.clear();
            outside.clear();
            filteredLists = 0;
        }
}

TEST_F(MenuTexts, EveryMenuHasTheScaleOfItsWindow) {
    const auto presets = Paths::folder(Paths::InUserFolder::presets);
    presets.createDirectory();
    presets.getChildFile("SY Sketch.fxp").create();
    {
        open("---", 2.0f);
        // The window fits itself to the screen, which may take some of the zoom, or on a small
        // display bring it below 100 %: either way it is not the screen's own scale.
        constexpr float apart = 0.05f;
        ASSERT_GT(std::abs(juce::Component::getApproximateScaleFactorForComponent(&front()) - 1.0f),
                  apart)
            << "the window is zoomed";
        auto& routing = front().getPage(PageId::routing).getComponent();
        auto& canvas = *findIn<GUI_RoutingMatrix>(routing);
        auto& layer =
            dynamic_cast<GUI_RoutingLayerItem&>(*canvas.getCard({Routing::CardKind::layer, 0}));
        auto& frame = *findIn<GUI_RoutingMatrixFrame>(routing);
        auto& header = dynamic_cast<GUI_Header&>(front().getHeader());
        auto& addEffect = findIn<GUI_RoutingInspectorFrame>(routing)->getAddEffectButton();
        auto& librarian = dynamic_cast<GUI_Librarian&>(front().getMainLibrarian());
        // Shown as they are shown at the mouse: at a point on the screen, whatever the zoom.
        const struct {
            const char* what;
            PageId page;
            std::function<void()> show;
        } menus[] = {
            {"librarian result row", PageId::librarian,
             [&] {
                 auto& table = librarian.getResults();
                 ASSERT_TRUE(pumpUntil([&] { return librarian.getCatalogue().isScanned(); }));
                 pumpMessages(5);
                 const int row = table.findSelectableRow(0, 1);
                 ASSERT_GE(row, 0);
                 table.showRowMenu(row);
             }},
            {"routing canvas", PageId::routing, [&] { rightClick(frame); }},
            {"layer card", PageId::routing, [&] { layer.showMenu(); }},
            {"add effect", PageId::routing, [&] { addEffect.triggerClick(); }},
            {"preset menu", PageId::routing, [&] { header.showPresetMenu(); }},
            {"user menu", PageId::routing, [&] { header.avatar.showMenu(); }},
            {"MIDI-learn menu", PageId::routing,
             [&] {
                 showMidiLearnMenu(header.output, &engine(),
                                   &engine().instanceRecords().midiLearn.output);
             }},
        };
        for (const auto& menu : menus) {
            SCOPED_TRACE(menu.what);
            front().showPage(menu.page);
            pumpMessages(20);
            menu.show();
            (void)pumpUntil([] { return shownMenuWindow() != nullptr; });
            auto* window = shownMenuWindow();
            ASSERT_NE(window, nullptr) << "the menu came up";
            EXPECT_NEAR(juce::Component::getApproximateScaleFactorForComponent(window),
                        juce::Component::getApproximateScaleFactorForComponent(&front()), 0.01f);
            juce::PopupMenu::dismissAllActiveMenus();
            pumpMessages(5);
        }
    }
}

} // namespace
} // namespace Kivo::test
