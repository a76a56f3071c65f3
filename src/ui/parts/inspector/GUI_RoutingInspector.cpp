/*
 * Shows the effect chain of one group as a column of panels and turns moves, removals and rack
 * loads in that column into edits of the chain. showFXInspector() clears the old panels, records
 * the new group, fills the frame's header, adds a panel for each chain entry and then brings the
 * scroll position back. The view record says what should show, while shownGroup says whose panels
 * are built; refresh() lets the two differ to force a rebuild. The scroll position has to be
 * stored before rows are deleted or the record changes, since the record decides where it is kept.
 */
#include "ui/parts/inspector/GUI_RoutingInspector.h"

#include "engine/edits/ChainEdits.h"
#include "engine/edits/PartPresets.h"
#include "engine/effects/FXGroupEffects.h"
#include "engine/services/ContentCaches.h"
#include "model/preset/Instance.h"
#include "model/preset/Preset.h"
#include "model/preset/Queries.h"
#include "services/Preferences.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/actions/SaveFlow.h"
#include "ui/editor/modulation/Front_ModulationManager.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/inspector/GUI_Group_FXInspector.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/parts/inspector/InspectedGroupView.h"
#include "ui/parts/routing/RoutingCursor.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"
#include "ui/widgets/presets/GUI_PresetListboxFrame.h"

#include <algorithm>

namespace {

using Routing::SelectionKind;

constexpr char rackHeading[] = "FX Rack Presets";
constexpr char rackExtension[] = ".lfp";
constexpr char mainTitle[] = "Main FX";
/// The names offered for a group, after its default name.
constexpr char groupNames[] =
    "|-|claps|crash|drums|fx|hihats|kick|noise|percussion|ride|snaps|snare|^|arp|bass|bells|brass|"
    "chords|flute|guitar|lead|organ|pads|piano|pluck|strings|sub-bass|synth|vocal";

} // namespace

GUI_RoutingInspector::GUI_RoutingInspector(PageId pageId, GUI_RoutingInspectorFrame& owner,
                                           EditorContext& context, InspectedGroupView* canvas)
    : page(pageId), frame(owner), editor(context), matrix(canvas) {
    setTitle("inspector");
    setDescription("inspector");
    setMouseClickGrabsKeyboardFocus(false);
    setFocusContainerType(FocusContainerType::focusContainer);
    setMode(true);
    setSpacing(spacing);

    canStartDrag = [this](const juce::MouseEvent& event) {
        const auto selection = getSelection();
        if (isOpen() && selection.kind != SelectionKind::fxGroup)
            return false;
        // Only the panel's own title strip, never one of its controls.
        auto* pressed = event.originalComponent;
        const bool onPanel = dynamic_cast<GUI_FX_Base*>(pressed) != nullptr ||
                             dynamic_cast<GUI_Group_FXInspector*>(pressed) != nullptr ||
                             (pressed != nullptr && pressed->getName() == "fxLabel");
        if (!onPanel)
            return false;
        // The press may have landed on the label, so the climb finds the panel around it and the
        // position is measured from that panel's top. A press at y = 22 can start a drag and one
        // at 23 cannot; the pointer must then have moved at least 5 pixels.
        auto* row = pressed;
        while (row != nullptr && dynamic_cast<GUI_Group_FXInspector*>(row) == nullptr)
            row = row->getParentComponent();
        if (row == nullptr)
            return false;
        const auto down = event.getEventRelativeTo(row).getMouseDownPosition();
        return down.y < titleStrip && event.getDistanceFromDragStart() > dragThreshold;
    };
    // Each move is written to the chain at once, but the rows stay as they are until the drag has
    // finished.
    onMove = [this](int, int) { storeChainOrder(); };
    onMoveFinished = [this](int, int) {
        // The rows are rebuilt once the arranger has finished with them.
        juce::MessageManager::callAsync([this, living = std::weak_ptr<bool>(alive)] {
            // The message can arrive after the inspector has been deleted. The weak pointer
            // expires with `alive`, so `editor` is not touched then.
            if (!living.expired())
                editor.refreshAll();
        });
    };
}

