/*
 * Draws a strip of coloured zones in line with a keyboard. setZone() stores a value per key, which
 * picks the colour, and a range per zone, whose ends are the edges a user can grab. Each paint
 * lays the key segments out anew from the keyboard's rectangles and sorts them into one list per
 * value. Note callbacks only raise an atomic flag; the timer turns it into held notes and a
 * repaint on the message thread. A drag changes no zone itself but reports the new notes through
 * onZoneEdgeMoved.
 */
#include "ui/widgets/keyboard/Keyzones.h"

#include "ui/graphics/Drawing.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr int lowestNote = 0, highestNote = Keyzones::numNotes - 1;
// One value can hold at most one rectangle per key, so the lists need not grow while a paint fills
// them.
constexpr int reservedRectangles = Keyzones::numNotes;
constexpr float zoneShade = 0.2f, heldShade = 0.5f; // alpha of black
constexpr float heldInset = 1.0f, barInset = 1.0f;  // pixels

// True for a white key just above a black one: E (64) follows the black 63, but C (60) follows the
// white B (59).
bool hasBlackKeyOnLeft(int note) {
    return juce::MidiMessage::isMidiNoteBlack(note - 1) &&
           !juce::MidiMessage::isMidiNoteBlack(note);
}

bool hasBlackKeyOnRight(int note) {
    return juce::MidiMessage::isMidiNoteBlack(note + 1) &&
           !juce::MidiMessage::isMidiNoteBlack(note);
}

uint8_t clampNote(int note) {
    return uint8_t(std::clamp(note, lowestNote, highestNote));
}

} // namespace

Keyzones::Keyzones(juce::MidiKeyboardComponent& followed, juce::MidiKeyboardState& played)
    : keyboard(followed), state(played) {
    setName("keyzones");
    // keyZone starts as all zeros, so zone 0 has to span every key for the ranges to match it.
    zoneRanges[0] = {0, uint8_t(highestNote)};
    for (auto& list : zoneSegments)
        list.ensureStorageAllocated(reservedRectangles);
    state.addListener(this);
    startTimerHz(pollHz);
}

void Keyzones::setPolling(bool polling) {
    if (!polling) {
        // What came since the last poll shows before it stops.
        if (isTimerRunning())
            timerCallback();
        stopTimer();
    } else if (!isTimerRunning())
        startTimerHz(pollHz);
}

Keyzones::~Keyzones() {
    // Polls and note callbacks both use members, so both are ended before the members go. The
    // keyboard and the state must still exist here.
    stopTimer();
    state.removeListener(this);
}

// Where zones overlap, the last call decides a key's value, while each zone keeps its whole range.
// Notes from -5 to 140 fill and record 0..127.
void Keyzones::setZone(int zone, int lowNote, int highNote, int value) {
    const uint8_t low = clampNote(lowNote), high = clampNote(highNote);
    const auto stored = uint8_t(std::clamp(value, 0, noZone));
    if (lowNote <= highNote)
        for (int note = low; note <= high; ++note)
            keyZone[size_t(note)] = stored;
    zoneRanges[int8_t(zone)] = {low, high};
    repaint();
}

void Keyzones::clearZones() {
    keyZone.fill(uint8_t(noZone));
    zoneRanges.clear();
}

void Keyzones::setKeyGeometry(int, float cornerSize) {
    barCornerSize = cornerSize;
}

std::vector<Keyzones::ZoneHandle> Keyzones::findHandles(float x) const {
    std::vector<ZoneHandle> handles;
    // A zone may reach past the keys that the keyboard shows; an edge out there has no place on
    // the strip to be grabbed.
    const auto shown = [&](int note) {
        return note >= keyboard.getRangeStart() && note <= keyboard.getRangeEnd();
    };
    for (const auto& [zone, range] : zoneRanges) {
        // The distance is compared strictly: an edge at x = 100 is grabbed from 96 but not from
        // 95. The else keeps a narrow zone, with both edges in reach, from giving two handles that
        // would move together.
        if (shown(range.low) &&
            std::abs(x - keyboard.getRectangleForKey(range.low).getX()) < grabDistance)
            handles.push_back({zone, range.low, true});
        else if (shown(range.high) &&
                 std::abs(x - keyboard.getRectangleForKey(range.high).getRight()) < grabDistance)
            handles.push_back({zone, range.high, false});
    }
    return handles;
}

