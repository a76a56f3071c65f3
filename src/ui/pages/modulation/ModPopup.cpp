/*
 * Builds and runs the pop-up of modulation rows for one destination. `build` scans the preset
 * image for slots aimed at the destination and makes a `ModRow` for each, whose controls are bound
 * straight to that slot's fields and commit every edit. Deleting a row clears its slot, commits,
 * and queues `rowDeleted`, which builds the list again and closes the pop-up once it is empty.
 * Closing and deleting both wait for a later turn of the message loop, because they destroy the
 * component whose callback asks for them. A timer feeds the live value of each slot to its row's
 * depth slider.
 */
#include "ui/pages/modulation/ModPopup.h"

#include "engine/OS.h"
#include "modulation/DestIds.h"
#include "modulation/DestLists.h"
#include "modulation/RouteQueries.h"
#include "modulation/Sources.h"
#include "ui/dialogs/EditorCover.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/modulation/Front_ModulationManager.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/graphics/Shadows.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

// The box is drawn 20 pixels inside the component, which leaves room for its shadow; the rows
// start 8 pixels further in.
constexpr int outerMargin = 20, viewportMargin = 28, titleStrip = 22, gap = 5;
constexpr int closeSize = 18;
constexpr double depthLimit = 127.0, detentWidth = 0.15;
const juce::Colour titleColour{0xFFCCD0D6};

} // namespace

// Rows ---------------------------------------------------------------------------------------

GUI_ModPopup::ModRow::ModRow(GUI_ModPopup& owner, MODMATRIX_SLOT& slot, Getter getter)
    : popup(owner), editor(owner.editor), liveValue(std::move(getter)), globalSlot(&slot),
      bindings(owner.editor, Kivo::BindingSet::Commit::own) {
    // `setUp` comes before `bind` in both constructors: a juce slider clips its value to its
    // range, which is 0 to 10 until it is set, so a bound depth of -50 needs the range first.
    setUp();
    // A source without a known name leaves the label with the text it was built with.
    if (const auto name = Kivo::globalModSourceName(slot.source))
        label.setText(juce::String(name->data(), name->size()));
    bind(slot);
}

// In the initialiser list the argument `owner` is the pop-up, which hides the member of the same
// name; the member `owner` gets `index`, the number of the layer or effect group.
GUI_ModPopup::ModRow::ModRow(GUI_ModPopup& owner, MODMATRIX2_SLOT& slot, bool group, int index,
                             Getter getter)
    : popup(owner), editor(owner.editor), liveValue(std::move(getter)), localSlot(&slot),
      isEffectGroup(group), owner(index), bindings(owner.editor, Kivo::BindingSet::Commit::own) {
    setUp();
    label.setText(slot.source.toString());
    bind(slot);
}

void GUI_ModPopup::ModRow::setUp() {
    shape.fillShapes();
    for (auto* slider :
         {static_cast<juce::Slider*>(&depthNumber), static_cast<juce::Slider*>(&depth)})
        slider->setRange(-depthLimit, depthLimit, 1.0);
    depthNumber.setDefaultValue(0.0, detentWidth);
    depth.setDefaultValue(0.0, detentWidth);
    power.setClickingTogglesState(true);
    power.setTitle("on");
    bipolar.setClickingTogglesState(true);
    remove.setTitle("delete");
    depth.setTitle("depth");
    depthNumber.setTitle("depth");
    // The switch and the delete button stay outside the disabler, so a row that is off can still
    // be switched on or deleted. The controls added to the disabler grey together with the slot's
    // enabled field.
    addAndMakeVisible(power);
    addAndMakeVisible(remove);
    addAndMakeVisible(disabler);
    for (juce::Component* child :
         std::initializer_list<juce::Component*>{&label, &shape, &bipolar, &depthNumber, &depth})
        disabler.addAndMakeVisible(child);
    remove.onClick = [this] { deleteSlot(); };
}

