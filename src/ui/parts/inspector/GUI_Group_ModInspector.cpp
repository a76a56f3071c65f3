/*
 * Edits one effect group's modulation record in place: the bindings tie the controls to fields of
 * the two LFO presets and the mod slots, and watches on those fields pass changes on to the
 * engine. LFO changes end in updateFxGroupLfos, slot changes in rebuildModulation, which also
 * refreshes the modulation displays. Row i stays bound to slot i, so moving a row shifts the slot
 * data and then refreshes the controls, with the moving flag holding back the watches meanwhile.
 * In the other direction, refreshDisplay reads the engine's live LFO and route values and draws
 * them over the controls.
 */
#include "ui/parts/inspector/GUI_Group_ModInspector.h"

#include "engine/AsyncPresetIO.h"
#include "engine/OS.h"
#include "engine/edits/ChainEdits.h"
#include "modulation/DestMenus.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/modulation/Front_ModulationManager.h"
#include "ui/widgets/binding/FieldDescriptor.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char modDocument[] = "routing_group_mod.json";
constexpr char noRoute[] = "---";
constexpr int scrollBarThickness = 4;

/// The note values of a synced LFO, slowest first.
const juce::StringArray& syncedSpeeds() {
    // Three runs of eight: plain, triplet (T) and dotted (D) values, each from slow to fast. The
    // dial's text is picked by position, so reordering or adding names changes what a stored speed
    // shows.
    static const auto names = juce::StringArray::fromTokens(
        "4/1|3/1|2/1|1/1|1/2|1/4|1/8|1/16|4/1T|3/1T|2/1T|1/1T|1/2T|1/4T|1/8T|1/16T|4/1D|3/1D|2/1D|"
        "1/1D|1/2D|1/4D|1/8D|1/16D",
        "|", "");
    return names;
}

// Points to a member rather than to an object, so one table sets up the dials of both strips.
struct DialRow {
    Kivo::GUI_Dial GUI_Group_ModInspector::LfoStrip::* dial;
    const char* tooltip;
    const char* caption;
};

constexpr DialRow dialRows[] = {
    {&GUI_Group_ModInspector::LfoStrip::speed, "speed", "spd"},
    {&GUI_Group_ModInspector::LfoStrip::depth, "depth", "depth"},
    {&GUI_Group_ModInspector::LfoStrip::granular, "granular", "gran"},
    {&GUI_Group_ModInspector::LfoStrip::smooth, "smoothing", "smth"},
    {&GUI_Group_ModInspector::LfoStrip::offset, "offset", "offset"},
};

// Each item carries its own LfoShape value, so what is stored does not depend on the order of the
// menu.
constexpr Kivo::GUI_DropdownMenu::TokenItem shapeItems[] = {
    {"sine", int(Kivo::LfoShape::sine)},           {"triangle", int(Kivo::LfoShape::triangle)},
    {"sawtooth", int(Kivo::LfoShape::fallingSaw)}, {"ramp", int(Kivo::LfoShape::risingSaw)},
    {"square", int(Kivo::LfoShape::square)},       {"chaos", int(Kivo::LfoShape::random)},
};

} // namespace

// Out-of-range values are clamped to 0..127 first, so the list index and the rate stay within
// bounds.
juce::String groupLfoSpeedText(int value, bool synced) {
    const float v = float(std::clamp(value, 0, 127));
    if (synced) {
        const auto& names = syncedSpeeds();
        const float count = float(names.size());
        // The factor is 1/127, which spreads the dial evenly over the names. Taking 0.01 off the
        // count keeps 127 on the last name: 127 gives int(23.99) = 23, "1/16D", and 64 gives
        // int(12.09) = 12, "1/2T".
        const int index = int(v * 0.007874016f * (count - 0.01f));
        return names[std::clamp(index, 0, names.size() - 1)];
    }
    // The square gives the low end of the dial finer steps. The number of decimals shrinks as the
    // rate grows: 10 gives 0.645, shown as "0.64"; 20 gives 2.504, shown as "2.5"; 64 gives 25.41,
    // shown as "25".
    const float rate = v * v * 0.006198462f + 0.025f;
    if (rate > 10.0f)
        return juce::String(int(rate));
    if (rate > 1.0f)
        return juce::String(rate, 1);
    return juce::String(rate, 2);
}

