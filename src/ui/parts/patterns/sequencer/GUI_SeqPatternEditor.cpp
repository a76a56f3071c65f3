/*
 * Edits the group's note list through the mouse, the wheel and commands, and draws it. Notes are
 * known by their index in the list. Moves and resizes are worked out from a copy in snapshot and
 * not from the current notes, so that the steps of a drag do not add up. An edit changes the list
 * in place and then calls storeNotes; the changed flag gathers the edits of one gesture or command
 * into one undo request. Painting compares how the notes look now with the last paint and has only
 * the tiles redrawn where they differ.
 */
#include "ui/parts/patterns/sequencer/GUI_SeqPatternEditor.h"

#include "ui/editor/EditorContext.h"
#include "ui/editor/commands/EditorCommands.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/patterns/Poof.h"
#include "ui/parts/patterns/sequencer/GUI_SeqPatternEditorGroup.h"
#include "ui/skin/LumarLookAndFeel.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <unordered_map>

namespace {

using Kivo::EditorCommand;
using Tool = Kivo::PatternEditTool;
using namespace SeqNotes;

/// A pencil press turns into a move once the pointer has gone this far.
constexpr int moveThreshold = 4;
/// The zones at a note's ends that resize it.
constexpr int edgeZone = 10;
/// Resizes snap to quarter steps unless Shift is held.
constexpr int resizeSnap = unitsPerStep / 4;
/// Shift and the wheel move notes by an eighth of a step.
constexpr int wheelNudge = unitsPerStep / 8;
constexpr float wheelVelocityStep = 50.0f;
constexpr float gridLaneHeight = 10.0f;
constexpr int octave = 12;
constexpr juce::uint32 lightRow = PatternRows::light, darkRow = PatternRows::dark;
constexpr float fileHoverAlpha = 0.3f;

// The commands handed to the base class. Those that perform has no case for, such as the zooms,
// selectNone and the choice of a tool, are passed on to the base there.
constexpr EditorCommand gridCommands[] = {
    EditorCommand::moveUp,          EditorCommand::moveDown,  EditorCommand::moveLeft,
    EditorCommand::moveRight,       EditorCommand::octaveUp,  EditorCommand::octaveDown,
    EditorCommand::zoomIn,          EditorCommand::zoomOut,   EditorCommand::verticalZoomIn,
    EditorCommand::verticalZoomOut, EditorCommand::selectAll, EditorCommand::selectNone,
    EditorCommand::duplicate,       EditorCommand::remove,    EditorCommand::invertSelection,
    EditorCommand::quantize,        EditorCommand::pencil,    EditorCommand::paint,
    EditorCommand::eraser,          EditorCommand::lasso,     EditorCommand::drag,
};

// The note must not be negative, as the remainder would then index before the table. paintRows
// keeps to this by asking for the note below only when midi is above 0.
bool isBlackKey(int midiNote) {
    constexpr bool black[] = {false, true,  false, true,  false, false,
                              true,  false, true,  false, true,  false};
    return black[midiNote % octave];
}

/// Which end of a note a point is at: -1 the left, 1 the right, 0 neither.
int edgeAt(juce::Rectangle<int> box, juce::Point<int> point) {
    if (point.y < box.getY() || point.y >= box.getBottom())
        return 0;
    // The last pixel column of the box belongs to no zone. In a narrow note the left zone is
    // served first and the right one gets what remains: a box 31 wide has zones at 0 to 9 and 20
    // to 29 with a middle to move it by, while one 16 wide has 0 to 9 and 10 to 14 and no middle.
    const int width = box.getWidth() - 1;
    const int left = std::min(width, edgeZone);
    if (point.x >= box.getX() && point.x < box.getX() + left)
        return -1;
    const int right = std::min(width - left, edgeZone);
    if (point.x >= box.getRight() - 1 - right && point.x < box.getRight() - 1)
        return 1;
    return 0;
}

// The raw flags also hold the mouse buttons, so they are masked down to the keys first. The match
// is exact: Shift with Alt counts as neither.
bool onlyModifier(const juce::ModifierKeys& mods, int flag) {
    constexpr int keys = juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier |
                         juce::ModifierKeys::altModifier | juce::ModifierKeys::commandModifier;
    return (mods.getRawFlags() & keys) == flag;
}

} // namespace

GUI_SeqPatternEditor::GUI_SeqPatternEditor(GUI_SeqPatternEditorGroup& owner, EditorContext& context,
                                           ARP_PRESET& settings, SEQUENCE_PRESET& notes)
    : GUI_PatternEditorBase(owner, context, "grid", gridCommands,
                            {{&settings, sizeof(ARP_PRESET)}, {&notes, sizeof(SEQUENCE_PRESET)}}),
      seqGroup(owner) {
    setLaneHeight(gridLaneHeight);
}

float GUI_SeqPatternEditor::rowHeight() const {
    return group.getRowHeight();
}

// Has to hold before a position is turned into a step or a row, since that divides by these sizes.
// A width that is not a number fails the first comparison, an infinite one the second.
bool GUI_SeqPatternEditor::ready() const {
    const float width = getStepWidth();
    return width > 0.0f && std::isfinite(width) && rowHeight() > 0.0f;
}