template <typename Slot>
void GUI_ModPopup::ModRow::bind(Slot& slot) {
    using Kivo::BoundField;
    disabler.watch(bindings, BoundField::onOff(slot.enabled));
    bindings.bind(power, BoundField::onOff(slot.enabled));
    bindings.bind(shape, BoundField(slot.curve));
    bindings.bind(bipolar, BoundField::onOff(slot.bipolar));
    // Two controls edit the one amount field: the number and the depth slider, which also shows
    // the live value.
    bindings.bind(depthNumber, BoundField(slot.amount));
    bindings.bind(depth, BoundField(slot.amount));
    // Every edit of a row reaches the sound at once.
    for (juce::Component* control :
         std::initializer_list<juce::Component*>{&power, &shape, &bipolar, &depthNumber, &depth}) {
        // The kind of control decides which callback carries the commit. A control added to this
        // list must be a button, slider or combo box, or its edits are not committed here.
        if (auto* button = dynamic_cast<juce::Button*>(control))
            button->onClick = [this] {
                // A click only queues the commit. The row may be gone when the queue gets to it,
                // for instance after a rebuild, hence the check before `editor` is read.
                juce::MessageManager::callAsync([this, alive = SafePointer(this)] {
                    if (alive != nullptr)
                        editor.commit();
                });
            };
        else if (auto* slider = dynamic_cast<juce::Slider*>(control))
            slider->onValueChange = [this] { editor.commit(); };
        else if (auto* box = dynamic_cast<juce::ComboBox*>(control))
            box->onChange = [this] { editor.commit(); };
    }
}

GUI_ModPopup::ModRow::~ModRow() = default;

void GUI_ModPopup::ModRow::deleteSlot() {
    auto& binder = editor.getDirectMemory();
    // Exactly one of the two slot pointers is set, depending on the constructor used. The slot is
    // not removed from its array but put back to its default state, so the other slots keep their
    // indices.
    if (globalSlot != nullptr) {
        *globalSlot = MODMATRIX_SLOT{};
        // The slot was overwritten as a whole, not through its controls, so the binder is told
        // which bytes to refresh.
        binder.refreshRange(globalSlot, sizeof *globalSlot);
    } else if (localSlot != nullptr) {
        *localSlot = MODMATRIX2_SLOT{};
        binder.refreshRange(localSlot, sizeof *localSlot);
    }
    // The commit takes away what the row added.
    editor.commit();
    editor.requestUndoSnapshot(false);
    // This row goes with the rebuild, so not while its own button's click still runs.
    juce::MessageManager::callAsync([alive = SafePointer<GUI_ModPopup>(&popup)] {
        if (alive != nullptr)
            alive->rowDeleted();
    });
}

void GUI_ModPopup::ModRow::resized() {
    auto area = getLocalBounds();
    disabler.setBounds(area);
    // Takes the next strip from one end of what is left, never more than there is, so in a row
    // that is too narrow the later parts end up with no width.
    const auto cut = [&area](int pixels, bool fromLeft) {
        const int taken = std::min(pixels, area.getWidth());
        return fromLeft ? area.removeFromLeft(taken) : area.removeFromRight(taken);
    };
    // The order of the cuts is the layout. From left to right it gives switch, label, shape,
    // polarity, number, depth and delete. The fixed parts and gaps take 246 pixels, so a row 300
    // wide leaves 54 for the label.
    power.setBounds(cut(20, true));
    cut(gap, true);
    remove.setBounds(cut(20, false));
    cut(gap, false);
    depth.setBounds(cut(100, false));
    cut(gap, false);
    depthNumber.setBounds(cut(36, false));
    cut(gap, false);
    bipolar.setBounds(cut(20, false));
    cut(gap, false);
    shape.setBounds(cut(20, false));
    cut(gap, false);
    label.setBounds(area);
}

// Pop-up -------------------------------------------------------------------------------------

