/*
 * Keeps a step sequence as an editable note list and draws the strips round its piano roll: key
 * column, time bar, overview, velocity pins and zoom control. The group owns the list, the
 * selection and the view, and the strips read and change them through it. An edit changes the list
 * and then calls `storeNotes`, which encodes it into the preset record; a record changed from
 * elsewhere is decoded back into the list. `known` holds the record last decoded or written, so
 * the two directions can be told apart. Scroll and zoom go to the instance records from
 * `viewChanged` and are read back in the group's constructor.
 */
#include "ui/parts/patterns/sequencer/GUI_SeqPatternEditorGroup.h"

#include "engine/OS.h"
#include "engine/sound/notes/PreviewNotes.h"
#include "model/tables/TempoSync.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/parts/patterns/ArpeggiatorCommit.h"
#include "ui/parts/patterns/PatternAxis.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using namespace SeqNotes;

/// Below this, a stored step width is taken as never set, and the view fits the pattern.
constexpr float narrowestStoredStep = 5.0f;
// A wheel delta of 0.5 zooms by 1 + 0.7 * 0.5 = 1.35 or scrolls by 25 pixels.
constexpr float wheelZoom = 0.7f, wheelScroll = 50.0f;
constexpr float verticalZoom = 1.5f;
// In units, not steps: `follow` compares it after multiplying the position by `unitsPerStep`.
constexpr float playMoveThreshold = 0.0001f;
/// Auditioned notes sound an octave above the keyboard strip's pitch for the same row.
constexpr int auditionBase = 60;
constexpr int fewestFittedSteps = 8;
constexpr int octave = 12;
constexpr float overviewBarHeight = 2.0f, thinnestBar = 2.0f;
/// Turns of the overview's hue per semitone away from pitch 12.
constexpr float hueSpread = 1.0f / 256.0f;
// Only a trial width: `GUI_SeqKeyboard::resized` measures the keyboard at it and scales from
// there.
constexpr int keyWidth = 10;
/// The zoom control: dragging up by this many pixels adds a pixel to every row.
constexpr float zoomDrag = 0.1f;
constexpr float zoomBackAlpha = 0.2f, zoomBarAlpha = 0.5f;

// The indexes come out in ascending order, which the set difference in `SoundingNotes::follow`
// relies on.
std::vector<int> soundingAt(const NoteList& notes, float unit) {
    std::vector<int> sounding;
    for (size_t index = 0; index < notes.size(); ++index)
        if (notes[index].contains(unit))
            sounding.push_back(int(index));
    return sounding;
}

} // namespace

// Repaints a strip only when the set of sounding notes changes, so a playhead moving through a
// held note or a gap costs no drawing. The strips' paint methods read the place kept here to
// decide which notes to light up.
void SoundingNotes::follow(juce::Component& strip, const NoteList& notes, float position,
                           const Place& placeOf) {
    const float unit = position * unitsPerStep;
    // `lastUnit` stays as it was on this return, so a run of tiny moves adds up until it passes
    // the threshold.
    if (std::abs(unit - lastUnit) <= playMoveThreshold)
        return;
    const auto before = soundingAt(notes, lastUnit), after = soundingAt(notes, unit);
    lastUnit = unit;
    if (before == after)
        return;
    // A strip that gives no place for its notes is drawn again whole.
    if (!placeOf) {
        strip.repaint();
        return;
    }
    // Notes that sound both before and after look the same and are left out: with {0, 2} before
    // and {2, 3} after, only 0 and 3 are repainted.
    std::vector<int> changed;
    std::ranges::set_symmetric_difference(before, after, std::back_inserter(changed));
    for (const int index : changed)
        strip.repaint(placeOf(notes[size_t(index)]));
}

// Keyboard ----------------------------------------------------------------------------------------

GUI_SeqKeyboard::Keyboard::Keyboard(juce::MidiKeyboardState& state, EditorContext& context)
    : MidiKeyboardComponent(state, verticalKeyboardFacingRight), editor(context) {
    setName("keys");
    setAvailableRange(0, numRows - 1);
    setScrollButtonsVisible(false);
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
    // The colours of the main on-screen keyboard.
    constexpr std::pair<int, juce::uint32> colours[] = {
        {whiteNoteColourId, 0xffacbdd5},        {blackNoteColourId, 0xff080a0d},
        {keySeparatorLineColourId, 0x66000000}, {mouseOverKeyOverlayColourId, 0x33ffffff},
        {keyDownOverlayColourId, 0x99e9f2ff},   {textLabelColourId, 0xff151a20},
        {shadowColourId, 0x00000000},
    };
    for (const auto& [id, colour] : colours)
        setColour(id, juce::Colour(colour));
}