juce::Rectangle<int> GUI_SeqPatternEditor::getNoteBounds(int index) const {
    return boundsOf(seqGroup.getNotes()[size_t(index)], getStepWidth(), rowHeight());
}

// The copy is matched to the list by index, so it has to be taken again after notes were added or
// removed and before a move or resize reads it.
void GUI_SeqPatternEditor::takeSnapshot() {
    snapshot = seqGroup.getNotes();
}

// Edits -------------------------------------------------------------------------------------------

int GUI_SeqPatternEditor::addNote(int start, int pitch) {
    auto& notes = seqGroup.getNotes();
    // A full list takes no more notes; callers get -1 and must not use it as an index.
    if (notes.size() >= size_t(maxNotes))
        return -1;
    notes.push_back({start, newLength, std::clamp(pitch, lowestPitch, highestPitch), newVelocity});
    const int index = int(notes.size()) - 1;
    changed = true;
    seqGroup.storeNotes(index);
    return index;
}

// The offsets count from the snapshot and not from the last call, so a drag passes its whole
// distance each time. If the sizes differ, the indexes would no longer match and a fresh copy is
// taken.
void GUI_SeqPatternEditor::moveNotes(const std::vector<int>& indexes, int dStart, int dPitch) {
    auto& notes = seqGroup.getNotes();
    if (snapshot.size() != notes.size())
        takeSnapshot();
    const int given = SeqNotes::move(notes, snapshot, indexes, dStart, dPitch, group.getNumSteps());
    changed = true;
    // The clicked note is named only when the offset that move returned differs from the last one.
    // A drag that stays on its row passes -1 however often it is called.
    seqGroup.storeNotes(given != lastVerticalOffset ? clickedNote : -1);
    lastVerticalOffset = given;
}

// Takes the indexes by value, as it sorts them and as the selection they often come from changes
// on the way. Duplicates are dropped, since a second erase at the same index would hit the note
// that moved up into its place.
void GUI_SeqPatternEditor::deleteNotes(std::vector<int> indexes) {
    auto& notes = seqGroup.getNotes();
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    bool any = false;
    // From the highest index down, so that an erase does not shift the ones still to come. The box
    // is read before the erase, while the index still means this note.
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index) {
        if (*index < 0 || *index >= int(notes.size()))
            continue;
        const auto box = getNoteBounds(*index);
        Poof::show(*this, box.withSize(box.getWidth() - 1, box.getHeight()));
        notes.erase(notes.begin() + *index);
        selection.remove(*index, true);
        // The clicked note has to go on meaning the same note: with 5 clicked, erasing 2 makes it
        // 4, and erasing 5 itself leaves none.
        if (clickedNote == *index)
            clickedNote = -1;
        else if (clickedNote > *index)
            --clickedNote;
        any = true;
    }
    if (!any)
        return;
    changed = true;
    takeSnapshot();
    seqGroup.storeNotes(-1);
}

// When duplicate returns nothing, neither the list nor the undo state is touched. Otherwise the
// selection passes to the copies, so that a following move takes them and leaves the originals.
void GUI_SeqPatternEditor::duplicateSelection() {
    const auto copies =
        SeqNotes::duplicate(seqGroup.getNotes(), selection.toArray(), group.getNumSteps());
    if (!copies)
        return;
    changed = true;
    seqGroup.storeNotes(-1);
    selection.set(*copies);
}

void GUI_SeqPatternEditor::quantizeNotes(const std::vector<int>& indexes) {
    if (indexes.empty())
        return;
    SeqNotes::quantize(seqGroup.getNotes(), indexes);
    changed = true;
    seqGroup.storeNotes(-1);
}

// What a drag acts on: the selected notes and the pressed one, which pressNote does not select by
// itself. Indexes past the end are left out, and the pressed note is not listed twice: a selection
// of 1 and 2 with 4 pressed gives 1, 2, 4.
std::vector<int> GUI_SeqPatternEditor::getEditedNotes() const {
    auto edited = selection.toArray();
    const int count = int(seqGroup.getNotes().size());
    std::erase_if(edited, [count](int index) { return index >= count; });
    if (clickedNote >= 0 && clickedNote < count && !selection.contains(clickedNote))
        edited.push_back(clickedNote);
    return edited;
}

std::optional<int> GUI_SeqPatternEditor::getNearestNote(juce::Point<int> point) const {
    return nearestNote(seqGroup.getNotes(), point, getStepWidth(), rowHeight());
}

// The indexes come out in rising order, which getPlayChangeArea relies on.
std::vector<int> GUI_SeqPatternEditor::getPlayingNotes(float unit) const {
    std::vector<int> playing;
    const auto& notes = seqGroup.getNotes();
    for (size_t index = 0; index < notes.size(); ++index)
        if (notes[index].contains(unit) && getLocalBounds().intersects(getNoteBounds(int(index))))
            playing.push_back(int(index));
    return playing;
}

juce::RectangleList<int> GUI_SeqPatternEditor::getPlayChangeArea(float fromUnit,
                                                                 float toUnit) const {
    const auto before = getPlayingNotes(fromUnit), after = getPlayingNotes(toUnit);
    std::vector<int> changed;
    // The symmetric difference needs both lists sorted. It leaves the notes that started or
    // stopped: 1 and 3 before and 3 and 4 after give 1 and 4, so a note that plays on is not
    // painted again.
    std::ranges::set_symmetric_difference(before, after, std::back_inserter(changed));
    juce::RectangleList<int> area;
    for (const int index : changed)
        area.addWithoutMerging(getNoteBounds(index).expanded(1));
    return area;
}

