/*
 * Shows the function slots of one layer as rows that can be edited and dragged into a new order.
 * Each row is bound to the slot at its own position, and every edit makes the engine rebuild the
 * layer's modulation matrix. A drag does not move the bindings: moveRow() moves the slot contents,
 * has all controls read them again, and rebuilds once at the end. The rows belong to this class,
 * while the arranger works with plain pointers to them.
 */
#include "ui/pages/layers/sections/GUI_FuncMatrix.h"

#include "engine/OS.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/pages/layers/sections/LayerRows.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"

namespace {

constexpr float expandInset = 0.1f;
constexpr int rowSpacing = 5;

} // namespace

const char* const GUI_LayerItem::GUI_FuncMatrix::functionMenu =
    "a + b |  | a - b |  | (a + b) / 2 |  | a / 2 + b |  | a / 4 + b / 2 |  | (a + b * 2) / 3 |  | "
    "a * b |  | -a * b |  | (a + b) ^ 2 | ^ | abs (a + b) |  | abs (a - b) |  | min (a, b) |  | "
    "max (a, b) |  | quant b to a |  | sin (a + b) |  | a AND b |  | a OR b |  | a XOR b |  | ";

GUI_FuncMatrixEntry::GUI_FuncMatrixEntry() {
    setFocusContainerType(FocusContainerType::focusContainer);
    enabled.setName("enabled");
    enabled.setTitle("on");
    enabled.setClickingTogglesState(true);
    // The wrapper lets clicks on its bare areas fall through to the row, while its menus and
    // buttons still receive theirs. Without this the wrapper would cover the row and catch the
    // presses that begin a drag.
    wrapper.setInterceptsMouseClicks(false, true);
    src1.setTitle("source a");
    src2.setTitle("source b");
    func.setTitle("function");
    for (auto* button : {&bipolar1, &bipolar2}) {
        button->setClickingTogglesState(true);
        button->setTitle("bipolar");
    }
    for (juce::Component* child :
         std::initializer_list<juce::Component*>{&src1, &bipolar1, &src2, &bipolar2, &func, &grip})
        wrapper.addAndMakeVisible(child);
    addAndMakeVisible(enabled);
    addAndMakeVisible(wrapper);
}

GUI_FuncMatrixEntry::~GUI_FuncMatrixEntry() = default;

void GUI_FuncMatrixEntry::setRowName(const juce::String& name) {
    setName(name);
    setTitle(name);
    setDescription(name);
}

// Decides whether a press may begin a drag. The bare row and its wrapper do; a menu inside the
// wrapper has the wrapper as its parent, not the row, and so ends at false.
bool GUI_FuncMatrixEntry::startsDrag(const juce::Component* pressed) {
    if (pressed == nullptr)
        return false;
    if (dynamic_cast<const GUI_FuncMatrixEntry*>(pressed) != nullptr)
        return true;
    if (auto* row = dynamic_cast<const GUI_FuncMatrixEntry*>(pressed->getParentComponent()))
        return pressed == &row->wrapper;
    return false;
}

GUI_LayerItem::GUI_FuncMatrix::GUI_FuncMatrix(int layer, EditorContext& owner)
    : GUI_ComponentGroup(owner, 0, "Function Matrix", false, layer),
      expand("expand", Kivo::Icons::expand, true, expandInset), editor(owner),
      rowBindings(owner, Kivo::BindingSet::Commit::own) {
    getHeader().setVisible(true);
    expand.setClickingTogglesState(false);
    expandExtra.setWantsKeyboardFocus(false);
    expandExtra.setTitle("expand");
    card.setName("card");
    arranger.setName("wrapper");
    arranger.setMode(true);
    arranger.setSpacing(rowSpacing);
    arranger.canStartDrag = [](const juce::MouseEvent& event) {
        return GUI_FuncMatrixEntry::startsDrag(event.originalComponent);
    };
    // The arranger reports the old and new positions; the data follows in moveRow().
    arranger.onMoveFinished = [this](int from, int to) { moveRow(from, to); };
    for (auto* child :
         std::initializer_list<juce::Component*>{&card, &expand, &expandExtra, &arranger})
        addAndMakeVisible(child);
    for (int row = 0; row < numRows; ++row) {
        entries[size_t(row)] = std::make_unique<GUI_FuncMatrixEntry>();
        arranger.insertRow(entries[size_t(row)].get(), row, false);
    }
    // Binding starts after all rows exist, because the watches it sets can call refreshControls(),
    // which walks the whole array.
    for (int row = 0; row < numRows; ++row)
        bindRow(row);
    auto& enabled = editor.image().layers[size_t(layer)].properties.enabled;
    watch(Kivo::BoundField(enabled), [this, &enabled] { arranger.setEnabled(enabled != 0); }, true);
    refreshControls();
}

GUI_LayerItem::GUI_FuncMatrix::~GUI_FuncMatrix() {
    // Order matters: the bindings and the arranger hold plain pointers to the rows, so both let go
    // before the rows are deleted.
    rowBindings.clear();
    arranger.clear();
    unbindControls();
    // The last row goes first.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        entry->reset();
}