// Scans upwards, so where two keys' rectangles overlap the lower note wins. Left of the keys it
// gives one below the first note and right of them one above the last, which can be -1 or 128;
// callers clamp.
int Keyzones::noteAt(float x) const {
    const int first = keyboard.getRangeStart(), last = keyboard.getRangeEnd();
    for (int note = first; note <= last; ++note) {
        const auto key = keyboard.getRectangleForKey(note);
        if (key.getX() <= x && x <= key.getRight())
            return note;
    }
    if (x <= keyboard.getRectangleForKey(first).getX())
        return first - 1;
    if (x >= keyboard.getRectangleForKey(last).getRight())
        return last + 1;
    return 0;
}

void Keyzones::layOutSegments() {
    const int first = keyboard.getRangeStart(), last = keyboard.getRangeEnd();
    const float height = std::max(float(getHeight()), 0.0f);
    for (int note = first; note <= last; ++note) {
        const auto r = keyboard.getRectangleForKey(note);
        keySegments[size_t(note)] =
            juce::MidiMessage::isMidiNoteBlack(note)
                ? juce::Rectangle(r.getX() + 1, r.getY(), std::max(r.getWidth() - 2, 0.0f), height)
                : juce::Rectangle(r.getX(), r.getY(), r.getWidth(), height);
    }
    // White keys give up what the black keys beside them take, so the segments tile the strip.
    for (int note = first; note <= last; ++note) {
        auto& segment = keySegments[size_t(note)];
        // The range checks keep the outermost keys from yielding to a neighbour that is not shown,
        // whose segment this layout has not set. With black segments ending at 28 and starting at
        // 41, a white key from 23 to 46 shrinks to 28..41.
        if (note > first && hasBlackKeyOnLeft(note)) {
            // setX() keeps the width and so moves the right edge, which is why that edge is read
            // first.
            const float right = segment.getRight();
            const float left = keySegments[size_t(note - 1)].getRight();
            segment.setX(left);
            segment.setWidth(std::max(right - left, 0.0f));
        }
        if (note < last && hasBlackKeyOnRight(note))
            segment.setWidth(std::max(keySegments[size_t(note + 1)].getX() - segment.getX(), 0.0f));
    }
}

void Keyzones::fillZoneLists() {
    for (auto& list : zoneSegments)
        list.clear(); // keeps the storage
    // setZone() and clearZones() store values of 0..17 only, so each one is a valid index into the
    // 18 lists.
    for (int note = keyboard.getRangeStart(); note <= keyboard.getRangeEnd(); ++note)
        zoneSegments[keyZone[size_t(note)]].addWithoutMerging(keySegments[size_t(note)]);
}

void Keyzones::paint(juce::Graphics& g) {
    // Both ways of drawing read keySegments, so the layout comes first. Doing it on every paint
    // picks up a changed range or key size of the keyboard.
    layOutSegments();
    if (barCornerSize > 0.0f)
        drawRoundedZones(g);
    else
        drawZones(g);
}

void Keyzones::drawZones(juce::Graphics& g) {
    fillZoneLists();
    for (size_t value = 0; value < zoneSegments.size(); ++value) {
        auto& list = zoneSegments[value];
        if (list.isEmpty())
            continue;
        // Joins the segments of neighbouring keys, which fillZoneLists() added one by one.
        list.consolidate();
        g.setColour(juce::Colour(layerColours[value])
                        .overlaidWith(juce::Colours::black.withAlpha(zoneShade)));
        g.fillRectList(list);
    }
    g.setColour(juce::Colours::black.withAlpha(heldShade));
    for (int note = keyboard.getRangeStart(); note <= keyboard.getRangeEnd(); ++note)
        if (notesDown[note])
            g.fillRect(keySegments[size_t(note)]);
}

