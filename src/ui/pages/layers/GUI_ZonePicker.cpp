/*
 * Shows a layer's key zone as a strip above a small keyboard and opens a box in which zones are
 * chosen, added, removed and edited. The picker holds references into the preset image, and its
 * edits follow one path: change the image, tell the binder which bytes changed, commit, then
 * request an undo snapshot. The box sends its buttons and row choices back through the picker and
 * rebuilds its rows when the number of zones changes. Closing also goes through the picker, which
 * hides the box at once but deletes it in a later message, since the request may come from the box
 * itself.
 */
#include "ui/pages/layers/GUI_ZonePicker.h"

#include "model/preset/Queries.h"
#include "ui/dialogs/EditorCover.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/pages/layers/GUI_ZoneRow.h"
#include "ui/pages/layers/KeyZoneEdits.h"
#include "ui/skin/SkinSupport.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/buttons/GUI_ToolbarButton.h"

namespace {

namespace KZ = Kivo::KeyZones;

constexpr int pickerLowest = 48, pickerHighest = 84;
constexpr int pickerTop = 2; ///< the strip's pixel and a gap above the keys
// Only a trial width for measuring the keyboard; the final key width is scaled from it.
constexpr int fitKeyWidth = 10;

constexpr int boxWidth = 694;
constexpr int boxBottomMargin = 10; ///< from the bottom of the skin root
constexpr int rowTop = 29, rowHeight = 42, rowGap = 1, rowInset = 4;
constexpr int boxChrome = 33; ///< the title and the margins around the rows
constexpr int buttonSide = 22, boxInset = 4;
constexpr float boxCorner = 5.0f;
constexpr int titleX = 9, titleBaseline = 19;
constexpr float titleHeight = 12.0f, selectorTextHeight = 8.0f;
constexpr int titleWeight = 500;
constexpr float selectorCorner = 2.0f;
constexpr int focusPollMs = 100;

constexpr float barShade = 0.3f;
constexpr float barEnd = 2.0f;

} // namespace

// The keyboard ----------------------------------------------------------------------------------

GUI_ZoneMidiKeyboard::GUI_ZoneMidiKeyboard(juce::MidiKeyboardState& state, int lowest, int highest)
    : MidiKeyboard(state, horizontalKeyboard) {
    setAvailableRange(lowest, highest);
    setInterceptsMouseClicks(false, false);
    setScrollButtonsVisible(false);
    setWantsKeyboardFocus(false);
}

void GUI_ZoneMidiKeyboard::resized() {
    MidiKeyboard::resized();
    // Setting the key width can call resized again. The flag ends that nested call once the base
    // class has done its part.
    if (fitting || getWidth() <= 0)
        return;
    const juce::ScopedValueSetter<bool> guard(fitting, true);
    setKeyWidth(float(fitKeyWidth));
    // The total width grows in proportion to the key width, so one measurement is enough: if the
    // keys take 220 pixels at width 10, a component 330 wide needs 330 * 10 / 220 = 15.
    setKeyWidth(float(getWidth()) * float(fitKeyWidth) / getTotalKeyboardWidth());
}

// The strip -------------------------------------------------------------------------------------

void GUI_ZoneBar::drawZones(juce::Graphics& g) {
    fillZoneLists();
    for (size_t value = 0; value < zoneSegments.size(); ++value) {
        const auto& list = zoneSegments[value];
        if (list.isEmpty())
            continue;
        // Notes without a zone are filled plainly and leave the loop before the value is used as
        // an index into the layer colours.
        if (int(value) == Kivo::noZone) {
            g.setColour(findColour(Kivo::Colour::buttonsForeground, true));
            g.fillRectList(list);
            continue;
        }
        const juce::Colour colour(Kivo::layerColours[value]);
        g.setColour(colour.withMultipliedAlpha(barShade));
        g.fillRectList(list);
        const auto box = list.getBounds();
        // The left end is served first and the right end gets what remains, so the two never
        // overlap: a zone 10 wide gets 2 and 2, one 3 wide gets 2 and 1.
        const float left = std::min(box.getWidth(), barEnd);
        const float right = std::min(box.getWidth() - left, barEnd);
        g.setColour(colour);
        g.fillRect(box.withWidth(left));
        g.fillRect(box.withLeft(box.getRight() - right));
    }
}