void GUI_SeqPatternEditor::scrollToSelection() {
    const auto chosen = selection.toArray();
    const auto& notes = seqGroup.getNotes();
    int first = std::numeric_limits<int>::max(), last = std::numeric_limits<int>::min();
    int lowest = highestPitch, highest = lowestPitch;
    for (const int index : chosen) {
        if (index < 0 || index >= int(notes.size()))
            continue;
        const auto& note = notes[size_t(index)];
        first = std::min(first, note.start);
        last = std::max(last, note.end());
        lowest = std::min(lowest, note.pitch);
        highest = std::max(highest, note.pitch);
    }
    // The start values are crossed, so this holds when no index was valid and there is nothing to
    // scroll to.
    if (first > last)
        return;
    const float width = getStepWidth(), height = rowHeight();
    auto* viewport = group.getItemViewport(*this);
    if (viewport == nullptr || !ready())
        return;
    // Works on one axis and returns the new scroll position. A range that fits is moved by the
    // least distance: 400 to 500 in a view of 300 at 150 gives 200. One that is too large is left
    // alone while some of it is seen and centred otherwise: 0 to 1000 with the view at 1200 gives
    // 350.
    const auto bringIntoView = [](float from, float to, float view, float size) -> float {
        if (to - from <= size) {
            if (from < view)
                return from;
            if (to > view + size)
                return to - size;
            return view;
        }
        if (to < view || from > view + size)
            return (from + to) / 2.0f - size / 2.0f;
        return view;
    };
    // A step of room is left on both sides, and a row above and below, so that a single pitch asks
    // for three rows.
    const float x1 = float(int(width * float(first - unitsPerStep) / unitsPerStep));
    const float x2 = float(int(width * float(last + unitsPerStep) / unitsPerStep));
    const float y1 = float(int(height * float(highestPitch - 1 - highest)));
    const float y2 = float(int(height * float(highestPitch + 2 - lowest)));
    group.setScrollX(bringIntoView(x1, x2, group.getScrollX(), float(viewport->getWidth())));
    group.setScrollY(bringIntoView(y1, y2, group.getScrollY(), float(viewport->getHeight())));
}

// Commands ----------------------------------------------------------------------------------------

bool GUI_SeqPatternEditor::perform(const InvocationInfo& invocation) {
    if (!isEnabled() || !isShowing())
        return false;
    const auto command = static_cast<EditorCommand>(invocation.commandID);
    // A command has no press to start from, so it sets up what a mouse press would: a fresh
    // snapshot, no earlier vertical offset and no clicked note. A clicked note left over would be
    // named to storeNotes.
    const auto moveBy = [this](int dStart, int dPitch) {
        takeSnapshot();
        lastVerticalOffset = 0;
        clickedNote = -1;
        moveNotes(selection.toArray(), dStart, dPitch);
        scrollToSelection();
    };
    changed = false;
    switch (command) {
    case EditorCommand::moveUp:
        moveBy(0, 1);
        break;
    case EditorCommand::moveDown:
        moveBy(0, -1);
        break;
    case EditorCommand::moveLeft:
        moveBy(-unitsPerStep, 0);
        break;
    case EditorCommand::moveRight:
        moveBy(unitsPerStep, 0);
        break;
    case EditorCommand::octaveUp:
        moveBy(0, octave);
        break;
    case EditorCommand::octaveDown:
        moveBy(0, -octave);
        break;
    case EditorCommand::selectAll: {
        std::vector<int> all(seqGroup.getNotes().size());
        std::iota(all.begin(), all.end(), 0);
        selection.set(all);
        break;
    }
    case EditorCommand::invertSelection: {
        std::vector<int> inverted;
        for (int index = 0; index < int(seqGroup.getNotes().size()); ++index)
            if (!selection.contains(index))
                inverted.push_back(index);
        selection.set(inverted);
        break;
    }
    case EditorCommand::duplicate:
        duplicateSelection();
        break;
    case EditorCommand::remove:
        deleteNotes(selection.toArray());
        break;
    case EditorCommand::quantize:
        quantizeNotes(selection.toArray());
        break;
    // The command comes for the press and for the release of the key, and isKeyDown tells them
    // apart. The pointer may be at rest, so the cursor has to be asked for again here.
    case EditorCommand::drag:
        dragKeyHeld = invocation.isKeyDown;
        juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
        break;
    default:
        return GUI_PatternEditorBase::perform(invocation);
    }
    // Commands that only touch the selection leave the flag unset and so ask for no undo step. The
    // exchange clears it for the next one.
    if (std::exchange(changed, false))
        editor.requestUndoSnapshot(false);
    return true;
}

// Play position -----------------------------------------------------------------------------------