GUI_ModPopup::GUI_ModPopup(EditorContext& context, Front_ModulationManager& modulation, int index,
                           juce::Component& content, std::function<void()> closer)
    : editor(context), manager(modulation), destination(index), close(std::move(closer)) {
    setName("modulation sources");
    setTitle("modulation sources");
    setDescription("modulation sources");
    setFocusContainerType(FocusContainerType::focusContainer);
    setWantsKeyboardFocus(true);
    getProperties().set("enableFocusHighlighter", false);
    closeButton.setTitle("close");
    closeButton.onClick = [this] {
        // `close` deletes the pop-up and with it this button, so it must not run inside the
        // button's own click.
        juce::MessageManager::callAsync([alive = SafePointer(this)] {
            if (alive != nullptr && alive->close)
                alive->close();
        });
    };
    addAndMakeVisible(closeButton);
    addAndMakeVisible(viewport);
    viewport.setViewedComponent(&rowContainer, false);
    viewport.setScrollBarsShown(true, false);
    // The pop-up has no size yet, so this first layout works with zeros; `setSize` below lays the
    // rows out again.
    build();

    const auto mouse = content.getMouseXYRelative();
    setSize(width, height);
    // Keeps the pop-up 8 pixels from the right and bottom edges. In content 1000 wide the largest
    // x is 1000 - 370 - 8 = 622, so a press at 900 opens it at 622. If the content is too small,
    // the position becomes 0 and not negative.
    setTopLeftPosition(std::max(0, std::min(content.getWidth() - width - edgeMargin, mouse.x)),
                       std::max(0, std::min(content.getHeight() - height - edgeMargin, mouse.y)));
    // The cover is made before the pop-up joins `content`, so that the pop-up lies above it.
    cover = std::make_unique<Kivo::EditorCover>(content);
    cover->onPressOutside = [this] { pressedOutside(); };
    content.addAndMakeVisible(this);
    toFront(true);
    grabKeyboardFocus();
    startTimer(timerMs);
}

GUI_ModPopup::~GUI_ModPopup() {
    stopTimer();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        row->reset();
}

void GUI_ModPopup::build() {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        row->reset();
    rows.clear();
    const auto id = Kivo::modDestId(destination);
    // An unknown destination gives an empty list, for which `paint` shows the empty text.
    if (!id || !Kivo::isModDest(destination)) {
        resized();
        return;
    }
    auto& os = editor.getOS();
    auto& preset = os.image();
    const juce::String fullId(*id);
    const auto title = Kivo::getModDestDisplayName(preset, fullId);
    setName(title);
    setTitle(title);
    setDescription(title);

    // Several slots may aim at the same destination, and each gets its own row. The getter keeps
    // the slot's index, because live values are looked up by index and not by address.
    for (int slot = 0; slot < OS_PRESET::numModSlots; ++slot)
        if (preset.modSlots[size_t(slot)].destination.view() == *id)
            rows.push_back(
                std::make_unique<ModRow>(*this, preset.modSlots[size_t(slot)], [&os, slot] {
                    return Kivo::getGlobalSlotModValue(os.getLiveModulation(), slot);
                }));

    const auto owner = Kivo::ownerOfDest(destination);
    const auto local = juce::String(Kivo::localDestId(destination));
    using Kind = Kivo::DestOwner::Kind;
    // The kind is tested first, because `owner.number` is an index into the layers only for a
    // layer. The slots of a layer that is off are not listed.
    if (owner.kind == Kind::layer && preset.layers[size_t(owner.number)].properties.enabled != 0) {
        auto& slots = preset.layers[size_t(owner.number)].modSlots;
        for (int slot = 0; slot < int(slots.size()); ++slot)
            if (Front_ModulationManager::compareLayerDest(
                    fullId, owner.number, slots[size_t(slot)].destination.toString()))
                rows.push_back(std::make_unique<ModRow>(
                    *this, slots[size_t(slot)], false, owner.number,
                    [&os, layer = owner.number, slot] {
                        return Kivo::getLayerSlotModValue(os.getLiveModulation(), layer, slot);
                    }));
    } else if (owner.kind == Kind::group &&
               preset.fxGroups[size_t(owner.number)].properties.enabled != 0) {
        auto& slots = preset.fxGroups[size_t(owner.number)].modSlots;
        // A group's slots store the destination without the group's prefix, so it is put in front
        // before comparing with the full id.
        const juce::String prefix(owner.idPrefix());
        for (int slot = 0; slot < int(slots.size()); ++slot)
            if (prefix + slots[size_t(slot)].destination.toString() == fullId)
                rows.push_back(std::make_unique<ModRow>(
                    *this, slots[size_t(slot)], true, owner.number,
                    [&os, group = owner.number, slot] {
                        return Kivo::getFxGroupSlotModValue(os.getLiveModulation(), group, slot);
                    }));
    }
    for (auto& row : rows)
        rowContainer.addAndMakeVisible(*row);
    // The size of the pop-up has not changed, so nothing else would place the new rows.
    resized();
}