// The picker ------------------------------------------------------------------------------------

GUI_ZonePicker::GUI_ZonePicker(EditorContext& context, int layerIndex, const juce::String& name)
    : juce::Button(name), editor(context), layer(layerIndex), zones(context.image().keyZones),
      zoneByte(context.image().layers[size_t(layerIndex)].keyZone),
      keyboard(ownState, pickerLowest, pickerHighest), bar(keyboard, ownState), watches(context) {
    setTitle("key zone");
    addAndMakeVisible(keyboard);
    addAndMakeVisible(bar);
    // Clicks on the strip must fall through to the button, as they do on the keyboard, which turns
    // them off in its constructor.
    bar.setInterceptsMouseClicks(false, false);
    watches.watch(Kivo::BoundField(zoneByte), [this] { refresh(); });
    refresh();
}

GUI_ZonePicker::~GUI_ZonePicker() {
    // The watch goes first, so that no change of the zone byte can call refresh during teardown.
    // The boxes, which refer to this picker, go while its members still stand.
    watches.clear();
    box.reset();
    cover.reset();
    closing.reset();
}

void GUI_ZonePicker::lookAndFeelChanged() {
    keyboard.takeSkinColours();
}

void GUI_ZonePicker::resized() {
    const auto area = getLocalBounds();
    keyboard.setBounds(area.withTrimmedTop(pickerTop));
    // The strip is one pixel high, or nothing if the picker has no height; the keys start at pixel
    // 2.
    bar.setBounds(area.withHeight(std::min(1, area.getHeight())));
}

// Only the zone that this layer uses is put on the strip. If its index is not among the active
// zones, the strip stays cleared.
void GUI_ZonePicker::refresh() {
    bar.clearZones();
    for (const auto& zone : Kivo::getActiveKeyZones(editor.image()))
        if (zone.index == zoneByte)
            bar.setZone(zone.index, KZ::lowestNote, KZ::highestNote, zone.index & 7);
    repaint();
}

// A second click on the picker closes the open box instead of opening another.
void GUI_ZonePicker::clicked() {
    if (box != nullptr) {
        closeBox();
        return;
    }
    showPopup();
}

void GUI_ZonePicker::closeBox() {
    if (box == nullptr)
        return;
    // The box may be closing from one of its own callbacks, so it goes a moment later; the
    // picker deletes it itself when it goes first.
    box->setVisible(false);
    cover.reset();
    // Moving the box leaves the member null at once, so a repeated close request does nothing and
    // the picker can open a new box before the old one is deleted.
    closing = std::move(box);
    // The safe pointer turns null if the picker is deleted before the message arrives.
    juce::MessageManager::callAsync([picker = SafePointer<GUI_ZonePicker>(this)] {
        if (picker != nullptr)
            picker->closing.reset();
    });
    refresh();
}

void GUI_ZonePicker::showPopup() {
    auto* root = findParentComponentOfClass<Kivo::SkinSupport>();
    juce::Component* host =
        root != nullptr ? static_cast<juce::Component*>(root) : getTopLevelComponent();
    if (host == nullptr)
        return;
    // The box becomes a child of the host, not of the picker, so its position is worked out in the
    // host's coordinates.
    const auto here = host->getLocalArea(this, getLocalBounds());
    const int height = GUI_ZoneBox::heightFor(KZ::zoneCount(zones));
    const int lowestBottom = host->getHeight() - boxBottomMargin;
    // The box hangs from the picker's lower edge and is cut at the margin. With a host 600 high, a
    // picker ending at 500 and two zones, 500 + 119 is limited to 590, which leaves 90 pixels. The
    // top is limited by the bottom, so the height cannot be negative.
    const int bottom = std::min(lowestBottom, here.getBottom() + height);
    const int top = std::min(bottom, here.getBottom());
    box = std::make_unique<GUI_ZoneBox>(editor, *this);
    box->setBounds(here.getX(), top, boxWidth, bottom - top);
    box->onClose = [this] { closeBox(); };
    // Choosing a zone leaves the box open and only repaints it.
    box->onSelect = [this](int8_t zone) {
        assignZone(zone);
        if (box != nullptr)
            box->repaint();
    };
    // Never modal to the toolkit, which a plug-in host closing the editor cannot take.
    cover = std::make_unique<Kivo::EditorCover>(*host);
    cover->onPressOutside = [this] {
        if (box != nullptr)
            box->pressedOutside();
    };
    // The box is added after the cover is made and then brought to the front, so that it is not
    // left behind it. It must be on screen before it can take the keyboard focus.
    host->addAndMakeVisible(*box);
    box->toFront(true);
    box->grabKeyboardFocus();
}

