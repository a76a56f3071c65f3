/*
 * Ties the rows of a layer's route matrix to the layer's modSlots. An edit reaches the slot
 * through the row bindings, whose watches call rebuildRoutes(): the engine's routes change at
 * once, the editor's targets follow in one later asynchronous update. moveRow() reorders the slots
 * themselves and holds the rebuilds back until every moved row shows its new slot.
 * updateLiveValues() goes the other way and brings the engine's route outputs back to the depth
 * knobs.
 */
#include "ui/pages/layers/sections/GUI_ModMatrix.h"

#include "engine/OS.h"
#include "modulation/DestLists.h"
#include "modulation/DestMenus.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/modulation/Front_ModulationManager.h"
#include "ui/pages/layers/sections/LayerRows.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"

namespace {

constexpr int scrollBarThickness = 4;

/// The layer's destination ids, as every slot of every layer stores them, with their texts.
struct DestinationTexts {
    Kivo::GUI_DropdownMenu::TextMap toDisplay, fromDisplay;
};

const DestinationTexts& destinationTexts(const OS_PRESET& preset) {
    // Built once, from the preset of the first caller and with layer 0; later calls ignore their
    // argument. The static also keeps the two maps at a fixed address, which the rows rely on
    // because they are given pointers to them.
    static const DestinationTexts shared = [&] {
        DestinationTexts texts;
        for (const auto& [text, id] : Kivo::getLayerModDestList(preset, 0, {.includeFm = true})) {
            // Ids are looked up in lower case, so a lookup in toDisplay has to lower its key as
            // well; the texts in fromDisplay keep their case.
            texts.toDisplay[id.toLowerCase()] = text;
            texts.fromDisplay[text] = id;
        }
        return texts;
    }();
    return shared;
}

} // namespace

GUI_LayerItem::GUI_ModMatrix::GUI_ModMatrix(int layer, EditorContext& owner)
    : GUI_ComponentGroup(owner, 0, "Layer Matrix", false, layer), editor(owner),
      rowBindings(owner, Kivo::BindingSet::Commit::own) {
    getHeader().setVisible(true);
    addAndMakeVisible(card);
    card.setName("card");
    addAndMakeVisible(viewport);
    viewport.setScrollBarThickness(scrollBarThickness);
    viewport.setScrollBarsShown(true, false);
    // The viewport does not own the list, which is a member here; the destructor takes it out
    // again.
    viewport.setViewedComponent(&list, false);
    list.onMoveFinished = [this](int from, int to) { moveRow(from, to); };
    for (int row = 0; row < numRows; ++row)
        bindRow(row);
    // The rows lie in no page: they grey as a whole while the layer is not in use.
    auto& enabled = editor.image().layers[size_t(layer)].properties.enabled;
    watch(Kivo::BoundField(enabled), [this, &enabled] { viewport.setEnabled(enabled != 0); }, true);
    refreshControls();
}

GUI_LayerItem::GUI_ModMatrix::~GUI_ModMatrix() {
    // First of all, so that no update already posted can reach a matrix that is being taken apart.
    cancelPendingUpdate();
    rowBindings.clear();
    unbindControls();
    // The list is declared after the viewport and therefore destroyed before it, so it must not
    // still be the viewed component then.
    viewport.setViewedComponent(nullptr, false);
}

void GUI_LayerItem::GUI_ModMatrix::bindRow(int row) {
    auto& entry = getRow(row);
    auto& slot = editor.image().layers[size_t(getLayerIndex())].modSlots[size_t(row)];
    entry.setRowName("entry" + juce::String(row + 1));
    entry.shaper.fillShapes();
    const auto& texts = destinationTexts(editor.image());
    entry.dst.setSharedMappings(&texts.toDisplay, &texts.fromDisplay);
    entry.src.addItems(layerSourceMenu);

    // The amount appears twice: the number box and the knob edit the same field.
    const std::pair<juce::Component*, Kivo::BoundField> rows[] = {
        {&entry.enabled, Kivo::BoundField::onOff(slot.enabled)},
        {&entry.src, Kivo::BoundField(slot.source)},
        {&entry.shaper, Kivo::BoundField(slot.curve)},
        {&entry.bipolar, Kivo::BoundField::onOff(slot.bipolar)},
        {&entry.depthNumber, Kivo::BoundField(slot.amount)},
        {&entry.depth, Kivo::BoundField(slot.amount)},
        {&entry.dst, Kivo::BoundField(slot.destination)},
    };
    for (const auto& [control, field] : rows)
        rowBindings.bind(*control, field);
    entry.enabled.setClickingTogglesState(true);

    // Each edit rebuilds the routes; a load or an undo rebuilds them by itself.
    rowBindings.watch({Kivo::BoundField(slot.source), Kivo::BoundField(slot.destination),
                       Kivo::BoundField(slot.amount), Kivo::BoundField(slot.curve),
                       Kivo::BoundField::onOff(slot.bipolar),
                       Kivo::BoundField::onOff(slot.enabled)},
                      [this] { rebuildRoutes(); });
    rowBindings.watch(Kivo::BoundField::onOff(slot.enabled), [this] { refreshControls(); }, true);

    // The menu is built anew at each opening, because it depends on the current preset and on this
    // layer. It is emptied without a notification, so that clearing does not count as a choice,
    // and the box is then mapped again to show its destination.
    entry.dst.onShowPopup = [this, row] {
        auto& menu = getRow(row).dst;
        menu.clear(juce::dontSendNotification);
        menu.addItems("--- | - | " + Kivo::buildLayerModDestMenu(editor.image(), getLayerIndex(),
                                                                 {.includeFm = true}));
        editor.getDirectMemory().mapToDisplay(menu);
    };
    // The rows lie in a scrolling viewport: a wheel turn meant to scroll must not change the value
    // under the pointer.
    for (auto* box :
         {static_cast<juce::ComboBox*>(&entry.src), static_cast<juce::ComboBox*>(&entry.shaper),
          static_cast<juce::ComboBox*>(&entry.dst)})
        box->setScrollWheelEnabled(false);
    entry.depth.setScrollWheelEnabled(false);
    entry.depthNumber.setScrollWheelEnabled(false);
}

