/*
 * Edits go from a row's control through its binding into the slot; watches on the slot's fields
 * then update what depends on them: the destination index that the audio thread reads, the meters
 * and, through one async update, the modulation manager's targets. A renamed layer or effect group
 * makes the destination maps stale, and they are rebuilt at once only while the matrix is showing.
 * Row i shows slot i, so a finished drag moves the records under the lock, puts the rows back in
 * order and re-reads their fields.
 */
#include "ui/pages/modulation/GlobalMatrix.h"

#include "framework/Mora.h"
#include "model/preset/Queries.h"
#include "model/tables/DisplayNames.h"
#include "modulation/DestLists.h"
#include "modulation/DestMenus.h"
#include "modulation/SourceMenu.h"
#include "modulation/Sources.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/modulation/Front_ModulationManager.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"

#include <cstring>

namespace {

/// "f3:Drums" stands for the follower of effect group 3: 1..16, or 0 for none.
int followerGroupOf(const juce::String& token) {
    if (!token.startsWithChar('f'))
        return 0;
    const int colon = token.indexOfChar(':');
    // Without a colon the index is -1, and "f:" has no number; both end here.
    if (colon < 2)
        return 0;
    const auto number = token.substring(1, colon);
    // The text must be digits throughout, as getIntValue would read "3a" as 3.
    if (!number.containsOnly("0123456789"))
        return 0;
    const int group = number.getIntValue();
    // The caller indexes the effect groups with this number less one, so anything out of range
    // becomes 0.
    return group >= 1 && group <= Kivo::numFxGroups - 1 ? group : 0;
}

// Wraps the items as a nested menu: "osc1" with "a|b" gives "osc1|{|a|b|}|". The closing bar lets
// results be joined end to end.
juce::String subMenu(const juce::String& name, const juce::String& items) {
    return name + "|{|" + items + "}|";
}

} // namespace

GUI_mod_Matrix::GUI_mod_Matrix(EditorContext& context)
    : GUI_mod_Group("modmatrix-group"), editor(context),
      title("Mod Matrix", "Mod Matrix", Kivo::Colour::text, Kivo::FontStyle::card,
            juce::Justification::centredLeft),
      bindings(context) {
    setTitle("Mod Matrix");
    addAndMakeVisible(title);
    addAndMakeVisible(list);
    list.onMoveFinished = [this](int from, int to) { moveRow(from, to); };
    for (int row = 0; row < numRows; ++row)
        bindRow(row);

    // Names appear in the destination texts.
    auto& preset = editor.image();
    for (auto& layer : preset.layers)
        bindings.watch(Kivo::BoundField(layer.properties.name), [this] {
            // The mark is set first: a hidden matrix keeps it for later, while a visible one
            // clears it again in the rebuild.
            markDestinationMapsStale();
            if (isShowing())
                rebuildDestinationMaps();
        });
    for (auto& group : preset.fxGroups)
        bindings.watch(Kivo::BoundField(group.properties.name), [this] {
            markDestinationMapsStale();
            if (isShowing())
                rebuildDestinationMaps();
        });
    // The macros' names appear in the source menus.
    for (auto& macro : preset.macros)
        bindings.watch(Kivo::BoundField(macro.name), [this] { refresh(); });
}

GUI_mod_Matrix::~GUI_mod_Matrix() = default;

