/*
 * Sorts the group's units into menu items whose actions edit the chain only when picked. The
 * equaliser bands gather in a list of their own, whose finished menu becomes one item of the main
 * list, and each insert slot gets a sorted list of types. Whichever item is picked, its action
 * ends in add(), which changes the chain, points the editor at the new slot and requests an undo
 * snapshot.
 */
#include "ui/editor/menus/AddEffectMenu.h"

#include "engine/edits/ChainEdits.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/InsertTypes.h"
#include "model/preset/Instance.h"
#include "model/preset/Preset.h"
#include "ui/editor/EditorContext.h"

#include <algorithm>
#include <vector>

namespace OSHelpers::FX {
namespace {

/// Items that are sorted before they go into a menu.
class SortedItems {
public:
    void add(juce::PopupMenu::Item item) { items.push_back(std::move(item)); }

    // Natural order, ignoring case, puts "Band 2" before "Band 10". The items are moved out, so
    // call this once per list.
    juce::PopupMenu toMenu() {
        std::ranges::sort(items, [](const auto& a, const auto& b) {
            return a.text.compareNatural(b.text, false) < 0;
        });
        juce::PopupMenu menu;
        for (auto& item : items)
            menu.addItem(std::move(item));
        return menu;
    }

private:
    std::vector<juce::PopupMenu::Item> items;
};

juce::PopupMenu::Item makeItem(const juce::String& text, bool enabled,
                               std::function<void()> action) {
    juce::PopupMenu::Item item(text);
    item.setEnabled(enabled);
    item.setAction(std::move(action));
    return item;
}

juce::PopupMenu::Item makeSubMenu(const juce::String& text, bool enabled, juce::PopupMenu menu) {
    juce::PopupMenu::Item item(text);
    item.setEnabled(enabled);
    item.subMenu = std::make_unique<juce::PopupMenu>(std::move(menu));
    return item;
}

void add(EditorContext& editor, int group, FXId unit, int position) {
    const int at = addToChain(editor.getOS(), group, unit, position);
    // A negative result gives no slot to highlight, and no undo step is requested.
    if (at < 0)
        return;
    editor.highlightChainSlot(at);
    editor.requestUndoSnapshot(false);
}

} // namespace

juce::PopupMenu buildAddEffectMenu(EditorContext& editor, int group, int position) {
    const auto index = Kivo::fxGroupIndex(group);
    const auto& chain = editor.image().fxGroups[size_t(index)].chain;
    SortedItems main, bands;
    for (const auto unit : getAllFXIds()) {
        const auto name = getDisplayName(getSlotId(unit));
        const bool free = !isInChain(chain, unit);
        // Captures indices and the editor, not the chain reference, because the action runs after
        // this function has returned. The editor must outlive the open menu.
        const auto addUnit = [&editor, index, unit, position] {
            add(editor, index, unit, position);
        };

        if (getEqBandIndex(unit) >= 0) {
            bands.add(makeItem(name, free, addUnit));
        } else if (const int slot = getInsertIndex(unit); slot >= 0) {
            SortedItems types;
            for (const auto type : getAllInsertTypes())
                types.add(makeItem(getDisplayName(getFXName(type)), true,
                                   [&editor, index, unit, slot, type, position] {
                                       auto& record = editor.image().fxGroups[size_t(index)];
                                       // The type is stored before add() runs, so the undo
                                       // snapshot requested there comes after both changes.
                                       record.chain.inserts[size_t(slot)].properties.type = type;
                                       add(editor, index, unit, position);
                                   }));
            // A slot already in the chain has its whole sub-menu disabled, so this menu cannot
            // change the type of an insert in use.
            main.add(makeSubMenu(name, free, types.toMenu()));
        } else {
            main.add(makeItem(name, free, addUnit));
        }
    }
    // Stays enabled even when every band is in the chain; the bands inside are then disabled one
    // by one.
    main.add(makeSubMenu("EQ", true, bands.toMenu()));
    return main.toMenu();
}

void showAddEffectMenu(EditorContext& editor, juce::Component& target, int group, int position) {
    auto options = juce::PopupMenu::Options().withTargetComponent(&target);
    // Within a plug-in editor the menu opens as a child of that editor, not as a separate desktop
    // window.
    if (auto* parent = target.findParentComponentOfClass<juce::AudioProcessorEditor>())
        options = options.withParentComponent(parent);
    auto menu = buildAddEffectMenu(editor, group, position);
    // The editor's look places the menu inside the zoomed part of the editor, at its scale.
    menu.setLookAndFeel(&target.getLookAndFeel());
    menu.showMenuAsync(options);
}

} // namespace OSHelpers::FX