void Keyzones::drawRoundedZones(juce::Graphics& g) {
    fillZoneLists();
    for (size_t value = 0; value < zoneSegments.size(); ++value) {
        const auto& list = zoneSegments[value];
        if (list.isEmpty())
            continue;
        // One bar per value runs from its leftmost to its rightmost key. Higher values are drawn
        // later, over lower ones.
        const auto box = list.getBounds();
        drawRoundedRectangle(
            g, juce::Colour(layerColours[value]), CornerMask::top, juce::Colours::transparentBlack,
            {box.getX() + barInset, box.getY(), std::max(box.getWidth() - 2 * barInset, 0.0f),
             std::max(box.getHeight(), 0.0f)},
            barCornerSize, 1.0f);
    }
    g.setColour(juce::Colours::black.withAlpha(heldShade));
    for (int note = keyboard.getRangeStart(); note <= keyboard.getRangeEnd(); ++note) {
        if (!notesDown[note])
            continue;
        const auto s = keySegments[size_t(note)];
        const juce::Rectangle pill(s.getX() + heldInset, s.getY() + heldInset,
                                   std::max(s.getWidth() - 2 * heldInset, 0.0f),
                                   std::max(s.getHeight() - 2 * heldInset, 0.0f));
        g.fillRoundedRectangle(pill, pill.getHeight() / 2);
    }
}

void Keyzones::timerCallback() {
    // The flag is cleared before the notes are read: a note that comes during the loop raises it
    // again and is seen at the next poll. Clearing it afterwards could lose that note.
    if (!dirty.exchange(false))
        return;
    bool changed = false;
    const int channels = keyboard.getMidiChannelsToDisplay();
    for (int note = keyboard.getRangeStart(); note <= keyboard.getRangeEnd(); ++note) {
        const bool on = state.isNoteOnForChannels(channels, note);
        if (on != notesDown[note]) {
            notesDown.setBit(note, on);
            changed = true;
        }
    }
    if (changed)
        repaint();
}

void Keyzones::mouseMove(const juce::MouseEvent& event) {
    if (!onZoneEdgeMoved)
        return;
    setMouseCursor(findHandles(event.position.x).empty()
                       ? juce::MouseCursor::NormalCursor
                       : juce::MouseCursor::LeftRightResizeCursor);
}

void Keyzones::mouseDown(const juce::MouseEvent& event) {
    if (!onZoneEdgeMoved)
        return;
    dragHandles = findHandles(event.position.x);
    dragStartNote = std::clamp(noteAt(event.position.x), lowestNote, highestNote);
    dragging = true;
}

void Keyzones::mouseDrag(const juce::MouseEvent& event) {
    // A drag whose press came while no callback was set has no handles or start note, so it is
    // ignored.
    if (!onZoneEdgeMoved || !dragging)
        return;
    setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    // With a handle on 60 and a press on 61, dragging to 66 gives 60 + 5 = 65, and on to 68 gives
    // 60 + 7 = 67.
    const int delta = noteAt(event.position.x) - dragStartNote;
    // The handles keep their notes from the mouse-down: each call carries the whole movement.
    const auto handles = dragHandles;
    // Loops over a copy and tests the callback each time, because the owner's code may change the
    // handles or remove the callback between two calls.
    for (const auto& handle : handles)
        if (onZoneEdgeMoved)
            onZoneEdgeMoved(handle.zone, clampNote(handle.note + delta), handle.isLowEdge);
}

void Keyzones::mouseUp(const juce::MouseEvent&) {
    if (!onZoneEdgeMoved)
        return;
    dragHandles.clear();
    dragStartNote = 0;
    dragging = false;
}

} // namespace Kivo