GUI_Group_ModInspector::LfoStrip::LfoStrip(EditorContext& editor, FX_GROUP_LFO_PRESET& lfo)
    : vis("vis", editor, lfo) {}

GUI_Group_ModInspector::GUI_Group_ModInspector(EditorContext& context, int index, PageId page)
    : GUI_InspectorBase(context, "lfo"), group(Kivo::fxGroupIndex(index)),
      bindings(context, Kivo::ModulationPage(int(page)), {}) {
    setName("lfos");
    setTitle("lfos");
    setDescription("lfos");
    setFocusContainerType(FocusContainerType::focusContainer);
    enable.setVisible(false);
    wrapper.setName("frame");
    // The wrapper itself lets clicks through, while its children still receive them.
    wrapper.setInterceptsMouseClicks(false, true);
    addAndMakeVisible(wrapper);

    for (int lfo = 0; lfo < FX_GROUP_PRESET::numLfos; ++lfo)
        buildStrip(lfo);

    using namespace Kivo;
    const juce::Colour ground(24, 28, 32), text(240, 244, 248);
    matrix.setName("matrix");
    matrix.setColour(Colour::groupBackground, ground);
    matrix.setColour(Colour::groupText, text);
    matrix.setColour(Colour::groupTitleLabel, ground);
    matrix.setColour(Colour::groupTitleBackground, text);
    matrix.setColour(Colour::groupLabelBackground, ground.interpolatedWith(text, 0.1f));
    Kivo::setTextEditorAccentColours(matrix, text, ground);
    for (const int id : {juce::ComboBox::backgroundColourId, juce::ComboBox::buttonColourId,
                         juce::ComboBox::outlineColourId})
        matrix.setColour(id, juce::Colour(43, 47, 52));

    // Must be filled before the loop below, because bindSlot builds each row's destination texts
    // from it.
    destinations = getFxGroupModDestList(editor.image(), group, destinationOptions);
    for (int slot = 0; slot < numSlots; ++slot)
        bindSlot(slot);
    list.onMoveFinished = [this](int from, int to) { moveSlot(from, to); };
    matrix.addAndMakeVisible(list);

    viewport.setScrollBarThickness(scrollBarThickness);
    // False leaves ownership here: matrix is a member, so the viewport must not delete it.
    viewport.setViewedComponent(&matrix, false);
    viewport.setOverlayScrollBars(true);
    wrapper.addAndMakeVisible(viewport);

    setLayoutName(modDocument);
    // Besides dimming the rows this rebuilds the group's modulation, so constructing the section
    // already acts on the engine.
    updateRows();
}

// Compares ids and texts in order, so a renamed or reordered destination also counts as a
// difference. The index goes through the same mapping as in the constructor, so both sides compare
// alike.
bool GUI_Group_ModInspector::isBuiltFor(int index, const Kivo::ModDestList& offered) const {
    const auto same = [](const Kivo::ModDestEntry& a, const Kivo::ModDestEntry& b) {
        return a.id == b.id && a.text == b.text;
    };
    return Kivo::fxGroupIndex(index) == group && std::ranges::equal(offered, destinations, same);
}

// The bindings and the strips' lambdas keep references into this record, so the image must stay at
// its address for as long as the section lives.
FX_GROUP_PRESET& GUI_Group_ModInspector::record() {
    return editor.image().fxGroups[size_t(group)];
}

