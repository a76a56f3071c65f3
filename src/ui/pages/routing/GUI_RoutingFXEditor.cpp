/*
 * Shows one effect group's chain as rows and carries each gesture on them into the preset.
 * layoutSlots turns the chain's slot ids into rows, binds their switches and gives them to the
 * arranger that this class extends. The arranger then calls back through the lambdas set in the
 * constructor: a drag within the list ends in storeOrder, a drop from another list in
 * acceptEffect. Each row remembers its unit and its position in the stored chain, and these two
 * fields link the screen to the model. Work that could rebuild rows during a handler goes through
 * later.
 */
#include "ui/pages/routing/GUI_RoutingFXEditor.h"

#include "engine/OS.h"
#include "engine/edits/ChainEdits.h"
#include "model/effects/InsertTypes.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/parts/inspector/UnitColours.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/buttons/PathButton.h"

namespace {

using OSHelpers::FX::FXId;

constexpr int stripWidth = 3, gripWidth = 12, gripMargin = 3, textGap = 7, textRightRoom = 24;
constexpr float rowCorner = 1.0f, offAlpha = 0.66f;
constexpr float fontHeight = 10.0f;

// An insert unit is named after the effect type now loaded in its slot, so its text changes with
// the type. Other units, and entries that name no unit, show the chain entry itself.
juce::String rowText(const FX_CHAIN_PRESET& chain, std::optional<FXId> unit,
                     const juce::String& entry) {
    if (unit)
        if (const int slot = OSHelpers::FX::getInsertIndex(*unit); slot >= 0)
            return OSHelpers::FX::getFXName(chain.inserts[size_t(slot)].properties.type);
    return entry;
}

} // namespace

// A row ------------------------------------------------------------------------------------------

GUI_RoutingFXToggle::GUI_RoutingFXToggle() : Button({}) {
    grip.setName("grip");
    grip.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(grip);
    setClickingTogglesState(true);
}

juce::MouseCursor GUI_RoutingFXToggle::getMouseCursor() {
    // The closed hand depends only on a button being held, so the cursor has to be asked for again
    // once a drag starts; canStartDrag forces that.
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return routingCursor("cursor-hand-rock.svg");
    return juce::MouseCursor::NormalCursor;
}

void GUI_RoutingFXToggle::resized() {
    // The grip is 12 pixels wide and shrinks on rows under 18: a row of 100 has it at x 85, a row
    // of 10 gets a grip of 4 at x 3.
    const int width = std::min(std::max(getWidth() - 6, 0), gripWidth);
    grip.setBounds(getWidth() - gripMargin - width, 0, width, getHeight());
}

void GUI_RoutingFXToggle::mouseDown(const juce::MouseEvent& event) {
    // Events that arrive for another component, as they do for a listener, must not press the row.
    if (event.eventComponent == this)
        Button::mouseDown(event);
}

void GUI_RoutingFXToggle::mouseDrag(const juce::MouseEvent& event) {
    // Button::mouseDrag may set the state to down again, so the reset has to follow it. With the
    // state at normal, the release finds no pressed button and makes no click.
    Button::mouseDrag(event);
    // A row that is dragged is never switched.
    if (event.getDistanceFromDragStart() > 0)
        setState(buttonNormal);
}

void GUI_RoutingFXToggle::mouseUp(const juce::MouseEvent& event) {
    if (event.eventComponent == this)
        Button::mouseUp(event);
}

void GUI_RoutingFXToggle::colourChanged() {
    // The accent is missing until refreshSlotColours has set it; until then there is only the
    // repaint.
    if (isColourSpecified(accentColourId)) {
        const auto accent = findColour(accentColourId);
        Kivo::setTextEditorColours(*this, accent.withMultipliedAlpha(offAlpha), accent, accent);
    }
    repaint();
}