// Calls the `Component` version on purpose: it hands the wheel to the parent, whereas the
// keyboard's own handler would scroll the keys away from the grid's rows.
void GUI_SeqKeyboard::Keyboard::mouseWheelMove(const juce::MouseEvent& event,
                                               const juce::MouseWheelDetails& wheel) {
    Component::mouseWheelMove(event, wheel);
}

// Names only the notes divisible by 12, one per octave, and none once the keys are under 9 pixels.
juce::String GUI_SeqKeyboard::Keyboard::getWhiteNoteText(int note) {
    // Below this a white key is too short for a legible name.
    constexpr float shortestLabelledKey = 9.0f;
    if (note % octave != 0 || getKeyWidth() < shortestLabelledKey)
        return {};
    return editor.getOS().getNoteName(note);
}

// The layers go from back to front: key, overlay, separator, name. A held key takes the pressed
// overlay even under the mouse, and a disabled keyboard shows neither overlay. The name's size
// follows the key, so a key of 10 pixels gets 8 pixel text.
void GUI_SeqKeyboard::Keyboard::drawWhiteNote(int note, juce::Graphics& g,
                                              juce::Rectangle<float> area, bool isDown, bool isOver,
                                              juce::Colour line, juce::Colour text) {
    const bool enabled = isEnabled();
    g.setColour(findColour(whiteNoteColourId));
    g.fillRect(area);
    if (enabled && (isDown || isOver)) {
        g.setColour(findColour(isDown ? keyDownOverlayColourId : mouseOverKeyOverlayColourId));
        g.fillRect(area);
    }
    g.setColour(line);
    g.fillRect(area.withTop(area.getBottom() - 1.0f));
    if (const auto name = getWhiteNoteText(note); name.isNotEmpty()) {
        g.setColour(text);
        g.setFont(juce::FontOptions(std::min(12.0f, getKeyWidth() * 0.8f)));
        g.drawText(name, area.reduced(2.0f, 0.0f), juce::Justification::centredRight, false);
    }
}

void GUI_SeqKeyboard::Keyboard::drawBlackNote(int, juce::Graphics& g, juce::Rectangle<float> area,
                                              bool isDown, bool isOver, juce::Colour fill) {
    constexpr float corner = 2.0f, sheen = 0.12f;
    const bool enabled = isEnabled();
    auto key = area.withTrimmedTop(0.5f).withTrimmedBottom(0.5f);
    g.setColour(enabled && isDown   ? fill.brighter(0.6f)
                : enabled && isOver ? fill.brighter(0.3f)
                                    : fill);
    // Widening the key to the left by the corner radius puts its left corners outside the key's
    // area, so it looks square at the base and round only at the tip.
    g.fillRoundedRectangle(key.withTrimmedLeft(-corner), corner);
    g.setColour(juce::Colours::white.withAlpha(sheen));
    g.fillRect(key.withTrimmedLeft(key.getWidth() - 2.0f).reduced(0.0f, 1.0f));
}

GUI_SeqKeyboard::GUI_SeqKeyboard(GUI_SeqPatternEditorGroup& owner, EditorContext& context)
    : GUI_PatternEditorItem(owner, context, "keyboard"),
      keyboard(context.getKeyboardState(), context) {
    addAndMakeVisible(keyboard);
    setSize(GUI_SeqPatternEditorGroup::keyboardWidth, GUI_SeqPatternEditorGroup::gridHeight);
}

// Fits the whole key range to the strip's height, which the group keeps equal to the grid's, so
// that keys and rows line up. The total grows in proportion to the key width: if it is 750 at
// width 10 and the strip is 1500 high, the keys become 20 wide.
void GUI_SeqKeyboard::resized() {
    GUI_PatternEditorItem::resized();
    if (getHeight() < 1)
        return;
    keyboard.setBounds(getLocalBounds());
    keyboard.setKeyWidth(static_cast<float>(keyWidth));
    const float total = keyboard.getTotalKeyboardWidth();
    if (total > 0.0f)
        keyboard.setKeyWidth(static_cast<float>(getHeight()) * keyWidth / total);
}

// Time bar ----------------------------------------------------------------------------------------