GUI_RoutingInspector::~GUI_RoutingInspector() {
    storeScroll();
    metering.release();
    rackBrowser.reset();
    clear();
}

// The view record ------------------------------------------------------------------------------

GUI_RoutingInspector::State GUI_RoutingInspector::state() {
    // The returned State holds references into the instance's record. A copy of it still refers to
    // the record, so assigning to its members changes what the page remembers.
    auto& instance = editor.instanceRecords();
    if (page == PageId::routing)
        return {instance.routing.showInspector, instance.routing.selectionType,
                instance.routing.selectionIndex};
    return {instance.overview.showInspector, instance.overview.selectionType,
            instance.overview.selectionIndex};
}

Routing::Selection GUI_RoutingInspector::getSelection() {
    const auto stored = state();
    return Routing::validSelection(int(stored.kind), stored.index);
}

bool GUI_RoutingInspector::isOpen() {
    return state().open != 0;
}

// On the routing page each group, oscillator and layer has its own slot, and a closed inspector
// has none. The overview keeps a single slot for whatever it shows, so moving to another group
// there carries the position over.
int16_t* GUI_RoutingInspector::scrollSlot() {
    auto& instance = editor.instanceRecords();
    const auto selection = getSelection();
    if (page != PageId::routing)
        return selection.kind == SelectionKind::nothing ? nullptr
                                                        : &instance.overview.inspectorScroll;
    if (!isOpen())
        return nullptr;
    auto& view = instance.routing;
    switch (selection.kind) {
    case SelectionKind::fxGroup:
        return &view.groupScroll[size_t(selection.index)];
    case SelectionKind::oscillator:
        return &view.oscillatorScroll[size_t(selection.index)];
    case SelectionKind::layer:
        return &view.layerScroll[size_t(selection.index)];
    case SelectionKind::nothing:
        break;
    }
    return nullptr;
}

juce::Viewport* GUI_RoutingInspector::findViewport() const {
    return findParentComponentOfClass<juce::Viewport>();
}

void GUI_RoutingInspector::storeScroll() {
    // Until its panels are built the view says nothing of where the user left the group.
    if (shownGroup < 0)
        return;
    auto* viewport = findViewport();
    // The slot has 16 bits, so the position is limited before the cast: 40000 is kept as 32767
    // instead of wrapping to a negative number.
    if (auto* slot = scrollSlot(); slot != nullptr && viewport != nullptr)
        *slot = int16_t(std::clamp(viewport->getViewPositionY(), 0, 32767));
}

// The main group counts as present without a look at its properties. An oscillator is present
// while at least one layer uses it, and an empty selection is not valid, which makes refresh()
// close the frame.
bool GUI_RoutingInspector::isInspectedValid() {
    const auto& preset = editor.image();
    const auto selection = getSelection();
    switch (selection.kind) {
    case SelectionKind::fxGroup:
        return selection.index == Routing::mainGroup ||
               preset.fxGroups[size_t(selection.index)].properties.enabled != 0;
    case SelectionKind::layer:
        return preset.layers[size_t(selection.index)].properties.enabled != 0;
    case SelectionKind::oscillator:
        return !OSHelpers::Layer::getLayersUsingOscillator(preset, selection.index).empty();
    case SelectionKind::nothing:
        break;
    }
    return false;
}

// Showing --------------------------------------------------------------------------------------