void GUI_ZonePicker::assignZone(int zone) {
    // The byte is written before the binder is told, because watchers of that address, this picker
    // among them, read the new value from the image.
    zoneByte = static_cast<int8_t>(zone);
    editor.getDirectMemory().refresh(&zoneByte);
    editor.commit();
    editor.requestUndoSnapshot(false);
}

void GUI_ZonePicker::addKeyZone() {
    // When no zone could be added, nothing is committed and no undo step is made.
    if (!KZ::addKeyZone(zones))
        return;
    editor.getDirectMemory().refreshRange(&zones, sizeof(zones));
    editor.commit();
    editor.requestUndoSnapshot(false);
    editor.refreshAll();
}

void GUI_ZonePicker::removeKeyZone() {
    auto& preset = editor.image();
    const auto moved = KZ::removeKeyZone(preset);
    auto& binder = editor.getDirectMemory();
    binder.refreshRange(&zones, sizeof(zones));
    // Removing a zone can also change the zone bytes of layers. Those lie outside the zone block
    // refreshed above, so each layer in the returned list is announced by itself.
    for (const int other : moved)
        binder.refresh(&preset.layers[size_t(other)].keyZone);
    editor.commit();
    editor.requestUndoSnapshot(false);
    editor.refreshAll();
}

// The note buttons ------------------------------------------------------------------------------

GUI_ZoneSelector::GUI_ZoneSelector(EditorContext& context, const juce::String& name, int8_t& stored)
    : juce::Button(name), editor(context), note(stored) {
    setTitle(name == "lo" ? "lowest note" : "highest note");
}

void GUI_ZoneSelector::paintButton(juce::Graphics& g, bool, bool) {
    // The "lo" button rounds only its top corners, and a button of another name only its bottom
    // ones.
    const int mask = getName() == "lo" ? Kivo::CornerMask::top : Kivo::CornerMask::bottom;
    Kivo::drawRoundedRectangle(g, findColour(Kivo::Colour::textbox, true), mask,
                               juce::Colours::transparentBlack, getLocalBounds().toFloat(),
                               selectorCorner, 1.0f);
    g.setColour(findColour(Kivo::Colour::text, true));
    g.setFont(Kivo::getFontFor(*this, titleWeight, selectorTextHeight));
    // The note is read from the stored byte at each paint, so a repaint is enough to show a
    // changed value.
    g.drawText(editor.getNoteName(KZ::noteOf(note)), getLocalBounds(), juce::Justification::centred,
               false);
}

// The box ---------------------------------------------------------------------------------------

struct GUI_ZoneBox::Parts {
    Kivo::GUI_ToolbarButton add{"add key zone", Kivo::Icons::boreal_plus, Kivo::CornerMask::left};
    Kivo::GUI_ToolbarButton remove{"remove key zone", Kivo::Icons::boreal_minus,
                                   Kivo::CornerMask::right};
    // Held by pointer, so that a row, which is also a child component, keeps its address when the
    // vector grows.
    std::vector<std::unique_ptr<GUI_ZoneRow>> rows;
};

// Each zone takes 43 pixels with its gap: one zone gives 76 and three give 162. In the latter case
// the last row ends at 157, so 5 pixels stay free below it.
int GUI_ZoneBox::heightFor(int zoneCount) {
    return zoneCount * (rowHeight + rowGap) + boxChrome;
}

GUI_ZoneBox::GUI_ZoneBox(EditorContext& context, GUI_ZonePicker& owner)
    : juce::Component("keyzones"), editor(context), picker(owner),
      parts(std::make_unique<Parts>()) {
    setTitle("Keyzone Editor");
    setWantsKeyboardFocus(true);
    // Runs after the picker has edited the image, so the zone count read here is the new one. The
    // add and remove buttons are not part of the rebuild, so the button whose click is running
    // survives it.
    const auto resize = [this] {
        build();
        setSize(getWidth(), heightFor(KZ::zoneCount(editor.image().keyZones)));
    };
    parts->add.onClick = [this, resize] {
        picker.addKeyZone();
        resize();
    };
    parts->remove.onClick = [this, resize] {
        picker.removeKeyZone();
        resize();
    };
    addAndMakeVisible(parts->add);
    addAndMakeVisible(parts->remove);
    build();
    startTimer(focusPollMs);
}