void GUI_Group_ModInspector::buildStrip(int index) {
    auto& lfo = record().lfos[size_t(index)];
    auto strip = std::make_unique<LfoStrip>(editor, lfo);
    auto& s = *strip;
    s.frame.setName("frame" + juce::String(index + 1));
    s.frame.setInterceptsMouseClicks(false, true);
    s.mod.setName("mod");
    s.shape.addTokenItems(shapeItems);
    s.shape.setScrollWheelEnabled(false);
    for (auto* toggle : {&s.sync, &s.trig}) {
        toggle->setButtonText(toggle == &s.sync ? "sync" : "trig");
        toggle->setClickingTogglesState(true);
    }
    for (const auto& row : dialRows) {
        auto& dial = s.*row.dial;
        dial.setNameAndLabel(dial.getName(), row.caption);
        dial.setTooltip(row.tooltip);
        dial.setRange(0.0, 127.0, 1.0);
        dial.setScrollWheelEnabled(false);
    }
    // Reads the sync flag at each call, so the same dial value can turn from a rate into a note
    // value. The sync watch further down asks for the new text, since the speed itself has not
    // changed then.
    s.speed.textFromValueFunction = [&lfo](double value) {
        return groupLfoSpeedText(int(std::lround(value)), lfo.sync != 0);
    };
    // Speed and depth are destinations of the group: its other LFO or any source may move them.
    const auto described = Kivo::FieldDescriptor::ofEffectGroup(
        editor.image(), editor.instanceRecords().midiLearn, group);
    bindings.registerTarget(s.speed, described.destinationOf(Kivo::BoundField(lfo.speed)));
    bindings.registerTarget(s.depth, described.destinationOf(Kivo::BoundField(lfo.depth)));
    s.mod.configure(Kivo::GUI_ModSourceDragger::Scope::effectGroup, index == 0 ? "LFO1" : "LFO2",
                    uint32_t(group));

    bindings.bind(s.shape, Kivo::BoundField(lfo.shape));
    bindings.bind(s.sync, Kivo::BoundField::onOff(lfo.sync));
    bindings.bind(s.trig, Kivo::BoundField::onOff(lfo.trigger));
    bindings.bind(s.speed, Kivo::BoundField(lfo.speed));
    bindings.bind(s.granular, Kivo::BoundField(lfo.granular));
    bindings.bind(s.smooth, Kivo::BoundField(lfo.smooth));
    bindings.bind(s.depth, Kivo::BoundField(lfo.depth));
    bindings.bind(s.offset, Kivo::BoundField(lfo.offset));
    const auto lfosChanged = [this] { editor.getOS().updateFxGroupLfos(group); };
    // Trigger is left out of this list because its own watch below has to switch the offset dial
    // as well.
    for (const Kivo::BoundField field :
         {Kivo::BoundField(lfo.shape), Kivo::BoundField::onOff(lfo.sync),
          Kivo::BoundField(lfo.speed), Kivo::BoundField(lfo.granular), Kivo::BoundField(lfo.smooth),
          Kivo::BoundField(lfo.depth), Kivo::BoundField(lfo.offset)})
        bindings.watch(field, lfosChanged);
    bindings.watch(Kivo::BoundField::onOff(lfo.trigger), [&lfo, &s, lfosChanged] {
        s.offset.setEnabled(lfo.trigger != 0);
        lfosChanged();
    });
    bindings.watch(Kivo::BoundField::onOff(lfo.sync), [&s] { s.speed.updateText(); });
    // Sets the starting state, without waiting for a change of trigger.
    s.offset.setEnabled(lfo.trigger != 0);

    // The card comes first, so it lies behind the controls that are added after it.
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &s.card, &s.vis, &s.shape, &s.sync, &s.speed, &s.syncLine, &s.depth, &s.granular,
             &s.smooth, &s.trig, &s.offset, &s.trigLine, &s.mod})
        s.frame.addAndMakeVisible(child);
    wrapper.addAndMakeVisible(s.frame);
    // Moving the pointer leaves the strip where it is, so the references to s held by the watches
    // stay valid.
    strips[size_t(index)] = std::move(strip);
}