void GUI_RoutingInspector::showFXInspector(int requested) {
    // Numbers past the last group also go to the main effects: with the main group at 16, both -1
    // and 17 give 16.
    const int group =
        requested < 0 || requested > Routing::mainGroup ? Routing::mainGroup : requested;
    frame.setVisible(true);
    const auto selection = getSelection();
    // The record alone is not enough to skip the work, as it can name a group whose panels are not
    // built. refresh() sets shownGroup to -1 to get past this test.
    if (isOpen() && selection.kind == SelectionKind::fxGroup && selection.index == group &&
        shownGroup == group)
        return;
    // Comes before the record is written: it stores the old group's scroll position, and the slot
    // for that is chosen by what the record still names.
    clearInspector();

    auto stored = state();
    stored.open = 1;
    stored.kind = Kivo::InspectedKind::fxGroup;
    stored.index = int8_t(group);
    // Claims the metering flag of the group on show; clearInspector() gives the claim back before
    // another group takes its place.
    metering.claim(editor.getFxGroupForDisplay(group).meters.metering);

    auto& record = editor.image().fxGroups[size_t(group)];
    if (group == Routing::mainGroup) {
        frame.setInspectorTitleText(mainTitle);
        frame.setInspectorLock(&editor.instanceRecords().sound.mainEffectsLock);
    } else {
        frame.setInspectorLock(nullptr);
        // The suggestions start with the default name, numbered from 1: group 3 gives
        // "fxgrp4|-|claps|crash" and so on, which the frame splits at the bars.
        frame.setInspectorTitle(record.properties.name.chars.data(),
                                int(record.properties.name.chars.size()),
                                "fxgrp" + juce::String(group + 1) + groupNames);
    }
    frame.createGroupLfos(group);
    frame.setGroup(group);
    frame.setInspectorPower(&record.chain.properties.bypass);
    frame.setInspectorPresets([this](juce::Button& anchor) { showFXPresetsMenu(anchor); });

    shownGroup = group;
    for (int position = 0; position < record.chain.properties.length(); ++position)
        addFXEditor(group, position);

    editor.getDirectMemory().refresh(&stored.open);
    // Runs after the panels are added, because the viewport cannot scroll further than the height
    // of its content.
    updateSize();
    if (matrix != nullptr)
        matrix->setSelectedGroup(group);
    // The new panels' dials show the modulation that they already have.
    if (auto* manager =
            dynamic_cast<Front_ModulationManager*>(Kivo::GUI_ModulationMapping::find(*this)))
        manager->updateTargets();
    // Taken and reset in one step, so that a later rebuild does not jump to the same panel. It
    // follows updateSize(), which would otherwise put the stored position back over it.
    if (const int pending = std::exchange(pendingHighlight, -1); pending >= 0)
        highlightSlot(pending);
}

void GUI_RoutingInspector::addFXEditor(int group, int position) {
    auto& chain = editor.image().fxGroups[size_t(Kivo::fxGroupIndex(group))].chain;
    const auto entry = chain.properties.slotIds[size_t(position)].toString();
    // An entry that gives no unit still gets a panel. Row k therefore stands for chain position k,
    // which highlightSlot() relies on.
    auto unit = OSHelpers::FX::fxIdFromName(entry.toStdString());
    // A unit that the chain names twice is edited at its first place only.
    for (auto* panel : getPanels())
        if (unit && panel->getUnit() == unit)
            unit.reset();
    auto* panel = new GUI_Group_FXInspector(editor, page, unit, entry, group, position, true);
    panel->onRemove = [this, panel] { removeUnit(*panel); };
    panel->setViewportIgnoreDragFlag(true);
    insertRow(panel, -1, true);
    panel->setVisible(true);
    // Added last, so that the sizes the panel takes while it is built and inserted do not call
    // componentMovedOrResized() for it.
    panel->addComponentListener(this);
}

void GUI_RoutingInspector::componentMovedOrResized(juce::Component&, bool, bool wasResized) {
    if (!wasResized)
        return;
    // updateSize() scrolls to the stored position. Without storing the present one first, a panel
    // that grows would throw the view back to an older place.
    storeScroll();
    updateSize();
}

std::vector<GUI_Group_FXInspector*> GUI_RoutingInspector::getPanels() const {
    std::vector<GUI_Group_FXInspector*> panels;
    for (auto* row : getRows())
        if (auto* panel = dynamic_cast<GUI_Group_FXInspector*>(row))
            panels.push_back(panel);
    return panels;
}

void GUI_RoutingInspector::clearInspector() {
    // Once the rows are gone and the record says nothing, neither the position nor its slot can be
    // found, so this comes first.
    storeScroll();
    metering.release();
    rackBrowser.reset();
    clear();
    shownGroup = -1;
    auto stored = state();
    stored.open = 0;
    stored.kind = Kivo::InspectedKind::nothing;
    stored.index = -1;
    // With the record emptied there is no slot to read, so the column shrinks to its bare spacing
    // and the group's stored position stays untouched.
    updateSize();
    frame.clearHeader();
    if (matrix != nullptr)
        matrix->clearSelectedGroup();
}