GUI_SeqTimeBar::GUI_SeqTimeBar(GUI_SeqPatternEditorGroup& owner, EditorContext& context,
                               ARP_PRESET& settings)
    : GUI_TimeBar(owner, context, "timebar", false), arp(settings) {
    setSize(100, GUI_SeqPatternEditorGroup::timeBarHeight);
    onLoopPointMoved = [&owner, this](int step) {
        // An empty pattern has length 0, and the inner max then keeps the upper limit at 0 rather
        // than -1.
        const int limited = std::clamp(step, 0, std::max(0, int(arp.length) - 1));
        if (limited == arp.loopStart)
            return;
        // The new start must be in place before `storeNotes`, which encodes it into the sequence
        // record, and before `updateLength`, which copies it to the group.
        arp.loopStart = static_cast<int16_t>(limited);
        editor.getDirectMemory().refresh(&arp.loopStart);
        owner.storeNotes(-1);
        owner.updateLength();
        // `storeNotes` returns early when the encoded record comes out the same, so the change of
        // loop start is reported here in its own right.
        owner.patternStored();
        editor.requestUndoSnapshot(true);
    };
    bindings.watch(Kivo::BoundField(arp.length), [this] { update(); });
    bindings.watch(Kivo::BoundField(arp.loopStart), [this] { update(); });
}

// Overview ----------------------------------------------------------------------------------------

GUI_SeqPatternOverview::GUI_SeqPatternOverview(GUI_SeqPatternEditorGroup& owner,
                                               EditorContext& context, ARP_PRESET& settings,
                                               SEQUENCE_PRESET& notes)
    : GUI_PatternEditorOverviewBase(owner, context, "overview"), seqGroup(owner), arp(settings),
      sequence(notes) {
    setSize(584, GUI_SeqPatternEditorGroup::overviewHeight);
    bindings.watchRange(&arp, sizeof(ARP_PRESET), [this] { update(); });
    bindings.watchRange(&sequence, sizeof(SEQUENCE_PRESET), [this] { update(); });
}

// Unlike the other strips, the overview ignores the zoom and squeezes the whole pattern into its
// width; 0 means there is nothing to draw.
float GUI_SeqPatternOverview::getStepWidth() const {
    const int steps = group.getNumSteps();
    return steps > 0 ? getInner().getWidth() / static_cast<float>(steps) : 0.0f;
}

// The lowest and highest pitch in use, widened to about an octave so that a few close notes don't
// spread over the full height. A single note at pitch 5 gives -1 to 11; pitches 0 to 5 widen by 3
// each way, to -3 and 8.
std::pair<int, int> GUI_SeqPatternOverview::pitchRange() const {
    int lowest = highestPitch, highest = lowestPitch;
    for (const auto& note : seqGroup.getNotes()) {
        lowest = std::min(lowest, note.pitch);
        highest = std::max(highest, note.pitch);
    }
    if (highest - lowest < octave) {
        const int widen = (octave - (highest - lowest)) / 2;
        highest += widen;
        lowest -= widen;
    }
    return {lowest, highest};
}

void GUI_SeqPatternOverview::setPlayPosition(float position) {
    // Must come before `paint` next runs, as `paint` brightens the notes at the place that
    // `follow` keeps.
    sounding.follow(*this, seqGroup.getNotes(), position);
    GUI_PatternEditorOverviewBase::setPlayPosition(position);
}

void GUI_SeqPatternOverview::paint(juce::Graphics& g) {
    if (Kivo::GUI_LookAndFeel::of(*this) == nullptr)
        return;
    const float stepWidth = getStepWidth();
    if (stepWidth > 0.0f && std::isfinite(stepWidth)) {
        const auto inner = getInner();
        const auto [lowest, highest] = pitchRange();
        const float span = static_cast<float>(std::max(1, highest - lowest));
        const float unit = stepWidth / unitsPerStep;
        const auto colour = findColour(Kivo::Colour::tint, true);
        const auto clip = g.getClipBounds().toFloat();
        const auto& notes = seqGroup.getNotes();
        for (size_t index = 0; index < notes.size(); ++index) {
            const auto& note = notes[index];
            const float x = inner.getX() + static_cast<float>(note.start) * unit;
            // The width is taken from the two scaled ends, and a very short note still gets 2
            // pixels so that it stays visible.
            const float width =
                std::max(inner.getX() + static_cast<float>(note.end()) * unit - x, thinnestBar);
            // The highest pitch lies at the top, and the 2 pixels held back leave room for the
            // lowest bar. With a height of 50 and a range of 0 to 24, pitch 24 is drawn at 0,
            // pitch 12 at 24 and pitch 0 at 48.
            const float y =
                inner.getY() +
                static_cast<float>(int(inner.getHeight() - 2) * (highest - note.pitch)) / span;
            const juce::Rectangle<float> bar(x, y, width, overviewBarHeight);
            if (!bar.intersects(clip))
                continue;
            const float shade = -static_cast<float>(note.pitch - octave) * hueSpread;
            auto fill = colour.withRotatedHue(shade * Kivo::GUI_LookAndFeel::eventHueFactor);
            // Half a turn of hue gives the opposite colour, so a selected note stands out whatever
            // its pitch has done to the tint.
            if (seqGroup.getSelection().contains(int(index)))
                fill = fill.withRotatedHue(0.5f);
            if (note.contains(sounding.getLastUnit()))
                fill = fill.brighter(2.0f);
            g.setColour(fill);
            g.fillRect(bar);
        }
    }
    // Drawn last so that it lies over the notes, and also when there are no steps.
    paintWindow(g);
}