void GUI_SeqPatternEditor::setPlayPosition(float position) {
    const float unit = position * unitsPerStep;
    // Compared with the last position that was taken over, so movements too small to count add up
    // until they do. lastPlayhead is set before the repaints because currentNoteLooks reads it to
    // tell which notes play.
    if (std::abs(unit - lastPlayhead) > 0.0001f) {
        const auto changed = getPlayChangeArea(lastPlayhead, unit);
        lastPlayhead = unit;
        for (const auto& area : changed)
            repaint(area);
    }
    GUI_PatternEditorBase::setPlayPosition(position);
    const float width = getStepWidth();
    // Half of the viewport's width is taken off to keep the play position in the middle of the
    // view.
    if (views.followPlayPosition != 0 && position >= 0.0f && width * position >= 0.0f)
        if (auto* viewport = group.getItemViewport(*this))
            group.setScrollX(width * position - float(viewport->getWidth() / 2));
}

void GUI_SeqPatternEditor::update() {
    setLaneHeight(gridLaneHeight);
    GUI_PatternEditorBase::update();
}

// A resize changes only a note's start and length, so there is no reason to leave the rows in
// view.
bool GUI_SeqPatternEditor::autoScrollsVertically() const {
    return dragMode != resizeLeft && dragMode != resizeRight;
}

void GUI_SeqPatternEditor::resized() {
    GUI_PatternEditorBase::resized();
    update();
}

// Mouse -------------------------------------------------------------------------------------------

bool GUI_SeqPatternEditor::gestureLost() const {
    // The generation is noted at the press. If it has changed since, the clicked index and the
    // snapshot may belong to another list and must not be applied to this one.
    return gestureGeneration != seqGroup.getListGeneration();
}

// Drops everything that a gesture holds and asks for at most one undo step, however many edits the
// drag made. Called on release and when mouseDrag finds the list replaced.
void GUI_SeqPatternEditor::endGesture() {
    dragMode = none;
    clickedNote = -1;
    lassoArea = {};
    mouseDownSelection.clear();
    paintedColumns.clear();
    panning = false;
    if (std::exchange(changed, false))
        editor.requestUndoSnapshot(false);
    repaint();
}

// A note outside the selection clears it unless the modifiers extend it, and is itself not
// selected yet: getEditedNotes adds it for a drag, and clickSelect selects it if the press turns
// out to be a click. A note inside the selection leaves it whole, so that a drag moves all of it.
void GUI_SeqPatternEditor::pressNote(int index, const juce::MouseEvent& event) {
    if (!selection.contains(index)) {
        if (PatternGesture::extendsSelection(event.mods))
            selection.add(index);
        else
            selection.clear();
    }
    clickedNote = index;
    const int edge = edgeAt(getNoteBounds(index), mouseDownPosition);
    dragMode = edge < 0 ? resizeLeft : edge > 0 ? resizeRight : move;
}

// Sets up the state that mouseDrag and mouseUp go by. Panning comes first and touches no notes, so
// it works with any tool and needs no usable step width. After that the old gesture's state is
// reset, the snapshot and selection are saved, and the tool decides the drag mode.
void GUI_SeqPatternEditor::mouseDown(const juce::MouseEvent& event) {
    juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
    gestureGeneration = seqGroup.getListGeneration();
    changed = false;
    if (dragKeyHeld || event.mods.isMiddleButtonDown()) {
        panning = true;
        panStartX = group.getScrollX();
        panStartY = group.getScrollY();
        return;
    }
    if (!ready())
        return;
    // Repeats the drag events while the pointer rests, so that a drag held still goes on
    // scrolling.
    beginDragAutoRepeat(dragRepeatMs);
    lastVerticalOffset = 0;
    mouseDownPosition = event.getPosition();
    dragMode = none;
    clickedNote = -1;
    lassoArea = {};
    takeSnapshot();
    mouseDownSelection.set(selection.toArray());

    const auto& notes = seqGroup.getNotes();
    const auto hit = noteAt(notes, mouseDownPosition, getStepWidth(), rowHeight());
    // Every tool but the eraser erases with the right button and takes a pressed note.
    const auto erasesOrPresses = [&] {
        // Erasing is asked first, so that a right press on a note erases it and does not grab it.
        // False means an empty spot, which leaves the press to the tool.
        if (PatternGesture::erases(event.mods)) {
            dragMode = erase;
            eraseAt(mouseDownPosition);
        } else if (hit) {
            pressNote(*hit, event);
        } else {
            return false;
        }
        return true;
    };
    switch (getCurrentTool()) {
    case Tool::pencil:
        if (!erasesOrPresses()) {
            selection.clear();
            dragMode = draw;
            const int column = static_cast<int>(float(mouseDownPosition.x) / getStepWidth());
            if (column >= 0 && column < group.getNumSteps()) {
                clickedNote =
                    addNote(column * unitsPerStep, pitchAt(mouseDownPosition.y, rowHeight()));
                // Taken again with the new note in it, so that its index is valid in the copy when
                // the press goes on into a move. The note may also be missing, with clickedNote at
                // -1, when the list is full.
                takeSnapshot();
                if (clickedNote >= 0)
                    selection.set({clickedNote});
            }
        }
        break;
    case Tool::paint:
        // Has to be emptied at each press: mouseUp reads an empty set as a press that painted
        // nothing.
        paintedColumns.clear();
        if (!erasesOrPresses()) {
            dragMode = draw;
            paintAt(event);
            selection.clear();
        }
        break;
    case Tool::lasso:
        if (!erasesOrPresses()) {
            if (!PatternGesture::extendsSelection(event.mods)) {
                selection.clear();
                mouseDownSelection.clear();
            }
            dragMode = lasso;
            commonDrag(event);
        }
        break;
    case Tool::eraser:
        // A press on a selected note erases the whole selection, one on another note just that
        // note. eraseAt then looks at the same point again in the changed list, so an unselected
        // note that overlapped there goes as well.
        if (hit && selection.contains(*hit)) {
            deleteNotes(selection.toArray());
            selection.clear();
            mouseDownSelection.clear();
        }
        dragMode = erase;
        eraseAt(mouseDownPosition);
        break;
    }
    repaint();
}