void GUI_RoutingInspector::refresh() {
    if (!isInspectedValid()) {
        frame.close();
        return;
    }
    if (isOpen() && editor.getCurrentPageId() == page) {
        // The position is stored here because shownGroup becomes -1 below, which turns the
        // storeScroll() inside clearInspector() into a no-op. A column without rows is left out,
        // as its view would report the top and overwrite the kept position.
        if (!getRows().empty())
            storeScroll();
        const auto selection = getSelection();
        // Built again from the chain, whatever showed before.
        shownGroup = -1;
        if (selection.kind == SelectionKind::fxGroup)
            showFXInspector(selection.index);
    }
    updateSize();
}

void GUI_RoutingInspector::updateSize() {
    // One gap above the first row and one below each: panels of 100 and 60 pixels give 2 + 102 +
    // 62 = 166.
    int height = spacing;
    for (auto* row : getRows())
        height += row->getHeight() + spacing;
    auto* viewport = findViewport();
    const int width =
        viewport != nullptr
            ? viewport->getMaximumVisibleWidth()
            : (getParentComponent() != nullptr ? getParentWidth() : GUI_FX_Base::cardInset);
    setSize(width, height);
    // setSize() calls resized() only when the size differs. Rows that were swapped or replaced at
    // the same total height still have to be placed, hence the explicit call.
    resized();
    if (viewport == nullptr)
        return;
    if (auto* slot = scrollSlot())
        viewport->setViewPosition(0, *slot);
}

std::vector<juce::Rectangle<int>> GUI_RoutingInspector::computeRowBounds() {
    constexpr int maxHeight = 100000;
    std::vector<juce::Rectangle<int>> cells;
    int y = 0;
    // Rows are stacked from the top with a gap between them, so heights of 100 and 60 start at y =
    // 0 and y = 102. Each keeps its own width, and the running offset is capped at maxHeight.
    for (auto* row : getRows()) {
        const int width = std::max(row->getWidth(), 0);
        cells.emplace_back(0, y, width, row->getHeight());
        y = std::min(y + row->getHeight() + spacing, maxHeight);
    }
    return cells;
}

void GUI_RoutingInspector::highlightSlot(int index) {
    const auto& rows = getRows();
    auto* viewport = findViewport();
    if (index < 0 || viewport == nullptr)
        return;
    if (index >= int(rows.size())) {
        // The chain tells of a new unit before the column is built again.
        if (shownGroup >= 0 &&
            index < editor.image().fxGroups[size_t(shownGroup)].chain.properties.length())
            pendingHighlight = index;
        return;
    }
    const auto* row = rows[size_t(index)];
    const int centre = row->getY() + row->getHeight() / 2;
    // A row at y = 300 that is 100 high has its centre at 350; in a view 400 high that scrolls to
    // 150. Rows near the top would give a negative position, which becomes 0.
    viewport->setViewPosition(0, std::max(0, centre - viewport->getViewHeight() / 2));
    // Kept as where the user is, so that the next rebuild comes back to it.
    storeScroll();
}

void GUI_RoutingInspector::refreshPanels() {
    if (!isShowing())
        return;
    for (auto* panel : getPanels())
        panel->refreshDisplay();
}

void GUI_RoutingInspector::mouseDrag(const juce::MouseEvent& event) {
    // The arranger handles the event first, so that isDragging() already answers for this one.
    GUI_ComponentArranger::mouseDrag(event);
    auto* viewport = findViewport();
    if (viewport == nullptr || !isDragging())
        return;
    // autoScroll() expects the pointer in the viewport's coordinates, while the event arrives in
    // those of the component that received it.
    const auto at = event.getEventRelativeTo(viewport).getPosition();
    viewport->autoScroll(at.x, at.y, autoScrollEdge, autoScrollSpeed);
}

juce::MouseCursor GUI_RoutingInspector::getMouseCursor() {
    if (juce::ModifierKeys::currentModifiers.isMiddleButtonDown())
        return routingCursor("cursor-hand-rock.svg");
    return juce::MouseCursor::NormalCursor;
}