void GUI_RoutingFXToggle::paintButton(juce::Graphics& g, bool, bool) {
    const auto bounds = getLocalBounds().toFloat();
    juce::Path outline;
    outline.addRoundedRectangle(bounds, rowCorner);
    g.reduceClipRegion(outline);
    g.setColour(findColour(Kivo::Colour::containerFG, true));
    g.fillRect(bounds);
    // A row without an isOn function is drawn as off.
    const bool on = isOn && isOn();
    const float strip = std::min(bounds.getWidth(), float(stripWidth));
    g.setColour(on && isColourSpecified(accentColourId)
                    ? findColour(accentColourId)
                    : findColour(Kivo::Colour::textSecondary, true));
    g.fillRect(bounds.withWidth(strip));
    const float room = bounds.getWidth() - strip;
    // For a row of 100 the strip takes 3, which leaves room for 97 and a text width of 73: the
    // text runs from x 10 to 83 and ends before the grip at 85. Very narrow rows get a width of 0,
    // never a negative one.
    const float textWidth =
        room > float(textGap) ? std::max(0.0f, room - float(textRightRoom)) : 0.0f;
    g.setColour(findColour(Kivo::Colour::text, true).withMultipliedAlpha(on ? 1.0f : 0.55f));
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, fontHeight));
    g.drawText(getButtonText(),
               juce::Rectangle<float>(bounds.getX() + strip + float(textGap), bounds.getY(),
                                      textWidth, bounds.getHeight()),
               juce::Justification::centredLeft, true);
}

// The chain --------------------------------------------------------------------------------------

GUI_RoutingFXEditor::GUI_RoutingFXEditor(EditorContext& context, int index)
    : editor(context), group(Kivo::fxGroupIndex(index)), bindings(context),
      rowBindings(context, Kivo::BindingSet::Commit::own) {
    setName("fxEditor");
    setMouseClickGrabsKeyboardFocus(false);
    setMode(true);
    setSpacing(spacing);

    // The press may land on the row or on a direct child of it, so both the component and its
    // parent are tested. The distance must exceed the threshold: 4 pixels do not start a drag, 5
    // do.
    canStartDrag = [](const juce::MouseEvent& event) {
        auto* pressed = event.originalComponent;
        const bool onRow = dynamic_cast<GUI_RoutingFXToggle*>(pressed) != nullptr ||
                           (pressed != nullptr && dynamic_cast<GUI_RoutingFXToggle*>(
                                                      pressed->getParentComponent()) != nullptr);
        if (!onRow || event.getDistanceFromDragStart() <= dragThreshold)
            return false;
        juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
        return true;
    };
    onMove = [this](int, int) { storeOrder(); };
    // The refresh waits until the arranger has finished the move, because it may lead to rows
    // being made again.
    onMoveFinished = [this](int, int) { later([this] { editor.refreshAll(); }); };
    // The row index comes from the other list, so it is checked against that list. A row without a
    // unit, such as a repeated entry, cannot leave its chain.
    canAcceptFrom = [this](Kivo::GUI_ComponentArranger& source, int row) {
        auto* from = dynamic_cast<GUI_RoutingFXEditor*>(&source);
        if (from == nullptr || row < 0 || row >= int(from->getRows().size()))
            return false;
        const auto* toggle = dynamic_cast<GUI_RoutingFXToggle*>(from->getRows()[size_t(row)]);
        return toggle != nullptr && toggle->unit &&
               OSHelpers::FX::canMoveToGroup(editor.getOS(), from->group, *toggle->unit, group);
    };
    onDropFrom = [this](Kivo::GUI_ComponentArranger& source, int row, int position) {
        if (auto* from = dynamic_cast<GUI_RoutingFXEditor*>(&source))
            acceptEffect(*from, row, position,
                         juce::ModifierKeys::currentModifiers.isCommandDown() ||
                             juce::ModifierKeys::currentModifiers.isCtrlDown());
    };

    // A row's text depends on the insert type, so a change of type lays the rows out again. These
    // watches sit in their own set, because layoutSlots empties rowBindings each time it rebuilds.
    auto& chain = editor.image().fxGroups[size_t(group)].chain;
    for (auto& insert : chain.inserts)
        bindings.watch(Kivo::BoundField(insert.properties.type),
                       [this] { later([this] { layoutSlots(); }); });
}