void GUI_SeqPatternEditor::mouseDrag(const juce::MouseEvent& event) {
    if (panning) {
        const auto distance = event.getOffsetFromDragStart().toFloat();
        group.setScrollX(panStartX - distance.x);
        group.setScrollY(panStartY - distance.y);
        group.cancelFollow();
        return;
    }
    if (dragMode == none || !ready())
        return;
    // Checked before an edit is made, as the list can be replaced between two drag events.
    if (gestureLost()) {
        endGesture();
        return;
    }
    autoScroll(event);
    const auto position = event.getEventRelativeTo(this).getPosition();
    switch (getCurrentTool()) {
    case Tool::pencil:
        if (dragMode == erase)
            eraseAt(position);
        else if (dragMode == draw) {
            // Below the threshold the new note stays on the step where it was drawn, so a shaky
            // click does not shift it. With no note drawn there is nothing to move.
            if (position.getDistanceFrom(mouseDownPosition) >= moveThreshold && clickedNote >= 0) {
                dragMode = move;
                commonDrag(event);
            }
        } else
            commonDrag(event);
        break;
    case Tool::paint:
        if (dragMode == erase)
            eraseAt(position);
        else if (dragMode == draw)
            paintAt(event);
        else
            commonDrag(event);
        break;
    case Tool::lasso:
        commonDrag(event);
        break;
    case Tool::eraser:
        if (dragMode == erase)
            eraseAt(position);
        break;
    }
}

void GUI_SeqPatternEditor::eraseAt(juce::Point<int> position) {
    if (const auto hit = noteAt(seqGroup.getNotes(), position, getStepWidth(), rowHeight()))
        deleteNotes({*hit});
}

void GUI_SeqPatternEditor::paintAt(const juce::MouseEvent& event) {
    const auto position = event.getEventRelativeTo(this).getPosition();
    const int column = static_cast<int>(float(position.x) / getStepWidth());
    if (position.x < 0 || column < 0 || column >= group.getNumSteps())
        return;
    const int unit = column * unitsPerStep;
    // The stroke stays on the pressed row however the pointer wanders, unless Shift lets it
    // follow.
    const int row = event.mods.isShiftDown() ? position.y : mouseDownPosition.y;
    const int pressedPitch = pitchAt(mouseDownPosition.y, rowHeight());
    // The end is outside the note, so a column that starts just where a note ends can still be
    // painted.
    for (const auto& note : seqGroup.getNotes())
        if (note.pitch == pressedPitch && note.start <= unit && unit < note.end())
            return;
    // One note for each column in a stroke, also when the pointer comes back to it. A column
    // skipped by the check above is not entered in the set.
    if (!paintedColumns.insert(unit).second)
        return;
    selection.clear();
    addNote(unit, pitchAt(row, rowHeight()));
}

// The delta counts from the press and is applied to the lengths in the snapshot. Each note has its
// own limits, so within one drag some may stop while others go on.
void GUI_SeqPatternEditor::resizeFromSnapshot(int delta, bool fromLeft) {
    auto& notes = seqGroup.getNotes();
    const int patternEnd = group.getNumSteps() * unitsPerStep;
    for (const int index : getEditedNotes()) {
        if (index >= int(snapshot.size()))
            continue;
        const auto& before = snapshot[size_t(index)];
        auto& note = notes[size_t(index)];
        if (fromLeft) {
            // The end stays put: a note from 100 to 150 with a delta of -120 starts at 0 and is
            // 150 long. When the rest would not be longer than shortestLength, the note keeps its
            // last accepted size.
            const int start = std::max(before.start + delta, 0);
            if (start < before.end() - shortestLength) {
                note.start = start;
                note.length = before.end() - start;
            }
        } else {
            // Cut off at the pattern's end but not below shortestLength: a start of 100 and a
            // length of 50 with a delta of 30 give 60 in a pattern that ends at 160, if
            // shortestLength allows it.
            const int length = before.length + delta;
            note.length = length < shortestLength
                              ? shortestLength
                              : std::max(shortestLength, std::min(length, patternEnd - note.start));
        }
    }
    changed = true;
    seqGroup.storeNotes(-1);
}