void GUI_Group_ModInspector::bindSlot(int index) {
    auto& entry = *list.getEntry(index);
    auto& slot = record().modSlots[size_t(index)];
    entry.setRowName("mod" + juce::String(index + 1));
    entry.src.addItems(juce::String(noRoute) + "|-|LFO1|LFO2");
    // These mappings let the box name a stored destination id before its menu has been opened; the
    // items themselves are made afresh at each popup.
    for (const auto& destination : destinations)
        entry.dst.addValueMapping(destination.text, destination.id);
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &entry.src, &entry.shaper, &entry.dst, &entry.depthNumber, &entry.depth})
        if (auto* slider = dynamic_cast<juce::Slider*>(control))
            slider->setScrollWheelEnabled(false);
        else if (auto* box = dynamic_cast<Kivo::GUI_DropdownMenu*>(control))
            box->setScrollWheelEnabled(false);

    bindings.bind(entry.enabled, Kivo::BoundField::onOff(slot.enabled));
    bindings.bind(entry.src, Kivo::BoundField(slot.source));
    bindings.bind(entry.shaper, Kivo::BoundField(slot.curve));
    bindings.bind(entry.bipolar, Kivo::BoundField::onOff(slot.bipolar));
    // The number and the depth slider edit the same field, so a change through either is a change
    // of the slot's amount.
    bindings.bind(entry.depthNumber, Kivo::BoundField(slot.amount));
    bindings.bind(entry.depth, Kivo::BoundField(slot.amount));
    bindings.bind(entry.dst, Kivo::BoundField(slot.destination));
    entry.dst.onShowPopup = [this, index] { refreshDestinationItems(index); };

    // What a destination loses when it is replaced or switched off, before the edit is stored.
    const auto clearOld = [this, index] {
        const auto& stored = record().modSlots[size_t(index)];
        OSHelpers::FX::clearModDest(editor.getOS(), stored.destination.view(), group);
    };
    // The record still holds the old destination at this point, so clearOld clears the one being
    // left. The watches below then rebuild with the new value.
    bindings.watchEdits(Kivo::BoundField(slot.destination), clearOld);
    bindings.watchEdits(Kivo::BoundField::onOff(slot.enabled), clearOld);

    for (const Kivo::BoundField field :
         {Kivo::BoundField(slot.source), Kivo::BoundField(slot.destination),
          Kivo::BoundField(slot.amount), Kivo::BoundField(slot.curve),
          Kivo::BoundField::onOff(slot.bipolar)})
        bindings.watch(field, [this, index] { slotEdited(index); });
    // Switching a slot also changes how its row looks, so this goes through updateRows, which ends
    // in the same rebuild.
    bindings.watch(Kivo::BoundField::onOff(slot.enabled), [this] { updateRows(); });
}

void GUI_Group_ModInspector::slotEdited(int) {
    // moveSlot refreshes many fields in a row. Without this check each refresh could start a
    // rebuild while the rows are only partly up to date; moveSlot does one at its end instead.
    if (moving)
        return;
    rebuildModulation();
}

// The engine's routes are rebuilt before the displays are told to update. Where no
// Front_ModulationManager is found for this component, just the engine part happens.
void GUI_Group_ModInspector::rebuildModulation() {
    editor.getOS().rebuildFxGroupModulation(group);
    if (auto* manager =
            dynamic_cast<Front_ModulationManager*>(Kivo::GUI_ModulationMapping::find(*this)))
        manager->updateTargets();
}

void GUI_Group_ModInspector::refreshDestinationItems(int index) {
    auto& menu = list.getEntry(index)->dst;
    // Cleared without a notification, so emptying the menu does not pass for a choice and
    // overwrite the stored destination.
    menu.clear(juce::dontSendNotification);
    menu.addItems(juce::String(noRoute) + "|-|" +
                  Kivo::buildFxGroupModDestMenu(editor.image(), group, destinationOptions));
    editor.getDirectMemory().mapToDisplay(menu);
}

void GUI_Group_ModInspector::updateRows() {
    if (moving)
        return;
    auto& os = editor.getOS();
    for (int index = 0; index < numSlots; ++index) {
        auto& entry = *list.getEntry(index);
        // Takes the state from the toggle, not from the record, so the toggles must be up to date
        // before this runs; moveSlot refreshes them first for that reason.
        const bool on = entry.enabled.getToggleState();
        entry.wrapper.setAlpha(on ? 1.0f : switchedOffAlpha);
        if (!on) {
            entry.depth.setModulatedValue(0.0f);
            OSHelpers::FX::clearModDest(os, record().modSlots[size_t(index)].destination.view(),
                                        group);
        }
    }
    // Runs once, after the loop has cleared the destinations of the switched-off slots.
    rebuildModulation();
}

