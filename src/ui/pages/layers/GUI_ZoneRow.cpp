/*
 * Edits one zone of the preset in place: the controls work on references into the zone's record,
 * so nothing has to be copied back. A note reaches the record either from a menu through
 * chooseNote or from a dragged edge through moveEdge, and both then refresh the bound fields,
 * commit and ask for an undo snapshot. In the other direction, a watch on the whole key-zone
 * record calls refresh, which fills the strip again from the image. A click that no other control
 * takes lands on the select button behind them and leaves through onSelect.
 */
#include "ui/pages/layers/GUI_ZoneRow.h"

#include "model/preset/Queries.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/pages/layers/KeyZoneEdits.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

namespace KZ = Kivo::KeyZones;

constexpr float rowCorner = 3.0f;
constexpr int stripWidth = 3;
constexpr float otherZoneAlpha = 0.3f;
constexpr int keysLeft = 82, keysInset = 3, barHeight = 5, barGap = 1;
constexpr int notesPerColumn = 12;
const juce::Rectangle<int> enableArea{10, 10, 22, 22}, loArea{42, 3, 40, 17},
    hiArea{42, 22, 40, 17};

} // namespace

GUI_ZoneRow::GUI_ZoneRow(EditorContext& context, GUI_ZonePicker& owner, int zoneIndex,
                         KEYZONE_ZONE& zoneRecord, bool isFirst, bool isLast)
    : SkinnedComponent("zone" + juce::String(zoneIndex + 1)),
      select("select", Kivo::Icons::check, true, 0.0f), enable("enable", false, false),
      lo(context, "lo", zoneRecord.low), hi(context, "hi", zoneRecord.high),
      keyboard(context.getKeyboardState(), KZ::lowestNote, KZ::highestNote),
      bar(keyboard, context.getKeyboardState()), editor(context), picker(owner), index(zoneIndex),
      zone(zoneRecord),
      cornerMask((isFirst ? Kivo::CornerMask::top : 0) | (isLast ? Kivo::CornerMask::bottom : 0)),
      bindings(context, Kivo::BindingSet::Commit::own) {
    const auto title = "key zone " + juce::String(zoneIndex + 1);
    setTitle(title);
    setDescription(title);
    setFocusContainerType(FocusContainerType::focusContainer);
    // Alpha hides the button but leaves it clickable, which setVisible(false) would not.
    select.setAlpha(0.0f);
    select.onClick = [this] {
        if (onSelect)
            onSelect();
    };
    lo.onClick = [this] { showMenu(true); };
    hi.onClick = [this] { showMenu(false); };
    int order = 1;
    // The order here is also the stacking order: select comes first and so lies behind the rest,
    // which would otherwise lose their clicks to it. Focus numbers start at 1 because JUCE takes 0
    // as no explicit order.
    for (auto* child :
         std::initializer_list<juce::Component*>{&select, &enable, &lo, &hi, &bar, &keyboard}) {
        child->setExplicitFocusOrder(order++);
        addAndMakeVisible(*child);
    }
    bar.onZoneEdgeMoved = [this](int8_t, uint8_t note, bool isLowEdge) {
        moveEdge(note, isLowEdge);
    };
    enable.setClickingTogglesState(true);
    bindings.bind(enable, Kivo::BoundField::onOff(zone.enabled));
    // The switch sounds at once, as every other edit of the zones does.
    enable.onClick = [this] {
        editor.commit();
        editor.requestUndoSnapshot(false);
    };
    // The strip also follows a load or an undo while the box is open.
    auto& zones = editor.image().keyZones;
    // The layer's own zone byte lies outside this range, so a new assignment does not by itself
    // fire this watch.
    bindings.watchRange(&zones, sizeof(zones), [this] { refresh(); }, true);
    refresh();
}