// Chain edits ----------------------------------------------------------------------------------

void GUI_RoutingInspector::removeUnit(GUI_Group_FXInspector& panel) {
    // Everything is read before the edit: the refresh that follows deletes the panel.
    const auto unit = panel.getUnit();
    const int group = shownGroup;
    if (!unit || group < 0)
        return;
    auto& os = editor.getOS();
    OSHelpers::FX::removeEffect(os, group, *unit);
    // Looked up by unit and not by position, since the removal has just changed the chain.
    const auto* enabled =
        OSHelpers::FX::getPresetData(editor.image().fxGroups[size_t(group)].chain, *unit);
    editor.getDirectMemory().refresh(enabled);
    editor.requestUndoSnapshot(false);
}

void GUI_RoutingInspector::storeChainOrder() {
    if (shownGroup < 0)
        return;
    // The panels are read in their new row order but still carry their old positions. With A, B, C
    // at 0, 1, 2, dragging C to the top gives {2, 0, 1}.
    std::vector<int> order;
    const auto panels = getPanels();
    for (auto* panel : panels)
        order.push_back(panel->getPosition());
    if (!OSHelpers::FX::reorderChain(editor.getOS(), shownGroup, order))
        return;
    // Renumbered to match the stored chain, or the next move of the same drag would describe its
    // order by outdated positions. When the reorder is refused, the old numbers stay.
    for (int k = 0; k < int(panels.size()); ++k)
        panels[size_t(k)]->setPosition(k);
    editor.requestUndoSnapshot(false);
}

// Rack presets ---------------------------------------------------------------------------------

void GUI_RoutingInspector::showFXPresetsMenu(juce::Button& anchor) {
    if (rackBrowser != nullptr && rackBrowser->isVisible()) {
        closeRackBrowser();
        return;
    }
    const int group = shownGroup < 0 ? Routing::mainGroup : shownGroup;
    rackBrowser = std::make_unique<Kivo::GUI_PresetListboxFrame>(
        editor.getDialogs(), *editor.getContentCaches().racks, rackHeading, rackBrowserHeight);
    rackBrowser->onClose = [this] { closeRackBrowser(); };
    rackBrowser->onSave = [this](const juce::String& name) { saveRack(name); };
    rackBrowser->onPresetChosen = [this](const juce::File& file) { loadRack(file); };
    rackBrowser->setHeading(
        editor.image().fxGroups[size_t(group)].chain.properties.rackName.toString());
    rackBrowser->showNextTo(anchor, false, false);
}

void GUI_RoutingInspector::closeRackBrowser() {
    // The browser may be the caller: it goes once the call has returned.
    juce::MessageManager::callAsync(
        [doomed = std::shared_ptr<Kivo::GUI_PresetListboxFrame>(rackBrowser.release())] {});
}

void GUI_RoutingInspector::saveRack(const juce::String& name) {
    auto& os = editor.getOS();
    const int group = shownGroup < 0 ? Routing::mainGroup : shownGroup;
    // The group and the name are captured by value, so the write uses those of the moment of
    // saving, whatever the inspector shows when it runs.
    Kivo::savePartPreset(
        editor.getDialogs(), editor.getPreferences().confirmFileOps, name, rackExtension,
        [&os, &image = editor.image(), group, name](const juce::File& file) -> Kivo::Result<> {
            // The rack carries its name; a write that fails leaves the old one.
            auto& rackName = image.fxGroups[size_t(group)].chain.properties.rackName;
            const auto before = rackName;
            rackName.assign(name);
            auto written = Kivo::parts::writeRackPreset(os, group, file);
            if (!written)
                rackName = before;
            return written;
        });
}

void GUI_RoutingInspector::loadRack(const juce::File& file) {
    const int group = shownGroup < 0 ? Routing::mainGroup : shownGroup;
    // A failed load reports its error and leaves the display alone. After a successful one the
    // bound controls read their values again and the editor is refreshed, because the units
    // themselves may differ.
    if (const auto loaded = Kivo::parts::loadRackPreset(editor.getOS(), group, file); !loaded) {
        editor.getDialogs().showLocalisedErrorDialog(loaded.error(), "button_ok");
        return;
    }
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
}