void GUI_SeqPatternEditor::commonDrag(const juce::MouseEvent& event) {
    const auto position = event.getEventRelativeTo(this).getPosition();
    const float width = getStepWidth();
    switch (dragMode) {
    case lasso: {
        lassoArea = juce::Rectangle<int>(mouseDownPosition, position);
        // Built anew from the selection at the press, so that notes drop out again when the lasso
        // shrinks. With 2 selected before and 4 and 5 inside it holds 2, 4, 5; once 5 is outside,
        // 2 and 4 are left.
        selection.clear();
        selection.addAll(mouseDownSelection);
        std::vector<int> inside;
        const auto& notes = seqGroup.getNotes();
        for (size_t index = 0; index < notes.size(); ++index) {
            const auto box = getNoteBounds(int(index));
            if (lassoArea.intersects(box.withWidth(box.getWidth() - 1)))
                selection.add(int(index));
        }
        repaint();
        break;
    }
    case move: {
        // The note follows the pointer from row to row.
        const int dPitch = -static_cast<int>(float(position.y - mouseDownPosition.y) / rowHeight());
        const int dStart =
            static_cast<int>(float(position.x - mouseDownPosition.x) / width) * unitsPerStep;
        moveNotes(getEditedNotes(), dStart, dPitch);
        break;
    }
    case resizeLeft:
    case resizeRight: {
        int delta =
            static_cast<int>(float(position.x - mouseDownPosition.x) * unitsPerStep / width);
        // The integer division cuts the distance to whole snaps towards zero: with a snap of 24, a
        // delta of 30 gives 24 and one of -30 gives -24.
        if (!event.mods.isShiftDown())
            delta = delta / resizeSnap * resizeSnap;
        resizeFromSnapshot(delta, dragMode == resizeLeft);
        break;
    }
    case erase:
        eraseAt(position);
        break;
    default:
        break;
    }
}

// Settles a press that did not become a drag. A plain click leaves the hit note as the only one
// selected, or none on an empty spot; an extending one adds to what is there.
void GUI_SeqPatternEditor::clickSelect(const juce::MouseEvent& event) {
    if (!PatternGesture::extendsSelection(event.mods))
        selection.clear();
    if (const auto hit =
            noteAt(seqGroup.getNotes(), event.getPosition(), getStepWidth(), rowHeight()))
        selection.add(*hit);
}

void GUI_SeqPatternEditor::mouseUp(const juce::MouseEvent& event) {
    juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
    if (panning) {
        panning = false;
        return;
    }
    // Drawing and erasing have done their work at the press, so a click selects only when neither
    // took place. With the lasso, a click on one of several selected notes narrows the selection
    // down to it.
    const bool click = !event.mouseWasDraggedSinceMouseDown();
    if (!gestureLost() && ready()) {
        switch (getCurrentTool()) {
        case Tool::pencil:
            if (dragMode != draw && dragMode != erase && click)
                clickSelect(event);
            break;
        case Tool::paint:
            if (paintedColumns.empty() && click && dragMode != erase)
                clickSelect(event);
            break;
        case Tool::lasso:
            if (click && selection.size() != 1 && dragMode != erase)
                clickSelect(event);
            break;
        case Tool::eraser:
            break;
        }
        if (event.mods.isRightButtonDown() && click &&
            !noteAt(seqGroup.getNotes(), event.getPosition(), getStepWidth(), rowHeight()))
            selection.clear();
    }
    // Last, because the cases above still read dragMode and paintedColumns, which this resets.
    endGesture();
}

void GUI_SeqPatternEditor::mouseMove(const juce::MouseEvent&) {
    juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
}

// Shift alone nudges notes in time and Alt alone changes their velocity; both take the selection,
// or the nearest note when nothing is selected. With other keys the event goes to the parent, so
// that the view can scroll.
void GUI_SeqPatternEditor::mouseWheelMove(const juce::MouseEvent& event,
                                          const juce::MouseWheelDetails& wheel) {
    const auto& mods = event.mods;
    const auto position = event.getPosition();
    if (onlyModifier(mods, juce::ModifierKeys::shiftModifier) && ready()) {
        // Some systems turn a wheel with Shift into a sideways one, so deltaX stands in when
        // deltaY is 0.
        const float value = wheel.deltaY != 0.0f ? wheel.deltaY : wheel.deltaX;
        int nudge = value > 0.0f ? wheelNudge : -wheelNudge;
        if (wheel.isReversed)
            nudge = -nudge;
        takeSnapshot();
        lastVerticalOffset = 0;
        clickedNote = -1;
        if (selection.size() > 0)
            moveNotes(selection.toArray(), nudge, 0);
        else if (const auto nearest = getNearestNote(position))
            moveNotes({*nearest}, nudge, 0);
        scrollToSelection();
        editor.requestUndoSnapshot(true);
        return;
    }
    if (onlyModifier(mods, juce::ModifierKeys::altModifier) && ready()) {
        float delta = wheel.deltaY * wheelVelocityStep;
        // Rounded away from zero so that a slight turn still counts: 0.01 times 50 is 0.5 and
        // becomes 1, where the cast to int alone would give 0.
        delta = delta < 0.0f ? std::floor(delta) : std::ceil(delta);
        if (wheel.isReversed)
            delta = -delta;
        auto targets = selection.toArray();
        if (targets.empty())
            if (const auto nearest = getNearestNote(position))
                targets.push_back(*nearest);
        auto& notes = seqGroup.getNotes();
        for (const int index : targets)
            if (index >= 0 && index < int(notes.size()))
                notes[size_t(index)].velocity =
                    std::clamp(notes[size_t(index)].velocity + int(delta), 0, 127);
        seqGroup.storeNotes(-1);
        editor.requestUndoSnapshot(true);
        return;
    }
    Component::mouseWheelMove(event, wheel);
}