void GUI_ModPopup::rowDeleted() {
    // The targets are updated before the rows are made again. `close` comes last because it
    // deletes this object; nothing may use a member after it.
    manager.updateTargets();
    build();
    if (rows.empty() && close)
        close();
}

void GUI_ModPopup::timerCallback() {
    // Until the modulation has settled, the meters keep their last values.
    if (!editor.getOS().isModulationSettled())
        return;
    for (auto& row : rows)
        row->depth.setModulatedValue(row->liveValue());
}

void GUI_ModPopup::pressedOutside() {
    // The cover that reports the press belongs to the pop-up, so closing has to wait until its
    // callback has returned.
    juce::MessageManager::callAsync([alive = SafePointer(this)] {
        if (alive != nullptr && alive->close)
            alive->close();
    });
}

void GUI_ModPopup::resized() {
    const int w = getWidth(), h = getHeight();
    const int innerWidth = std::max(w - 2 * viewportMargin, 0);
    const int innerHeight = std::max(h - 2 * viewportMargin, 0);
    // At 370 by 200 the viewport is 314 by 122 pixels. Five rows fit, the fifth ending at 4 * 22 +
    // 20 = 108; a sixth would end at 130 and has to be scrolled to.
    viewport.setBounds(viewportMargin, viewportMargin + titleStrip, innerWidth,
                       innerHeight - std::min(innerHeight, titleStrip));
    // Room for the scroll bar is kept even when it is not shown, so that it cannot cover the
    // delete buttons.
    const int rowWidth = viewport.getWidth() - viewport.getScrollBarThickness();
    int bottom = 0;
    for (size_t index = 0; index < rows.size(); ++index) {
        rows[index]->setBounds(0, int(index) * rowPitch, rowWidth, rowHeight);
        bottom = rows[index]->getBottom();
    }
    rowContainer.setSize(rows.empty() ? 0 : rowWidth, bottom);
    closeButton.setBounds(w - 40, 22, closeSize, closeSize);
}

void GUI_ModPopup::paint(juce::Graphics& g) {
    const auto inner = getLocalBounds().reduced(outerMargin);
    auto* look = dynamic_cast<Kivo::GUI_LookAndFeel*>(&getLookAndFeel());
    float corner = 5.0f;
    // Under another look and feel the box is drawn without its shadow and with the default corner
    // of 5.
    if (look != nullptr) {
        Kivo::drawCachedShadow(*look, g, inner, {0, 2}, 20, juce::Colours::black, 3.0f);
        corner = look->getCornerSize(Kivo::Corner::rounded);
    }
    const auto text = findColour(Kivo::Colour::text, true);
    Kivo::GUI_LookAndFeel::drawSplitRoundedBox(
        g, findColour(Kivo::Colour::primary, true), text.withMultipliedAlpha(0.1f),
        findColour(Kivo::Colour::buttonsForeground, true), inner.toFloat(), 25.0f, corner);
    g.setColour(titleColour);
    if (look != nullptr)
        g.setFont(look->getFont(Kivo::FontStyle::normal));
    // In line with the rows below, and clear of the close button.
    g.drawText(
        getName(),
        juce::Rectangle<int>(viewportMargin, 27, getWidth() - 2 * viewportMargin - closeSize, 21),
        juce::Justification::centredLeft, false);
    // An empty box would look broken: say why it is empty.
    if (rows.empty()) {
        g.setColour(text.withMultipliedAlpha(0.5f));
        g.drawText(emptyText, viewport.getBounds(), juce::Justification::centred, true);
    }
}