GUI_ZoneBox::~GUI_ZoneBox() {
    // The timer and the pending close request both call back into this object, so they stop before
    // the rows are taken down.
    stopTimer();
    cancelPendingUpdate();
    for (auto row = parts->rows.rbegin(); row != parts->rows.rend(); ++row)
        row->reset();
}

// Deletes and recreates all rows, because each is bound to one zone of the image and told whether
// it is the first or last. It must not run from a row's own callback, and references from getRow
// do not outlive it.
void GUI_ZoneBox::build() {
    auto& rows = parts->rows;
    while (!rows.empty())
        rows.pop_back();
    auto& zones = editor.image().keyZones;
    const int count = KZ::zoneCount(zones);
    for (int i = 0; i < count; ++i) {
        // With a single zone both flags are true, as that row is first and last at once.
        auto& row = *rows.emplace_back(std::make_unique<GUI_ZoneRow>(
            editor, picker, i, zones.zones[size_t(i)], i == 0, i == count - 1));
        row.onSelect = [this, i] {
            if (onSelect)
                onSelect(static_cast<int8_t>(i));
        };
        addAndMakeVisible(row);
    }
    // At the upper limit no zone can be added, and the last one cannot be removed, so the buttons
    // never take the count from one to none.
    parts->add.setEnabled(count < KZ::maxEditedZones);
    parts->remove.setEnabled(count >= 2);
    // Called directly, since setting an unchanged size would not call it and the new rows would
    // have no bounds.
    resized();
}

int GUI_ZoneBox::getNumRows() const {
    return int(parts->rows.size());
}

GUI_ZoneRow& GUI_ZoneBox::getRow(int index) {
    return *parts->rows[size_t(index)];
}

juce::Button& GUI_ZoneBox::getAddButton() {
    return parts->add;
}

juce::Button& GUI_ZoneBox::getRemoveButton() {
    return parts->remove;
}

void GUI_ZoneBox::resized() {
    int y = rowTop;
    for (auto& row : parts->rows) {
        row->setBounds(rowInset, y, getWidth() - 2 * rowInset, rowHeight);
        y += rowHeight + rowGap;
    }
    const auto area = getLocalBounds().reduced(boxInset);
    // The buttons are placed from the right: in a box 694 wide the remove button starts at 668 and
    // the add button at 645, one pixel apart from each other.
    parts->remove.setBounds(area.getRight() - buttonSide, area.getY(), buttonSide, buttonSide);
    parts->add.setBounds(parts->remove.getX() - rowGap - buttonSide, area.getY(), buttonSide,
                         buttonSide);
}

void GUI_ZoneBox::paint(juce::Graphics& g) {
    g.setColour(findColour(Kivo::Colour::containerBG, true));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), boxCorner);
    g.setColour(findColour(Kivo::Colour::text, true));
    g.setFont(Kivo::getFontFor(*this, titleWeight, titleHeight));
    g.drawSingleLineText("Keyzone Editor", titleX, titleBaseline);
}

void GUI_ZoneBox::pressedOutside() {
    // The close request waits for a later message, so the press that caused it is finished first.
    // Repeated presses before then lead to one request.
    triggerAsyncUpdate();
}

void GUI_ZoneBox::handleAsyncUpdate() {
    if (onClose)
        onClose();
}

void GUI_ZoneBox::timerCallback() {
    // An editor inside a host may never be told that its process came to the front, so the box
    // closes on focus loss only once it has held the focus.
    // A note menu of the box, which is modal, may have the focus meanwhile.
    const auto* peer = getPeer();
    // Without a window there is no peer, which counts as not focused unless a modal component is
    // open.
    const bool focused = (peer != nullptr && peer->isFocused()) ||
                         juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
    if (focused) {
        hadFocus = true;
        return;
    }
    // This may end the box from its own timer callback, which works because the picker puts off
    // deleting it.
    if (hadFocus && onClose)
        onClose();
}