// Velocity strip ----------------------------------------------------------------------------------

GUI_SeqVelocityBar::GUI_SeqVelocityBar(GUI_SeqPatternEditorGroup& owner, EditorContext& context,
                                       ARP_PRESET& settings)
    : GUI_VelocityBar(owner, context, "velocity"), seqGroup(owner), arp(settings) {
    setSize(100, GUI_SeqPatternEditorGroup::velocityHeight);
    bindings.watch(Kivo::BoundField(arp.length), [this] { update(); });
    // The callback holds `this`, so the destructor has to remove it, and the group's selection
    // must still exist at that point.
    selectionListener = owner.getSelection().addListener([this] { repaint(); });
}

GUI_SeqVelocityBar::~GUI_SeqVelocityBar() {
    seqGroup.getSelection().removeListener(selectionListener);
}

// Gives -1 while the strip has no step width, which also avoids a division by zero.
int GUI_SeqVelocityBar::unitAt(float x) const {
    const float width = getStepWidth();
    return width > 0.0f ? static_cast<int>(x * unitsPerStep / width) : -1;
}

void GUI_SeqVelocityBar::resized() {
    GUI_VelocityBar::resized();
    update();
}

void GUI_SeqVelocityBar::mouseMove(const juce::MouseEvent& event) {
    const int unit = unitAt(event.getEventRelativeTo(this).position.x);
    if (unit == hover)
        return;
    hover = unit;
    repaint();
}

void GUI_SeqVelocityBar::mouseExit(const juce::MouseEvent&) {
    hover = -1;
    repaint();
}

// The press decides for the whole drag which notes may change. If it lands on a selected note,
// only selected notes follow the pointer; otherwise every note passed over does.
void GUI_SeqVelocityBar::mouseDown(const juce::MouseEvent& event) {
    // Drag events keep coming while the mouse is held still, so `autoScroll` can go on moving the
    // view.
    beginDragAutoRepeat(dragRepeatMs);
    const int unit = unitAt(event.position.x);
    editSelectedOnly = false;
    const auto& notes = seqGroup.getNotes();
    for (size_t index = 0; index < notes.size(); ++index)
        if (seqGroup.getSelection().contains(int(index)) && notes[index].contains(float(unit)))
            editSelectedOnly = true;
    // A plain click sets the velocity too, without any movement.
    mouseDrag(event);
}

void GUI_SeqVelocityBar::mouseDrag(const juce::MouseEvent& event) {
    autoScroll(event);
    mouseMove(event);
    // The height is reduced by one and divided by below, so a strip one pixel high can't be
    // edited. The negated comparison also turns away a width that is not a number.
    if (getHeight() < 2 || !(getStepWidth() > 0.0f))
        return;
    const auto position = event.getEventRelativeTo(this).position;
    const int unit = unitAt(position.x);
    // The top pixel gives 127 and the bottom one 0. In a strip 101 high, y = 50 gives t = 63 and a
    // velocity of 64; above the strip the velocity stays at 127 and below it at 0.
    const int t = static_cast<int>(position.y * 127.0f / static_cast<float>(getHeight() - 1));
    const int velocity = t >= 128 ? 0 : std::clamp(127 - t, 0, 127);
    auto& notes = seqGroup.getNotes();
    for (size_t index = 0; index < notes.size(); ++index)
        if (notes[index].contains(float(unit)) &&
            (!editSelectedOnly || seqGroup.getSelection().contains(int(index))))
            notes[index].velocity = velocity;
    seqGroup.storeNotes(-1);
}

void GUI_SeqVelocityBar::mouseUp(const juce::MouseEvent&) {
    // Asked for on release, not in `mouseDrag`, so one drag makes one request however many times
    // it stored.
    editor.requestUndoSnapshot(false);
}