// Ties a row to the slot with the same index for the life of the section. The menus are filled
// before the bind, so the stored names have items to match.
void GUI_LayerItem::GUI_FuncMatrix::bindRow(int row) {
    auto& entry = getRow(row);
    auto& slot = editor.image().layers[size_t(getLayerIndex())].functions[size_t(row)];
    entry.setRowName("entry" + juce::String(row + 1));
    entry.src1.addItems(layerSourceMenu);
    entry.src2.addItems(layerSourceMenu);
    entry.func.addItems(functionMenu);

    const std::pair<juce::Component*, Kivo::BoundField> rows[] = {
        {&entry.enabled, Kivo::BoundField::onOff(slot.enabled)},
        {&entry.src1, Kivo::BoundField(slot.sourceA)},
        {&entry.src2, Kivo::BoundField(slot.sourceB)},
        {&entry.bipolar1, Kivo::BoundField::onOff(slot.bipolarA)},
        {&entry.bipolar2, Kivo::BoundField::onOff(slot.bipolarB)},
        {&entry.func, Kivo::BoundField(slot.operation)},
    };
    for (const auto& [control, field] : rows)
        rowBindings.bind(*control, field);

    // Each edit rebuilds the functions; a load or an undo rebuilds them by itself.
    for (const auto& row : rows)
        rowBindings.watch(row.second, [this] { rebuildFunctions(); });
    // A second watch on the switch, for the dimming of the row; the one above handles the engine.
    rowBindings.watch(Kivo::BoundField::onOff(slot.enabled), [this] { refreshControls(); }, true);
    // Keeps the mouse wheel from changing a source or a function by accident while the pointer is
    // over a row.
    for (auto* box : {&entry.src1, &entry.src2, &entry.func})
        box->setScrollWheelEnabled(false);
}

void GUI_LayerItem::GUI_FuncMatrix::rebuildFunctions() {
    // During a move each refreshed field would trigger its own rebuild, six for each row; the flag
    // holds them back so that moveRow() can do a single one.
    if (!moving)
        editor.getOS().rebuildLayerModMatrix(getLayerIndex());
}

void GUI_LayerItem::GUI_FuncMatrix::refreshControls() {
    GUI_ComponentGroup::refreshControls();
    // The rows have a binding set of their own, which the base does not reach. It has to come
    // before the loop below, which reads the switches it updates.
    rowBindings.refreshControls();
    arranger.setEnabled(editor.image().layers[size_t(getLayerIndex())].properties.enabled != 0);
    for (auto& entry : entries) {
        if (entry == nullptr)
            continue;
        // The wrapper alone is dimmed, so the switch that turns the row on again keeps its full
        // strength.
        entry->wrapper.setAlpha(entry->enabled.getToggleState() ? 1.0f : switchedOffAlpha);
    }
}

void GUI_LayerItem::GUI_FuncMatrix::skinChanged() {
    GUI_ComponentGroup::skinChanged();
    Kivo::setTextEditorColourIds(expand, Kivo::Colour::text, Kivo::Colour::text,
                                 Kivo::Colour::text);
}

// A slot counts as soon as either source is set, even if the row is switched off.
bool GUI_LayerItem::GUI_FuncMatrix::isInUse() const {
    for (const auto& slot : editor.image().layers[size_t(getLayerIndex())].functions)
        if (slot.sourceA.view() != Kivo::noRouteName || slot.sourceB.view() != Kivo::noRouteName)
            return true;
    return false;
}

// Called after a drag. Positions that are equal or out of range change nothing and leave no undo
// step.
void GUI_LayerItem::GUI_FuncMatrix::moveRow(int from, int to) {
    auto& slots = editor.image().layers[size_t(getLayerIndex())].functions;
    if (from == to || from < 0 || to < 0 || from >= numRows || to >= numRows)
        return;
    moveSlot<std::ranges::range_value_t<decltype(slots)>>(slots, from, to);
    arranger.commitOrder();
    moving = true;
    auto& binder = editor.getDirectMemory();
    // Every field of every slot is refreshed, since a move also shifts the rows between the two
    // positions. The source names are identified by the address of their first character.
    for (auto& slot : slots)
        for (const void* field :
             {static_cast<const void*>(&slot.enabled),
              static_cast<const void*>(slot.sourceA.chars.data()),
              static_cast<const void*>(slot.sourceB.chars.data()),
              static_cast<const void*>(&slot.bipolarA), static_cast<const void*>(&slot.bipolarB),
              static_cast<const void*>(&slot.operation)})
            binder.refresh(field);
    // The flag has to be cleared first, or rebuildFunctions() would return without doing anything.
    moving = false;
    rebuildFunctions();
    refreshControls();
    // The whole move becomes one undo step, requested after the records have reached their final
    // order.
    editor.requestUndoSnapshot(false);
}