// A move onto itself or outside the slots returns early, with no rebuild and no undo snapshot.
void GUI_Group_ModInspector::moveSlot(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= numSlots || to >= numSlots)
        return;
    auto& slots = record().modSlots;
    const auto moved = slots[size_t(from)];
    // The ranges overlap, so the direction of copying matters. With slots A B C D, moving 1 to 3
    // shifts C and D down and gives A C D B; moving 3 to 1 shifts B and C up, starting from the
    // back, and gives A D B C. The moved slot was copied beforehand because its place is
    // overwritten.
    if (from < to)
        std::move(slots.begin() + from + 1, slots.begin() + to + 1, slots.begin() + from);
    else
        std::move_backward(slots.begin() + to, slots.begin() + from, slots.begin() + from + 1);
    slots[size_t(to)] = moved;
    // Row i shows slot i again.
    list.commitOrder();
    {
        // The setter restores the flag at the end of this block. updateRows has to stay outside
        // it, or it would return at once and the new order would never reach the engine.
        const juce::ScopedValueSetter<bool> quiet(moving, true);
        auto& binder = editor.getDirectMemory();
        for (auto& slot : slots)
            for (const void* field :
                 {static_cast<const void*>(&slot.enabled), static_cast<const void*>(&slot.source),
                  static_cast<const void*>(&slot.curve), static_cast<const void*>(&slot.bipolar),
                  static_cast<const void*>(&slot.amount),
                  static_cast<const void*>(slot.destination.chars.data())})
                binder.refresh(field);
    }
    editor.getOS().updateFxGroupLfos(group);
    updateRows();
    // Asked for last, when the record, the rows and the engine have the new order, so the move is
    // one undo step.
    editor.requestUndoSnapshot(false);
}

// The size follows the wrapper, so the wrapper must have its bounds before this is called.
void GUI_Group_ModInspector::applySize() {
    setSize(wrapper.getWidth(), wrapper.getHeight());
    disabler.setBounds(getLocalBounds());
}

FrontPage::RestDue GUI_Group_ModInspector::moveLfoDots() {
    auto& os = editor.getOS();
    const bool showing = LiveLfoDot::isInSight(wrapper);
    std::array<double, FX_GROUP_PRESET::numLfos> untilMoves{};
    for (int index = 0; index < FX_GROUP_PRESET::numLfos; ++index) {
        auto& display = strips[size_t(index)]->vis;
        if (showing)
            untilMoves[size_t(index)] = dots[size_t(index)].follow(
                display, os.getFxGroupLfo(group, index), Kivo::sharedVoice);
        else
            LiveLfoDot::hide(display);
    }
    // Out of sight the dots are hidden and no next move is due; otherwise the LFO that moves
    // soonest sets the time.
    return showing ? LiveLfoDot::soonest(untilMoves) : std::nullopt;
}

void GUI_Group_ModInspector::refreshDisplay() {
    auto& os = editor.getOS();
    moveLfoDots();
    // The dots have already moved by now; the depths are skipped while out of sight or during a
    // preset load, as the loop below relies on the record and the engine's routes matching.
    if (!LiveLfoDot::isInSight(wrapper) ||
        editor.getPresetIO().getRunningOperation() == AsyncPresetIO::Running::load)
        return;
    // The routes are the active slots in slot order, as the engine makes them.
    size_t route = 0;
    const auto& slots = record().modSlots;
    for (int index = 0; index < numSlots; ++index) {
        auto& depth = list.getEntry(index)->depth;
        if (slots[size_t(index)].isActive())
            depth.setModulatedValue(os.getFxGroupRouteOutput(group, route++));
        else
            depth.setModulatedValue(0.0f);
    }
}