void GUI_SeqVelocityBar::setPlayPosition(float position) {
    // A note's pin: its head round the start, its flag along the note.
    constexpr int headRoom = 5;
    const float unit = getStepWidth() / unitsPerStep;
    // The area to repaint must cover the head, which reaches left of the note's start. A note at x
    // = 40 that is 20 wide repaints from 35 to 65.
    sounding.follow(*this, seqGroup.getNotes(), position, [this, unit](const SeqNote& note) {
        const int x = static_cast<int>(static_cast<float>(note.start) * unit);
        const int width = static_cast<int>(static_cast<float>(note.length) * unit);
        return juce::Rectangle<int>(x - headRoom, 0, width + 2 * headRoom, getHeight());
    });
    GUI_VelocityBar::setPlayPosition(position);
}

void GUI_SeqVelocityBar::paint(juce::Graphics& g) {
    auto* look = Kivo::GUI_LookAndFeel::of(*this);
    const float width = getStepWidth();
    if (look == nullptr || !(width > 0.0f) || !std::isfinite(width))
        return;
    look->drawEventGrid(g, getLocalBounds().toFloat(), width);
    const int height = getHeight();
    const float unit = width / unitsPerStep;
    const auto& notes = seqGroup.getNotes();
    const auto clip = g.getClipBounds();
    for (size_t index = 0; index < notes.size(); ++index) {
        const auto& note = notes[index];
        // Scales 0 to 127 to the height less 2 pixels. In a strip 66 high, velocity 127 gives a
        // bar of 64 and a box from y = 1 that is 62 high; at velocity 0 the box height is held at
        // 0 instead of going negative.
        const int bar = note.velocity * (height - 2) / 127;
        const int x = static_cast<int>(static_cast<float>(note.start) * unit);
        const int right =
            static_cast<int>(static_cast<float>(x) + static_cast<float>(note.length) * unit);
        const juce::Rectangle<int> box(x, height - bar - 1, std::max(right - x, 0),
                                       std::max(bar - 2, 0));
        if (box.getRight() < clip.getX() || box.getX() > clip.getRight())
            continue;
        look->drawVelocityMarker(
            g, height - 2, seqGroup.getSelection().contains(int(index)),
            note.contains(sounding.getLastUnit()), note.contains(static_cast<float>(hover)),
            box.getPosition().toFloat(),
            {static_cast<float>(box.getWidth()), static_cast<float>(box.getHeight())});
    }
}

// Zoom control ------------------------------------------------------------------------------------

GUI_SeqZoom::GUI_SeqZoom(GUI_SeqPatternEditorGroup& owner) : Component("zoom"), group(owner) {
    setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
}

void GUI_SeqZoom::paint(juce::Graphics& g) {
    g.fillAll(juce::Colours::white.withAlpha(zoomBackAlpha));
    const float share = (group.getRowHeight() - PatternAxis::lowestRow) /
                        (PatternAxis::highestRow - PatternAxis::lowestRow);
    // The bar shows where the row height lies between its limits, centred: a share of 0.5 in a
    // control 40 high fills 20 pixels from y = 10. The clamp covers a row height of 0, before the
    // first fit.
    const float height = static_cast<float>(getHeight()) * std::clamp(share, 0.0f, 1.0f);
    g.setColour(juce::Colours::white.withAlpha(zoomBarAlpha));
    g.fillRect(juce::Rectangle<float>(0.0f, (static_cast<float>(getHeight()) - height) / 2.0f,
                                      static_cast<float>(getWidth()), height));
}

// Remembers the row height and the content position at the middle of the view. `mouseDrag` works
// from these each time, not from its last result, so rounding doesn't build up and dragging back
// restores the view.
void GUI_SeqZoom::mouseDown(const juce::MouseEvent&) {
    startRowHeight = group.getRowHeight();
    const float half = group.getVisibleHeight() * 0.5f;
    startCentreRows = group.getScrollY() + half;
    startCentreInView = half;
}

void GUI_SeqZoom::mouseDrag(const juce::MouseEvent& event) {
    if (!(startRowHeight > 0.0f))
        return;
    // The distance is negative upwards, so 20 pixels up turn a row height of 10 into 12.
    const float height =
        startRowHeight - zoomDrag * static_cast<float>(event.getDistanceFromDragStartY());
    group.setRowHeight(height);
    // Reads back the height that the group holds, since the scroll must match that and not the one
    // asked for. With a start height of 10, a centre at 600 and a half view of 100, a height of 12
    // scrolls to 720 - 100 = 620.
    const float now = group.getRowHeight();
    group.setScrollY(now * (startCentreRows / startRowHeight - startCentreInView / now));
    repaint();
}

// Group -------------------------------------------------------------------------------------------