void GUI_mod_Matrix::bindRow(int row) {
    auto& entry = *list.getEntry(row);
    auto& slot = editor.image().modSlots[size_t(row)];
    entry.setRowName("entry" + juce::String(row + 1));
    // All rows read the same two maps, so filling them once serves every destination menu.
    entry.dst.setSharedMappings(&idToDisplay, &displayToId);

    bindings.bind(entry.enabled, Kivo::BoundField::onOff(slot.enabled));
    bindings.bind(entry.src, Kivo::BoundField(slot.source));
    bindings.bind(entry.shaper, Kivo::BoundField(slot.curve));
    bindings.bind(entry.bipolar, Kivo::BoundField::onOff(slot.bipolar));
    // The number and the depth control share one field, so the single watch on the amount below
    // covers both.
    bindings.bind(entry.depthNumber, Kivo::BoundField(slot.amount));
    bindings.bind(entry.depth, Kivo::BoundField(slot.amount));
    bindings.bind(entry.dst, Kivo::BoundField(slot.destination));

    entry.src.onShowPopup = [this, row] {
        rebuildSourceMenu(row, Kivo::buildModSourceMenu(editor.image()));
        editor.getDirectMemory().mapToDisplay(list.getEntry(row)->src);
    };
    entry.dst.onShowPopup = [this, row] {
        auto& menu = list.getEntry(row)->dst;
        // The maps have to be fresh before the menu is shown, since it translates between ids and
        // texts through them.
        if (mapsStale)
            rebuildDestinationMaps();
        rebuildDestinationMenu(menu);
        editor.getDirectMemory().mapToDisplay(menu);
    };

    bindings.watch(Kivo::BoundField::onOff(slot.enabled), [this] {
        // refreshRows sets this flag while it re-reads the fields, and does the same work once at
        // its end. Without the check, every refreshed row would rebuild all the source menus.
        if (busy)
            return;
        refresh();
        sourcesChanged();
    });
    bindings.watch(Kivo::BoundField(slot.source), [this] { sourcesChanged(); });
    bindings.watch(Kivo::BoundField(slot.amount), [this, row] {
        // The meter drops at once; the engine's own value follows at its next tick.
        if (editor.image().modSlots[size_t(row)].amount == 0)
            list.getEntry(row)->depth.setModulatedValue(0.0f);
        sourcesChanged();
    });
    bindings.watch(Kivo::BoundField(slot.destination), [this, row] { destinationChanged(row); });
}

void GUI_mod_Matrix::destinationChanged(int row) {
    auto& slot = editor.image().modSlots[size_t(row)];
    const auto id = slot.destination.view();
    // An id that names nothing gives noDest without a lookup, and one that the lookup does not
    // find gives 0. All this happens before the lock is taken, so the lock covers a single store.
    const int index = Kivo::namesNothing(id) ? Kivo::noDest : Kivo::lookUpModDest(id).value_or(0);
    {
        // The audio thread reads the index at every control tick.
        const Kivo::Mora::ShortLock held(*editor.getEngine());
        slot.destinationIndex = uint16_t(index);
    }
    // Stale maps need no addition here, because the next rebuild adds the slots' own ids itself.
    if (index == Kivo::noDest && !Kivo::namesNothing(id) && !mapsStale)
        showUnknownAsStored(row);
    sourcesChanged();
}

void GUI_mod_Matrix::showUnknownAsStored(int row) {
    // An id that the catalogue lacks modulates nothing, and reads as the preset stores it.
    const auto id = editor.image().modSlots[size_t(row)].destination.toString();
    // The keys are in lower case, as in the rebuild. An entry that exists already is left alone,
    // and then the control needs no new text.
    if (idToDisplay.emplace(id.toLowerCase(), id).second)
        editor.getDirectMemory().mapToDisplay(list.getEntry(row)->dst);
}

void GUI_mod_Matrix::sourcesChanged() {
    // Many fields change at once after a load or a move; one update serves them all.
    triggerAsyncUpdate();
}

void GUI_mod_Matrix::handleAsyncUpdate() {
    // The manager is looked up afresh at each update; while there is none, the update does
    // nothing.
    auto* manager =
        dynamic_cast<Front_ModulationManager*>(Kivo::GUI_ModulationMapping::find(*this));
    if (manager == nullptr)
        return;
    manager->updateTargets();
    // The footer marks the macros in use.
    if (manager->onModulationAssigned)
        manager->onModulationAssigned();
}