// Asked in the order in which a press would be taken: panning, then the modifiers, then a running
// drag, then the note under the pointer, and last the tool.
juce::MouseCursor GUI_SeqPatternEditor::getMouseCursor() {
    const auto mods = juce::ModifierKeys::currentModifiers;
    if (dragKeyHeld || panning || mods.isMiddleButtonDown())
        return mods.isAnyMouseButtonDown() ? cursors->getHandRock() : cursors->getHandPaper();
    if (mods.isCtrlDown() || mods.isRightButtonDown())
        return mods.isCtrlDown() ? cursors->getSelect() : cursors->getDelete();
    // Before the hit test, because in a drag the pointer may have left the note and the cursor
    // should not change with it.
    if (dragMode == resizeLeft || dragMode == resizeRight)
        return juce::MouseCursor::LeftRightResizeCursor;
    if (dragMode == move)
        return juce::MouseCursor::UpDownLeftRightResizeCursor;
    const auto tool = getCurrentTool();
    if (tool != Tool::eraser && ready()) {
        const auto position = getMouseXYRelative();
        if (const auto hit = noteAt(seqGroup.getNotes(), position, getStepWidth(), rowHeight()))
            return edgeAt(getNoteBounds(*hit), position) != 0
                       ? juce::MouseCursor::LeftRightResizeCursor
                       : juce::MouseCursor::UpDownLeftRightResizeCursor;
    }
    return cursorForTool(tool);
}

// Painting ----------------------------------------------------------------------------------------

GUI_SeqPatternEditor::PictureKey
GUI_SeqPatternEditor::pictureKeyFor(GUI_LumarLookAndFeel& look) const {
    namespace Colour = Kivo::Colour;
    // Holds what the picture depends on besides the notes. Whatever else paintPicture comes to
    // draw by has to be added here or to NoteLook, or the tiles go on showing the old state after
    // it changes.
    PictureKey key{.width = getWidth(),
                   .height = getHeight(),
                   .stepWidth = getStepWidth(),
                   .rowHeight = rowHeight(),
                   .corner = look.getCornerSize(Kivo::Corner::arpNote),
                   .look = &look};
    const Colour::Id colours[] = {Colour::eventGridBar, Colour::eventGridBeat, Colour::tint,
                                  Colour::eventText};
    for (size_t i = 0; i < std::size(colours); ++i)
        key.colours[i] = look.findColour(colours[i]).getARGB();
    return key;
}

// Gathers all that the drawing of each note depends on, in list order, for paint to compare with
// the last paint. Names are looked up and measured once for each pitch, as many notes share one.
std::vector<GUI_SeqPatternEditor::NoteLook> GUI_SeqPatternEditor::currentNoteLooks() {
    struct Label {
        juce::String name;
        float width;
    };
    std::unordered_map<int, Label> labels;
    const auto& notes = seqGroup.getNotes();
    std::vector<NoteLook> looks;
    looks.reserve(notes.size());
    for (size_t index = 0; index < notes.size(); ++index) {
        const auto& note = notes[index];
        const int pitch = note.pitch + pitchOffset;
        auto found = labels.find(pitch);
        if (found == labels.end()) {
            auto name = editor.getNoteName(pitch);
            const float width = name.isEmpty() ? 0.0f : labelWidth(name);
            found = labels.emplace(pitch, Label{std::move(name), width}).first;
        }
        const auto box = getNoteBounds(int(index));
        // A pixel is left free at the top and the right, which keeps touching notes apart: a box
        // of 40 by 10 at y 20 is drawn as 39 by 9 at y 21.
        const juce::Rectangle<int> drawn(box.getX(), box.getY() + 1, box.getWidth() - 1,
                                         std::max(box.getHeight() - 1, 0));
        // A box too short for its name shows none rather than a cut one.
        looks.push_back(
            {.box = drawn,
             .name = labelFits(found->second.width, drawn) ? found->second.name : juce::String(),
             .pitch = pitch,
             .velocity = note.velocity,
             .selected = selection.contains(int(index)),
             .playing = note.contains(lastPlayhead)});
    }
    return looks;
}

void GUI_SeqPatternEditor::paintRows(juce::Graphics& g, juce::Rectangle<int> area) const {
    g.fillAll(juce::Colour(darkRow));
    const float height = rowHeight();
    juce::RectangleList<int> light, dark;
    const int width = std::max(getWidth(), area.getRight());
    for (int row = 0; row < numRows; ++row) {
        // Both edges are worked out from the row number, so rows meet without gaps and rounding
        // does not add up: at a height of 10.5, row 1 runs from 10 to 21 and row 2 from 21 to 31.
        const int y1 = static_cast<int>(height * float(row));
        const int y2 = static_cast<int>(height * float(row + 1));
        if (y2 < area.getY() - 1 || y1 > area.getBottom() + 1)
            continue;
        const int midi = numRows - 1 - row;
        if (!isBlackKey(midi)) {
            light.addWithoutMerging({-1, y1 - 1, width + 2, y2 - y1 + 2});
            if (midi > 0 && !isBlackKey(midi - 1))
                dark.addWithoutMerging({0, y2 - 1, width, 2});
        } else {
            dark.addWithoutMerging({0, y1, width, y2 - y1});
        }
    }
    g.setColour(juce::Colour(lightRow));
    g.fillRectList(light);
    // Dark goes second because the light rectangles reach a pixel into their neighbours; in the
    // other order they would cover the lines and the edges of the dark rows.
    g.setColour(juce::Colour(darkRow));
    g.fillRectList(dark);
}