GUI_SeqPatternEditorGroup::GUI_SeqPatternEditorGroup(EditorContext& context, ARP_PRESET& settings,
                                                     SEQUENCE_PRESET& stored, int arpLayer)
    : GUI_PatternEditorGroup(context, "seqGroup"), arp(settings), sequence(stored), layer(arpLayer),
      overview(*this, context, settings, stored), keyboard(*this, context),
      timeBar(*this, context, settings), grid(*this, context, settings, stored),
      velocity(*this, context, settings), zoom(*this) {
    addAndMakeVisible(zoom);
    addItem("overview", overview, overviewHeight, false, false);
    addItem("timebar", timeBar, timeBarHeight, true, false);
    addItem("grid", grid, gridHeight, true, true);
    addItem("velocity", velocity, velocityHeight, true, false);
    addItem("keyboard", keyboard, gridHeight, false, true);
    overview.setViewport(getItemViewport(grid));
    showHorizontalScrollBar(true);
    showVerticalScrollBar(true);

    auto& engine = editor.getOS();
    onStored = [batch = ArpeggiatorCommit::of(engine)] { batch->request(); };

    bindings.watchRange(&sequence, sizeof(SEQUENCE_PRESET), [this] { reload(); });
    bindings.watchRange(&arp, sizeof(ARP_PRESET), [this] { repaint(); });
    bindings.watch(Kivo::BoundField(arp.length), [this] { lengthChanged(); });
    bindings.watch(Kivo::BoundField(arp.loopStart), [this] { viewChanged(); });
    updateLength();

    const auto& views = engine.instanceRecords().arpSeq;
    const auto tabIndex = size_t(tab());
    const INSTANCE_UI_ARP_SEQ_PRESET defaults;
    // A step width or row height of 0 stands for "not set" and makes `resized` fit the view to the
    // pattern.
    stepWidth = PatternAxis::storedStepWidth(views.seqEditorStepWidth[tabIndex],
                                             defaults.seqEditorStepWidth[tabIndex])
                    .value_or(0.0f);
    scrollX = PatternAxis::storedScroll(static_cast<float>(views.seqEditorScroll[tabIndex]));
    rowHeight =
        std::clamp(PatternAxis::storedSize(views.seqEditorRowHeight[tabIndex]).value_or(0.0f), 0.0f,
                   PatternAxis::highestRow);
    scrollY = PatternAxis::storedScroll(static_cast<float>(views.seqEditorScrollY[tabIndex]));
    // Raised to the lower limit only when it is set; a plain clamp to both limits would turn "not
    // set" into a real height and prevent the fit.
    if (rowHeight > 0.0f)
        rowHeight = std::max(rowHeight, PatternAxis::lowestRow);
    // The list and `known` must be taken from the same record, or the first `storeNotes` would see
    // a foreign change.
    notes = decode(sequence);
    known = sequence;
    repaint();
}

GUI_SeqPatternEditorGroup::~GUI_SeqPatternEditorGroup() {
    // The overview was given the grid's viewport, so it lets go before the members and the base
    // class are destroyed.
    overview.setViewport(nullptr);
}

int GUI_SeqPatternEditorGroup::patternSteps() const {
    return std::clamp(static_cast<int>(arp.length), 0, maxSteps);
}

// Replaces the list with the record's notes. The selection holds indexes into the old list and has
// to go with it, and the raised `listGeneration` lets a gesture under way notice that its indexes
// no longer apply.
void GUI_SeqPatternEditorGroup::takeRecord() {
    selection.clear();
    notes = decode(sequence);
    known = sequence;
    ++listGeneration;
}

void GUI_SeqPatternEditorGroup::reload() {
    // While `storeNotes` is writing, the change is the group's own; decoding it again would drop
    // the selection and break off the gesture that caused it.
    if (!storing)
        takeRecord();
    repaint();
}

void GUI_SeqPatternEditorGroup::rebuild() {
    takeRecord();
    repaint();
    updateLength();
}

// Encodes the list for the new length and then fits the view again. `numSteps` is set first
// because `setZoomRange` divides by it.
void GUI_SeqPatternEditorGroup::lengthChanged() {
    numSteps = patternSteps();
    storeNotes(-1);
    setZoomRange();
    viewChanged();
}