void GUI_ZoneRow::refresh() {
    bar.clearZones();
    const auto& preset = editor.image();
    // No notification, or showing the state would count as a click.
    select.setToggleState(index == preset.layers[size_t(picker.layer)].keyZone,
                          juce::dontSendNotification);
    // The strip stays empty when this zone is not among the active ones.
    for (const auto& active : Kivo::getActiveKeyZones(preset))
        if (active.index == index)
            bar.setZone(index, active.low, active.high, index & 7);
    lo.repaint();
    hi.repaint();
    repaint();
}

void GUI_ZoneRow::moveEdge(int note, bool isLowEdge) {
    KZ::moveZoneEdge(zone, note, isLowEdge);
    auto& binder = editor.getDirectMemory();
    // Both notes are refreshed, whichever edge moved.
    binder.refresh(&zone.low);
    binder.refresh(&zone.high);
    editor.commit();
    editor.requestUndoSnapshot(true);
    repaint();
}

void GUI_ZoneRow::chooseNote(int note, bool isLow) {
    // Checked again here because the zone can change while the menu is open. Only the other edge
    // is tested, so the caller must pass a note within 0..127.
    if (!KZ::isNoteChoosable(zone, note, isLow))
        return;
    (isLow ? zone.low : zone.high) = static_cast<int8_t>(note);
    auto& binder = editor.getDirectMemory();
    binder.refresh(&zone.low);
    binder.refresh(&zone.high);
    editor.commit();
    editor.requestUndoSnapshot(false);
}

void GUI_ZoneRow::showMenu(bool isLow) {
    juce::PopupMenu menu;
    const int current = KZ::noteOf(isLow ? zone.low : zone.high);
    for (int note = KZ::lowestNote; note <= KZ::highestNote; ++note) {
        // Item ids are the note plus one, since a menu reports 0 when it is dismissed: note 0 is
        // item 1, and the callback subtracts the one again.
        menu.addItem(note + 1, editor.getNoteName(note), KZ::isNoteChoosable(zone, note, isLow),
                     note == current);
        // Breaks fall after notes 11, 23 and so on up to 119, which leaves 120..127 for a shorter
        // last column.
        if ((note + 1) % notesPerColumn == 0 && note < KZ::highestNote)
            menu.addColumnBreak();
    }
    auto& target = isLow ? static_cast<juce::Component&>(lo) : hi;
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&target).withParentComponent(
                           findParentComponentOfClass<juce::AudioProcessorEditor>()),
                       [row = SafePointer<GUI_ZoneRow>(this), isLow](int chosen) {
                           // The row may be gone by the time the menu answers, as the box makes
                           // its rows afresh.
                           if (row != nullptr && chosen > 0)
                               row->chooseNote(chosen - 1, isLow);
                       });
}

void GUI_ZoneRow::resized() {
    select.setBounds(getLocalBounds());
    enable.setBounds(enableArea);
    lo.setBounds(loArea);
    hi.setBounds(hiArea);
    // The keys begin at x = 85, which is 82 plus the inset of 3.
    auto keys = getLocalBounds().withTrimmedLeft(keysLeft).reduced(keysInset);
    bar.setBounds(keys.removeFromTop(barHeight));
    keys.removeFromTop(barGap);
    keyboard.setBounds(keys);
}

void GUI_ZoneRow::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    Kivo::drawRoundedRectangle(g, findColour(Kivo::Colour::containerFG, true), cornerMask,
                               juce::Colours::transparentBlack, bounds, rowCorner, 1.0f);
    const bool isLayersZone = index == editor.image().layers[size_t(picker.layer)].keyZone;
    const auto colour =
        Kivo::layerColourOf(index).withMultipliedAlpha(isLayersZone ? 1.0f : otherZoneAlpha);
    // Only the left corners are kept in the mask, so the strip follows the row's rounding in a
    // first or last row and stays square in between.
    Kivo::drawRoundedRectangle(
        g, colour, cornerMask & Kivo::CornerMask::left, juce::Colours::transparentBlack,
        bounds.withWidth(std::min(bounds.getWidth(), float(stripWidth))), rowCorner, 1.0f);
}