void GUI_mod_Matrix::rebuildDestinationMaps() {
    mapsStale = false;
    displayToId.clear();
    idToDisplay.clear();
    const auto& preset = editor.image();
    // Fills both directions: the text leads to the id as it is spelled, and the id in lower case
    // leads to the text, so that case does not matter in the lookup. If a text or id comes twice,
    // the later list wins.
    const auto take = [this](const Kivo::ModDestList& list) {
        for (const auto& [text, id] : list) {
            displayToId[text] = id;
            idToDisplay[id.toLowerCase()] = text;
        }
    };
    take(Kivo::getGlobalModDestList());
    take(Kivo::getArpTgModDestList());
    for (int osc = 0; osc < Kivo::numOscillators; ++osc)
        take(Kivo::getOscModDestList(osc));
    for (int layer = 0; layer < Kivo::numLayers; ++layer)
        take(Kivo::getLayerModDestList(preset, layer, {.includeFm = false, .withPrefix = true}));
    for (int group = 0; group < Kivo::numFxGroups; ++group)
        take(Kivo::getFxGroupModDestList(preset, group, {.includeLfos = true, .withPrefix = true}));

    // A stored id that none of the lists supplied becomes its own display text. For the others
    // emplace changes nothing, so the catalogue's text stays.
    for (int row = 0; row < numRows; ++row)
        if (const auto& slot = preset.modSlots[size_t(row)]; !Kivo::namesNothing(slot.destination))
            idToDisplay.emplace(slot.destination.toString().toLowerCase(),
                                slot.destination.toString());
    // The controls still show texts from the old maps, so every row is shown again.
    auto& binder = editor.getDirectMemory();
    for (int row = 0; row < numRows; ++row)
        binder.mapToDisplay(list.getEntry(row)->dst);
}

void GUI_mod_Matrix::rebuildSourceMenu(int row, const juce::String& menuText) {
    auto& menu = list.getEntry(row)->src;
    // Clearing the menu loses the selection, so it is kept here and set again at the end. Both
    // steps send no notification, as that would count as an edit and lead to a commit.
    const int selected = menu.getSelectedId();
    menu.clear(juce::dontSendNotification);
    auto& root = *menu.getRootMenu();
    const auto& preset = editor.image();
    const auto items = Kivo::modSourceItems();
    // Token n of the text belongs to entry n of the catalogue. Separators, column breaks and empty
    // tokens take up a position too, so none may be dropped before the loop.
    const auto tokens = juce::StringArray::fromTokens(menuText, "|", "");
    // Only the catalogue's positions carry a source; anything beyond is no item.
    for (int position = 0; position < tokens.size() && position < int(items.size()); ++position) {
        const auto token = tokens[position].trim();
        if (token == "-")
            root.addSeparator();
        else if (token == "^")
            root.addColumnBreak();
        else if (items[size_t(position)].number >= 0) {
            // A follower is greyed out while its effect group is off: "f3:Drums" looks at
            // fxGroups[2]. Other sources stay enabled.
            const int group = followerGroupOf(token);
            const bool enabled =
                group == 0 || preset.fxGroups[size_t(group - 1)].properties.enabled != 0;
            // Source numbers start at 0, but a combo box uses the id 0 for no selection, so each
            // id is the number plus one.
            root.addItem(items[size_t(position)].number + 1, token, enabled);
        }
    }
    menu.setSelectedId(selected, juce::dontSendNotification);
}

juce::String GUI_mod_Matrix::buildDestinationMenuText() const {
    const auto& preset = editor.image();
    juce::String text = "---|" + subMenu("front", Kivo::buildGlobalModDestMenu(preset));

    juce::String oscillators;
    for (const int osc : OSHelpers::OSC::getUsedOscillators(preset))
        oscillators +=
            subMenu("osc" + juce::String(osc + 1), Kivo::buildOscModDestMenu(preset, osc));
    text += subMenu("oscillators", oscillators);

    juce::String layers;
    // Layers that are switched off get no submenu, though rebuildDestinationMaps takes their lists
    // too, so a slot that points to one can still show its text.
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        const auto& record = preset.layers[size_t(layer)];
        if (record.properties.enabled == 0)
            continue;
        layers +=
            subMenu("l" + juce::String(layer + 1) + ":" + Kivo::nameForMenu(record.properties.name),
                    Kivo::buildLayerModDestMenu(preset, layer, {.withPrefix = true}));
    }
    text += subMenu("layers", layers);

    juce::String groups;
    // The loop stops before the main group, which gets its own submenu below without a check of
    // its switch.
    for (int group = 0; group < Kivo::mainFxGroup; ++group) {
        const auto& record = preset.fxGroups[size_t(group)];
        if (record.properties.enabled == 0)
            continue;
        const auto menu =
            Kivo::buildFxGroupModDestMenu(preset, group, {.includeLfos = true, .withPrefix = true});
        // A group without destinations is left out, and so is the whole "fx" submenu when no group
        // adds to it. The oscillator and layer submenus are added even when empty.
        if (menu.isNotEmpty())
            groups += subMenu("fx" + juce::String(group + 1) + ":" +
                                  Kivo::nameForMenu(record.properties.name),
                              menu);
    }
    if (groups.isNotEmpty())
        text += subMenu("fx", groups);
    if (const auto main = Kivo::buildFxGroupModDestMenu(preset, Kivo::mainFxGroup,
                                                        {.includeLfos = true, .withPrefix = true});
        main.isNotEmpty())
        text += subMenu("main", main);
    if (const auto arpTg = Kivo::buildArpTgModDestMenu(preset); arpTg.isNotEmpty())
        text += subMenu("arp / tg", arpTg);
    return text;
}