// Writes the list into the sequence record, and plays the note at `auditionIndex` if that is a
// valid index, auditioning is on and the sequence is not playing. When the encoded result equals
// the record, nothing is written, reported or played. Callers that change something besides the
// notes therefore call `patternStored` themselves.
void GUI_SeqPatternEditorGroup::storeNotes(int auditionIndex) {
    const juce::ScopedValueSetter<bool> guard(storing, true);
    if (sequence != known) {
        // Loaded while the list was not looking: the loaded notes win.
        takeRecord();
        // The index referred to the list that was just replaced.
        auditionIndex = -1;
    }
    const auto encoded = encode(notes, patternSteps(), std::max(0, int(arp.loopStart)));
    if (encoded == sequence)
        return;
    sequence = encoded;
    // Kept in step with `sequence`, or the next call would take this write for a foreign one and
    // discard the edits made since.
    known = encoded;
    patternStored();
    auto& engine = editor.getOS();
    if (auditionIndex >= 0 && auditionIndex < int(notes.size()) &&
        engine.instanceRecords().arpSeq.auditionPatternNotes != 0 && !isPlaying()) {
        const int note = notes[size_t(auditionIndex)].pitch + auditionBase;
        // Stopping first keeps notes from piling up when a drag crosses several rows; pitch 0 then
        // sounds as note 60.
        engine.stopPreviewNotes();
        if (note >= 0 && note < numRows)
            engine.queuePreviewNote(layer < 0 ? Kivo::PreviewNotes::everyLayer : layer, note);
    }
    editor.getDirectMemory().refresh(&sequence);
}

// Replaces the notes, the length and, if needed, the loop start with those of a MIDI file, read at
// the arpeggiator's step length. A file that can't be imported returns its error before anything
// has changed.
Kivo::Result<> GUI_SeqPatternEditorGroup::loadMidiFile(const juce::MidiFile& file) {
    auto imported = fromMidi(file, Kivo::arpStepBeats(arp.speed));
    if (!imported)
        return Kivo::Error{imported.error()};
    notes = std::move(imported->notes);
    // Marks the current record as seen, so that `storeNotes` writes the imported notes over it
    // instead of reloading it. This has to precede the refresh of the length, whose watcher also
    // stores the list.
    known = sequence;
    selection.clear();
    ++listGeneration;
    arp.length = static_cast<int16_t>(imported->steps);
    // A loop start beyond the new end moves to the last step: 20 becomes 15 in a pattern of 16
    // steps.
    arp.loopStart = static_cast<int16_t>(std::clamp(int(arp.loopStart), 0, imported->steps - 1));
    editor.getDirectMemory().refresh(&arp.length);
    storeNotes(-1);
    patternStored();
    return {};
}

// Brings the sizes of grid and keyboard, the loop start and the scroll bar into line with the
// pattern and the zoom. Until a step width is set the grid has no width. The scroll bar is set
// without notification, so its listeners don't take this for scrolling by the user.
void GUI_SeqPatternEditorGroup::updateLength() {
    numSteps = patternSteps();
    loopStart = std::clamp(static_cast<int>(arp.loopStart), 0, std::max(0, numSteps - 1));
    const float width = stepWidth > 0.0f && std::isfinite(stepWidth) ? stepWidth : 0.0f;
    const int gridHeightNow = static_cast<int>(rowHeight * numRows);
    grid.setSize(static_cast<int>(static_cast<float>(numSteps) * width), gridHeightNow);
    grid.setLaneHeight(10.0f);
    grid.update();
    keyboard.setSize(keyboardWidth, gridHeightNow);
    keyboard.update();
    GUI_PatternEditorGroup::updateLength();
    vscroll.setRangeLimits(0.0, std::max(0, gridHeightNow), juce::dontSendNotification);
    vscroll.setCurrentRange(scrollY, std::max(0.0f, getVisibleHeight()),
                            juce::dontSendNotification);
    timeBar.update();
}

// Fits the view to the notes with one spare row above and below. Pitches 0 to 10 take 13 rows, so
// a view 260 high gets rows of 20 pixels, scrolled to centre on pitch 5. An empty list shows an
// octave either side of pitch 0. Without steps or a view size, the zoom stays as it was.
void GUI_SeqPatternEditorGroup::setZoomRange() {
    auto* view = getItemViewport(grid);
    if (numSteps <= 0 || !(getVisibleWidth() > 0.0f) || view == nullptr || view->getWidth() <= 0 ||
        view->getHeight() <= 0)
        return;
    int lowest = highestPitch, highest = lowestPitch;
    for (const auto& note : notes) {
        lowest = std::min(lowest, note.pitch - 1);
        highest = std::max(highest, note.pitch + 1);
    }
    if (notes.empty()) {
        lowest = -octave;
        highest = octave;
    }
    const int width = view->getWidth(), height = view->getHeight();
    setRowHeight(static_cast<float>(height / std::max(1, highest - lowest + 1)));
    // Uses the row height just set, so the two calls can't change places.
    setScrollY(static_cast<float>(highestPitch - (lowest + highest) / 2) * rowHeight -
               static_cast<float>(height / 2));
    // Patterns under 8 steps are spaced as if they had 8: 4 steps in a view of 640 pixels get 80
    // each, not 160.
    setStepWidth(static_cast<float>(width / std::max(numSteps, fewestFittedSteps)));
    setScrollX(0.0f);
}