GUI_RoutingFXEditor::~GUI_RoutingFXEditor() {
    // The bindings and the arranger both refer to rows that the toggles member owns. Members are
    // destroyed before the base class, so the rows must be taken out of both here.
    unbindRows();
    clear();
}

void GUI_RoutingFXEditor::later(std::function<void()> action) {
    // The weak pointer expires with the editor, so an action still queued at that time does
    // nothing. Queued actions run on the message thread, where the editor lives, so it cannot
    // vanish between the test and the call.
    juce::MessageManager::callAsync(
        [living = std::weak_ptr<bool>(alive), action = std::move(action)] {
            if (!living.expired())
                action();
        });
}

void GUI_RoutingFXEditor::unbindRows() {
    rowBindings.clear();
}

juce::String GUI_RoutingFXEditor::describeChain() {
    const auto& chain = editor.image().fxGroups[size_t(group)].chain;
    juce::String key;
    // Entries A and B with insert types 3 and 0 give "A|B|3,0,". Whether a unit is on is left out:
    // rows read that live and need no rebuild for it.
    for (int position = 0; position < chain.properties.length(); ++position)
        key << chain.properties.slotIds[size_t(position)].toString() << '|';
    for (const auto& insert : chain.inserts)
        key << int(insert.properties.type) << ',';
    return key;
}

void GUI_RoutingFXEditor::layoutSlots() {
    // The canvas lays its cards out after every edit; rows that still stand need no rebuild.
    auto key = describeChain();
    // A key is either empty or ends in one of the two separators, so it never equals the initial
    // "-" and the first call builds the rows.
    if (key == shownChain)
        return;
    shownChain = std::move(key);
    // The order matters: rows leave the arranger, then their bindings go, and only then are the
    // rows destroyed.
    clear();
    unbindRows();
    toggles.clear();
    auto& os = editor.getOS();
    auto& chain = os.image().fxGroups[size_t(group)].chain;
    for (int position = 0; position < chain.properties.length(); ++position) {
        const auto entry = chain.properties.slotIds[size_t(position)].toString();
        auto unit = OSHelpers::FX::fxIdFromName(entry.toStdString());
        // For a chain of A, B, A the third row ends up without a unit: it shows its plain entry,
        // is drawn as off and cannot be switched.
        for (const auto& earlier : toggles)
            if (unit && earlier->unit == unit)
                unit.reset(); // a unit is switched at its first place only
        auto toggle = std::make_unique<GUI_RoutingFXToggle>();
        toggle->unit = unit;
        toggle->position = position;
        toggle->setComponentID(unit ? juce::String(OSHelpers::FX::getSlotId(*unit)) : entry);
        const auto text = rowText(chain, unit, entry);
        toggle->setName(text);
        toggle->setButtonText(OSHelpers::FX::getDisplayName(text));
        toggle->setTitle(toggle->getButtonText());
        toggle->setDescription(toggle->getButtonText());
        if (unit) {
            // The pointer leads into the preset image and is read at each paint, so the image must
            // stay in place for as long as the row exists.
            auto* enabled = OSHelpers::FX::getPresetData(chain, *unit);
            toggle->isOn = [enabled] { return *enabled != 0; };
            rowBindings.bind(*toggle, Kivo::BoundField::onOff(*enabled));
            // The engine takes the unit up before the commit, and the undo snapshot comes last so
            // that it holds the finished change.
            toggle->onClick = [this, shown = *unit] {
                editor.getOS().updateFxUnit(group, shown);
                editor.commit();
                editor.requestUndoSnapshot(false);
            };
        } else {
            toggle->isOn = [] { return false; };
            toggle->setClickingTogglesState(false);
        }
        // The arranger gets a plain pointer; ownership passes to toggles on the next line.
        insertRow(toggle.get(), -1, false);
        toggles.push_back(std::move(toggle));
    }
    refreshSlotColours();
}