void GUI_LayerItem::GUI_ModMatrix::rebuildRoutes() {
    // Refreshing the fields of a moved row can set off its watches; moveRow() does one rebuild
    // itself at the end.
    if (moving)
        return;
    editor.getOS().rebuildLayerModMatrix(getLayerIndex());
    // The targets' rings and the footer's sources follow once, after many fields changed.
    triggerAsyncUpdate();
}

void GUI_LayerItem::GUI_ModMatrix::handleAsyncUpdate() {
    auto* manager =
        dynamic_cast<Front_ModulationManager*>(Kivo::GUI_ModulationMapping::find(*this));
    // No manager is found while the matrix is outside a component that provides one; there are
    // then no targets to update.
    if (manager == nullptr)
        return;
    manager->updateTargets();
    if (manager->onModulationAssigned)
        manager->onModulationAssigned();
}

void GUI_LayerItem::GUI_ModMatrix::refreshControls() {
    GUI_ComponentGroup::refreshControls();
    // Must come before the loop, which reads the switches' toggle states to dim the rows.
    rowBindings.refreshControls();
    viewport.setEnabled(editor.image().layers[size_t(getLayerIndex())].properties.enabled != 0);
    for (int row = 0; row < numRows; ++row) {
        auto& entry = getRow(row);
        const bool on = entry.enabled.getToggleState();
        entry.wrapper.setAlpha(on ? 1.0f : switchedOffAlpha);
        if (!on)
            entry.depth.setModulatedValue(0.0f);
    }
}

void GUI_LayerItem::GUI_ModMatrix::moveRow(int from, int to) {
    auto& slots = editor.image().layers[size_t(getLayerIndex())].modSlots;
    // moveSlot() has the same guard, but without this one an idle drag would still rebuild the
    // routes and ask for an undo step.
    if (from == to || from < 0 || to < 0 || from >= numRows || to >= numRows)
        return;
    // Moving 1 to 3 turns the slots A B C D into A C D B. The slot type is spelled out because it
    // can not be deduced from the container for a span parameter.
    moveSlot<std::ranges::range_value_t<decltype(slots)>>(slots, from, to);
    list.commitOrder();
    // One rebuild after all the rows show their slots again.
    moving = true;
    auto& binder = editor.getDirectMemory();
    // Slots outside this range kept their place: a move from 4 to 1 refreshes rows 1 to 4. The
    // binder is asked by field address, for texts that of their first character.
    for (int row = std::min(from, to); row <= std::max(from, to); ++row) {
        auto& slot = slots[size_t(row)];
        for (const void* field :
             {static_cast<const void*>(&slot.enabled),
              static_cast<const void*>(slot.source.chars.data()),
              static_cast<const void*>(&slot.curve), static_cast<const void*>(&slot.bipolar),
              static_cast<const void*>(&slot.amount),
              static_cast<const void*>(slot.destination.chars.data())})
            binder.refresh(field);
    }
    moving = false;
    // After `moving` is cleared, or it would return without doing anything.
    rebuildRoutes();
    refreshControls();
    editor.requestUndoSnapshot(false);
}

void GUI_LayerItem::GUI_ModMatrix::updateLiveValues() {
    auto& engine = editor.getOS();
    if (!isShowing() || editor.limitsAnimations())
        return;
    const auto& slots = engine.image().layers[size_t(getLayerIndex())].modSlots;
    const bool sounding = engine.getLiveModulation().findDisplayVoice(getLayerIndex()).has_value();
    // Routes are numbered by active slots, not by rows: with rows 0, 2 and 5 active, row 5 reads
    // route 2. The count therefore advances even when no voice sounds, and inactive rows show 0.
    int route = 0;
    for (int row = 0; row < numRows; ++row) {
        const auto& slot = slots[size_t(row)];
        float value = 0.0f;
        if (slot.isActive()) {
            if (sounding)
                value = engine.getLayerRouteOutput(getLayerIndex(), route);
            ++route;
        }
        getRow(row).depth.setModulatedValue(value);
    }
}