// Changes the row height while the content at `contentY` stays `inView` pixels below the view's
// top. Going from 10 to 15 with `contentY` 600 and `inView` 100 scrolls to 900 - 100 = 800.
// `contentY` must be measured at the old height; if that was 0 there is no place to keep, and the
// scroll is left alone.
void GUI_SeqPatternEditorGroup::setRowHeightAbout(float height, float contentY, float inView) {
    const float old = rowHeight;
    setRowHeight(height);
    if (old > 0.0f)
        setScrollY((contentY / old - inView / rowHeight) * rowHeight);
}

void GUI_SeqPatternEditorGroup::zoomInVertically() {
    const float half = getVisibleHeight() * 0.5f;
    setRowHeightAbout(rowHeight * verticalZoom, scrollY + half, half);
}

void GUI_SeqPatternEditorGroup::zoomOutVertically() {
    const float half = getVisibleHeight() * 0.5f;
    setRowHeightAbout(rowHeight / verticalZoom, scrollY + half, half);
}

// Saves the view under the current tab, in the fields that the constructor restores. Scroll
// positions are rounded to whole pixels, the zoom is not.
void GUI_SeqPatternEditorGroup::viewChanged() {
    GUI_PatternEditorGroup::viewChanged();
    auto& views = editor.instanceRecords().arpSeq;
    const auto tabIndex = size_t(tab());
    views.seqEditorStepWidth[tabIndex] = stepWidth;
    views.seqEditorScroll[tabIndex] = juce::roundToInt(scrollX);
    views.seqEditorRowHeight[tabIndex] = rowHeight;
    views.seqEditorScrollY[tabIndex] = juce::roundToInt(scrollY);
}

void GUI_SeqPatternEditorGroup::resized() {
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    GUI_PatternEditorGroup::resized();
    // Comes after the base class has laid out the viewports, because the fit needs their size.
    if (stepWidth < narrowestStoredStep || rowHeight <= 0.0f)
        setZoomRange();
    updateLength();
}

// `setZoomRange` does nothing while the grid's viewport has no size, so the fit is tried again
// here once it has one.
void GUI_SeqPatternEditorGroup::viewportResized() {
    updateLength();
    if (stepWidth < narrowestStoredStep || rowHeight <= 0.0f)
        setZoomRange();
}

// Ctrl zooms the steps, Ctrl with Shift the rows, and no Ctrl scrolls; with Alt held, the view
// stays put.
void GUI_SeqPatternEditorGroup::mouseWheelMove(const juce::MouseEvent& event,
                                               const juce::MouseWheelDetails& wheel) {
    float dx = wheel.deltaX, dy = wheel.deltaY;
    const auto& mods = event.mods;
    // Some systems report the wheel as horizontal while Shift is held; swapping brings it back to
    // `dy`, which the zoom reads.
    if (mods.isShiftDown() && dy == 0.0f && dx != 0.0f)
        std::swap(dx, dy);
    const bool ctrl = mods.isCtrlDown(), shift = mods.isShiftDown(), alt = mods.isAltDown();
    auto* view = getItemViewport(grid);
    if (ctrl && !alt && view != nullptr && dy != 0.0f) {
        // Undoes the system's reversed scrolling, so that a turn of the wheel zooms the same way
        // under either setting.
        const float d = wheel.isReversed ? -dy : dy;
        // Both positions are taken before the zoom changes the grid's size. They keep the step
        // under the pointer in place: at x = 400 in the grid and 100 in the view, widening steps
        // from 20 to 27 scrolls to 20 * 27 - 100 = 440.
        const auto inGrid = event.getEventRelativeTo(&grid).position;
        const auto inView = event.getEventRelativeTo(view).position;
        if (!shift && stepWidth > 0.0f) {
            const float old = stepWidth;
            setStepWidth(stepWidth * (1.0f + wheelZoom * d));
            setScrollX((inGrid.x / old - inView.x / stepWidth) * stepWidth);
        } else if (shift) {
            setRowHeightAbout(rowHeight * (1.0f + wheelZoom * d), inGrid.y, inView.y);
        }
    } else if (!ctrl && !alt) {
        if (dx != 0.0f) {
            setScrollX(scrollX - wheelScroll * dx);
            // Following the playhead would pull the view back from where the user has just
            // scrolled; vertical scrolling doesn't interfere with it.
            cancelFollow();
        }
        if (dy != 0.0f)
            setScrollY(scrollY - wheelScroll * dy);
    }
    repaint();
}