void GUI_mod_Matrix::rebuildDestinationMenu(Kivo::GUI_DropdownMenu& menu) {
    // A notification here would be taken as an edit of the slot.
    menu.clear(juce::dontSendNotification);
    menu.addItems(buildDestinationMenuText());
}

void GUI_mod_Matrix::refresh() {
    // The text is the same for every row, so it is built once.
    const auto menuText = Kivo::buildModSourceMenu(editor.image());
    auto& binder = editor.getDirectMemory();
    for (int row = 0; row < numRows; ++row) {
        auto& entry = *list.getEntry(row);
        rebuildSourceMenu(row, menuText);
        binder.mapToDisplay(entry.src);
        // This reads the switch and not the slot, so the control must have been refreshed before;
        // refreshRows keeps to that order.
        const bool on = entry.enabled.getToggleState();
        entry.wrapper.setAlpha(on ? 1.0f : switchedOffAlpha);
        if (!on)
            entry.depth.setModulatedValue(0.0f);
    }
}

void GUI_mod_Matrix::refreshRows(int first, int last) {
    // The former value is put back at the end, so a nested call does not clear the flag of the
    // outer one.
    const bool wasBusy = std::exchange(busy, true);
    auto& binder = editor.getDirectMemory();
    auto& slots = editor.image().modSlots;
    // The range is cut to the existing rows; if first lies after last, no field is re-read.
    for (int row = std::max(first, 0); row <= std::min(last, numRows - 1); ++row) {
        auto& slot = slots[size_t(row)];
        // The binder is given each field by its address; for the destination that is the address
        // of its characters.
        for (const void* field :
             {static_cast<const void*>(&slot.enabled), static_cast<const void*>(&slot.source),
              static_cast<const void*>(&slot.curve), static_cast<const void*>(&slot.bipolar),
              static_cast<const void*>(&slot.amount),
              static_cast<const void*>(slot.destination.chars.data())})
            binder.refresh(field);
    }
    busy = wasBusy;
    sourcesChanged();
    refresh();
}

void GUI_mod_Matrix::moveRow(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= numRows || to >= numRows)
        return;
    auto& slots = editor.image().modSlots;
    {
        // The audio thread reads these records at every control tick; it never sees half a move.
        const Kivo::Mora::ShortLock held(*editor.getEngine());
        // One record is held aside while those between move up or down by one place. From 1 to 3,
        // slot 2 goes to 1 and slot 3 to 2, then the held record goes to 3. From 3 to 1 the loop
        // runs downwards. Either way each record is copied before it is overwritten.
        const MODMATRIX_SLOT moved = slots[size_t(from)];
        if (from < to)
            for (int slot = from; slot < to; ++slot)
                slots[size_t(slot)] = slots[size_t(slot + 1)];
        else
            for (int slot = from; slot > to; --slot)
                slots[size_t(slot)] = slots[size_t(slot - 1)];
        slots[size_t(to)] = moved;
    }
    // Row i shows slot i again.
    list.commitOrder();
    // Only the slots between the two places, both included, hold another record now.
    refreshRows(std::min(from, to), std::max(from, to));
    editor.commit();
    editor.requestUndoSnapshot(false);
}

void GUI_mod_Matrix::skinChanged() {
    GUI_mod_Group::skinChanged();
    // The label keeps its own copy of the colour, so it has to be set again after each change of
    // skin.
    title.setColour(Kivo::Colour::text, findColour(Kivo::Colour::text, true));
}