// Called for each stale tile with the clip set to it, so notes that miss the clip are skipped. It
// reads the notes from noteLooks and not from the list, so what is drawn is just what paint
// compared.
void GUI_SeqPatternEditor::paintPicture(juce::Graphics& g, GUI_LumarLookAndFeel& look) const {
    const auto clip = g.getClipBounds();
    rowBackdrop.draw(g, clip, [this](juce::Graphics& canvas, juce::Rectangle<int> area) {
        paintRows(canvas, area);
    });
    look.drawEventGrid(g, getLocalBounds().toFloat(), getStepWidth());

    // Two passes, so that selected notes lie over the others where they overlap.
    for (const bool selectedPass : {false, true})
        for (const auto& note : noteLooks)
            if (note.selected == selectedPass && note.box.intersects(clip))
                look.drawNoteEvent(g, note.box, note.name, note.pitch, note.velocity, selectedPass,
                                   note.playing);
}

// Brings the tiles up to date before it copies them, then draws what must not be kept in them.
void GUI_SeqPatternEditor::paint(juce::Graphics& g) {
    auto* look = dynamic_cast<GUI_LumarLookAndFeel*>(&getLookAndFeel());
    if (look == nullptr)
        return;
    if (!ready()) {
        g.fillAll(juce::Colour(darkRow));
        pictureTiles.clear();
        return;
    }
    // The tiles keep what was drawn; what changed since is drawn again: everything after a
    // change of size, zoom or colours, else the old and new places of the notes that changed.
    auto looks = currentNoteLooks();
    if (const auto key = pictureKeyFor(*look); key != pictureKey) {
        pictureTiles.clear();
        rowBackdrop.clear();
        pictureKey = key;
    } else {
        juce::RectangleList<int> changedArea;
        // Compared index by index, so an erased note makes the later ones that moved up count as
        // changed too. The old box is needed as well as the new one, or a moved note would leave
        // its picture behind. The loops below take the notes that only one of the lists has.
        const size_t common = std::min(looks.size(), noteLooks.size());
        for (size_t i = 0; i < common; ++i)
            if (!(looks[i] == noteLooks[i])) {
                changedArea.addWithoutMerging(looks[i].box);
                changedArea.addWithoutMerging(noteLooks[i].box);
            }
        for (size_t i = common; i < looks.size(); ++i)
            changedArea.addWithoutMerging(looks[i].box);
        for (size_t i = common; i < noteLooks.size(); ++i)
            changedArea.addWithoutMerging(noteLooks[i].box);
        pictureTiles.invalidate(changedArea);
    }
    // Has to come before the tiles are painted, as paintPicture draws from noteLooks.
    noteLooks = std::move(looks);

    const auto* viewport = group.getItemViewport(*this);
    pictureTiles.paint(g, g.getClipBounds(),
                       viewport != nullptr ? viewport->getViewArea() : getLocalBounds(),
                       [this, look](juce::Graphics& canvas) { paintPicture(canvas, *look); });

    // Drawn over the tiles and not into them, so that a lasso or a hovering file makes no tile
    // stale.
    look->drawSelectionRectangle(g, lassoArea.toFloat());
    if (fileHover)
        g.fillAll(findColour(Kivo::Colour::eventSelectedPlaying, true).withAlpha(fileHoverAlpha));
}

// Files -------------------------------------------------------------------------------------------

bool GUI_SeqPatternEditor::isInterestedInFileDrag(const juce::StringArray& files) {
    // Without a callback to allow it, a drop is refused. Just one file is taken, and the extension
    // is all that is looked at here; the content is read on the drop.
    return acceptsFileDrop && acceptsFileDrop() && files.size() == 1 &&
           juce::File(files[0]).hasFileExtension(".mid;.midi");
}

void GUI_SeqPatternEditor::fileDragEnter(const juce::StringArray&, int, int) {
    fileHover = true;
    repaint();
}

void GUI_SeqPatternEditor::fileDragExit(const juce::StringArray&) {
    fileHover = false;
    repaint();
}

void GUI_SeqPatternEditor::filesDropped(const juce::StringArray& files, int, int) {
    fileHover = false;
    repaint();
    if (files.isEmpty())
        return;
    auto midi = readMidiFile(juce::File(files[0]));
    // A file that cannot be read and one that the group does not load end in the same result, so
    // both reach onImportFailed with their error. An undo step is asked for only after a load that
    // worked.
    auto loaded = midi ? seqGroup.loadMidiFile(*midi) : Kivo::Result<>(Kivo::Error{midi.error()});
    if (loaded)
        editor.requestUndoSnapshot(false);
    else if (onImportFailed)
        onImportFailed(loaded.error());
}