void GUI_RoutingFXEditor::refreshSlotColours() {
    for (auto& toggle : toggles) {
        const auto colourId = Routing::unitColourId(toggle->unit);
        // Colours come from the parents and the look, which may not be known yet. A lookup that
        // yields only the empty colour is skipped and the row keeps its accent; the hierarchy and
        // look callbacks try again.
        if (isColourSpecified(colourId) || findColour(colourId, true) != juce::Colour()) {
            toggle->setColour(GUI_RoutingFXToggle::accentColourId, findColour(colourId, true));
            toggle->repaint();
        }
    }
}

int GUI_RoutingFXEditor::contentHeightFor(int rows) {
    // Three rows need 3 * 20 + 2 * 3 + 6 = 72 pixels; an empty chain keeps just its padding, 6.
    return rows <= 0 ? 2 * padding : rows * rowHeight + (rows - 1) * spacing + 2 * padding;
}

int GUI_RoutingFXEditor::getContentHeight() const {
    return contentHeightFor(int(toggles.size()));
}

juce::Rectangle<int> GUI_RoutingFXEditor::getLayoutArea() {
    return getLocalBounds().reduced(padding);
}

std::vector<juce::Rectangle<int>> GUI_RoutingFXEditor::computeRowBounds() {
    const auto area = getLayoutArea();
    std::vector<juce::Rectangle<int>> cells;
    // Rows start at y 3, 26, 49 and so on. They keep their full height even when the area is too
    // short for them.
    for (size_t k = 0; k < getRows().size(); ++k)
        cells.emplace_back(area.getX(), area.getY() + int(k) * (rowHeight + spacing),
                           area.getWidth(), rowHeight);
    return cells;
}

void GUI_RoutingFXEditor::paint(juce::Graphics& g) {
    g.fillAll(findColour(Kivo::Colour::containerBG, true));
}

void GUI_RoutingFXEditor::storeOrder() {
    std::vector<int> order;
    std::vector<GUI_RoutingFXToggle*> rows;
    for (auto* row : getRows())
        if (auto* toggle = dynamic_cast<GUI_RoutingFXToggle*>(row)) {
            // The rows already stand in the new order, while position still holds the old place.
            // Dragging the first of three to the end gives 1, 2, 0.
            order.push_back(toggle->position);
            rows.push_back(toggle);
        }
    if (!OSHelpers::FX::reorderChain(editor.getOS(), group, order))
        return;
    // The positions must match the stored chain again, or the next drag would send a wrong order.
    // After a refused reorder they stay as they were.
    for (size_t k = 0; k < rows.size(); ++k)
        rows[k]->position = int(k);
    editor.requestUndoSnapshot(false);
}

int GUI_RoutingFXEditor::acceptEffect(GUI_RoutingFXEditor& source, int row, int position,
                                      bool copy) {
    const auto& rows = source.getRows();
    if (row < 0 || row >= int(rows.size()))
        return -1;
    const auto* toggle = dynamic_cast<GUI_RoutingFXToggle*>(rows[size_t(row)]);
    if (toggle == nullptr || !toggle->unit)
        return -1;
    // The model does the move or copy and returns the place the unit got, negative on refusal.
    // Neither list changes its rows here; only a success refreshes the bindings and takes an undo
    // snapshot.
    const int at = OSHelpers::FX::moveToGroup(editor.getOS(), source.group, *toggle->unit, group,
                                              position, copy);
    if (at >= 0) {
        editor.getDirectMemory().refreshAll();
        editor.requestUndoSnapshot(false);
    }
    return at;
}
