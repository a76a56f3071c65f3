/*
 * Turns commands, mouse gestures and the wheel into edits of one arpeggiator pattern, and paints
 * its note grid. A press takes a snapshot and picks a dragMode; moves and length changes are then
 * worked out from that snapshot and the whole pointer distance, so repeated drag events don't add
 * up. The release asks for an undo snapshot if the gesture edited something. The geometry and most
 * record edits come from ArpPattern, while the editor keeps the selection, the pressed note in
 * currentStep and the dragged block in movingSteps. Edits are announced through edited().
 */
#include "ui/parts/patterns/GUI_ArpPatternEditor.h"

#include "engine/OS.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/commands/EditorCommands.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/parts/patterns/ArpPatternEdits.h"
#include "ui/parts/patterns/GUI_ArpPatternEditorGroup.h"
#include "ui/parts/patterns/Poof.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>

namespace {

using Kivo::EditorCommand;
using Tool = Kivo::PatternEditTool;

/// A pencil press turns into a move once the pointer has gone this far.
constexpr int moveThreshold = 4;
/// The length handle at a note's end.
constexpr int lengthHandle = 10;
// Length drags change in these quarter steps unless Shift is held.
constexpr int lengthSnap = Kivo::arpUnitsPerStep / 4;
constexpr float wheelVelocityStep = 50.0f;
// The preview note for a pitch offset of 0.
constexpr int auditionBase = 60;
constexpr int octave = 12;

/// Semitone rows of the octave bands, from above the top row down to the bottom one.
constexpr int bandEdges[] = {-4, 8, 20, 32, 44, 56, 68, 80};

constexpr EditorCommand gridCommands[] = {
    EditorCommand::moveUp,     EditorCommand::moveDown,  EditorCommand::moveLeft,
    EditorCommand::moveRight,  EditorCommand::octaveUp,  EditorCommand::octaveDown,
    EditorCommand::zoomIn,     EditorCommand::zoomOut,   EditorCommand::selectAll,
    EditorCommand::selectNone, EditorCommand::duplicate, EditorCommand::invertSelection,
    EditorCommand::remove,     EditorCommand::pencil,    EditorCommand::paint,
    EditorCommand::eraser,     EditorCommand::lasso,     EditorCommand::drag,
};

} // namespace

// The snapshots start as copies of the records, so a comparison with them shows no change before
// the first edit. A negative layer makes previews sound on every layer.
GUI_ArpPatternEditor::GUI_ArpPatternEditor(GUI_ArpPatternEditorGroup& owner, EditorContext& context,
                                           ARP_PRESET& settings, ARP_PATTERN_PRESET& steps,
                                           int arpLayer)
    : GUI_PatternEditorBase(
          owner, context, "grid", gridCommands,
          {{&settings, sizeof(ARP_PRESET)}, {&steps, sizeof(ARP_PATTERN_PRESET)}}),
      arpGroup(owner), arp(settings), pattern(steps), arpSnapshot(settings), patternSnapshot(steps),
      layer(arpLayer) {}

// The clamp keeps loops over the steps inside the record, whatever count the group reports.
int GUI_ArpPatternEditor::numSteps() const {
    return std::clamp(group.getNumSteps(), 0, ArpPattern::maxSteps);
}

int GUI_ArpPatternEditor::stepAt(int x) const {
    const float width = getStepWidth();
    // Rounding down makes a pointer left of the grid negative: at 20 pixels a step, x = -5 gives
    // -1, where truncation would give step 0. Without a usable width the result is -1 too, which
    // callers treat as no step.
    return width > 0.0f ? static_cast<int>(std::floor(static_cast<float>(x) / width)) : -1;
}

juce::Rectangle<int> GUI_ArpPatternEditor::getNoteBounds(int step) const {
    return ArpPattern::noteBounds(step, pattern.steps[size_t(step)], getStepWidth(), getHeight());
}

// The pressed note is an edit target even when it isn't selected. It is appended last, so the list
// need not be in step order.
std::vector<int> GUI_ArpPatternEditor::editTargets() const {
    auto targets = selection.toArray();
    if (currentStep >= 0 && !selection.contains(currentStep))
        targets.push_back(currentStep);
    return targets;
}

// Marks the state that transpose(), drags and gestureEnded() measure against. It must be taken
// before the first change of a command or gesture.
void GUI_ArpPatternEditor::takeSnapshot() {
    arpSnapshot = arp;
    patternSnapshot = pattern;
}

void GUI_ArpPatternEditor::edited() {
    arpGroup.edited(&pattern);
}

// Commands ----------------------------------------------------------------------------------------

bool GUI_ArpPatternEditor::perform(const InvocationInfo& invocation) {
    if (!isEnabled() || !isShowing())
        return false;
    const auto before = pattern;
    takeSnapshot();
    // Forgets the note of the last press, so that commands act on the selection alone.
    currentStep = -1;
    bool handled = true;
    switch (static_cast<EditorCommand>(invocation.commandID)) {
    case EditorCommand::moveUp:
        transpose(1);
        break;
    case EditorCommand::moveDown:
        transpose(-1);
        break;
    case EditorCommand::octaveUp:
        transpose(octave);
        break;
    case EditorCommand::octaveDown:
        transpose(-octave);
        break;
    case EditorCommand::moveLeft:
        // moveInTimeBy() reads its block from movingSteps, so this has to be set first.
        movingSteps = editTargets();
        moveInTimeBy(-1, false);
        break;
    case EditorCommand::moveRight:
        movingSteps = editTargets();
        moveInTimeBy(1, false);
        break;
    case EditorCommand::selectAll:
        selectAllNotes();
        break;
    case EditorCommand::invertSelection:
        invertSelection();
        break;
    case EditorCommand::duplicate:
        duplicateSelection();
        break;
    case EditorCommand::remove:
        deleteSteps(selection.toArray());
        break;
    case EditorCommand::drag:
        // Follows the key's state, so panning lasts as long as the key is held and ends with its
        // release.
        panMode = invocation.isKeyDown;
        updateCursor(nullptr);
        break;
    default:
        handled = GUI_PatternEditorBase::perform(invocation);
    }
    // Selecting or switching to panning leaves the pattern equal, so those commands ask for no
    // undo snapshot here.
    if (pattern != before)
        editor.requestUndoSnapshot(false);
    return handled;
}

// The semitones count from the snapshot, not from the current pitch: a drag that reports 3 rows
// and then 5 ends at +5, not +8. Notes are limited one by one, so pitches 40 and 44 raised by an
// octave both end at 44.
void GUI_ArpPatternEditor::transpose(int semitones) {
    bool changed = false;
    for (const int step : editTargets()) {
        auto& note = pattern.steps[size_t(step)];
        if (note.length == 0)
            continue;
        const int pitch = patternSnapshot.steps[size_t(step)].pitchOffset() + semitones;
        changed |= ArpPattern::setPitch(note, pitch);
    }
    if (!changed)
        return;
    edited();
    // One note stands for the group in the preview: the pressed one if there is one, otherwise the
    // first target.
    const auto targets = editTargets();
    if (!targets.empty())
        audition(currentStep >= 0 ? currentStep : targets.front());
}

void GUI_ArpPatternEditor::moveInTimeBy(int steps, bool fromSnapshot) {
    if (movingSteps.empty())
        return;
    // A drag passes its whole distance, so each event starts again from the pressed state. With a
    // note at 4 and free room, distances of 1 and then 3 put it on 5 and then on 7. A command
    // passes false and moves from where the notes are now.
    if (fromSnapshot)
        pattern = patternSnapshot;
    const int moved = ArpPattern::moveBlock(pattern, numSteps(), movingSteps, steps);
    // The selection holds step numbers, not notes, so it has to follow the moved notes.
    // movingSteps keeps the old positions, which the next drag event needs together with the
    // snapshot.
    std::vector<int> shifted;
    for (const int step : movingSteps)
        shifted.push_back(std::clamp(step + moved, 0, ArpPattern::maxSteps - 1));
    selection.set(shifted);
    // During a drag, a distance of 0 must still be announced, because restoring the snapshot may
    // have just undone an earlier move.
    if (moved == 0 && !fromSnapshot)
        return;
    // The pressed note may have left this step. Keeping the old number would let editTargets() add
    // the wrong step.
    currentStep = -1;
    edited();
    scrollSelectionIntoView();
}

void GUI_ArpPatternEditor::scrollSelectionIntoView() {
    if (selection.empty())
        return;
    const auto selected = selection.toArray();
    const int last = selected.back();
    const float width = getStepWidth();
    // Leaves a step of margin on both sides. At 20 pixels a step, one-step notes selected at 4 and
    // 6 span 60 to 160, so a view 100 wide at scroll 0 moves to 60.
    const float left = static_cast<float>(selected.front() - 1) * width;
    const float right =
        static_cast<float>(last + pattern.steps[size_t(last)].length / Kivo::arpUnitsPerStep + 1) *
        width;
    const float visible = group.getVisibleWidth();
    if (left < group.getScrollX())
        group.setScrollX(left);
    else if (right > group.getScrollX() + visible)
        group.setScrollX(right - visible);
}

void GUI_ArpPatternEditor::duplicateSelection() {
    if (const auto copies = ArpPattern::duplicate(pattern, numSteps(), selection.toArray())) {
        // The copies become the selection, so repeating the command continues the chain after
        // them. If they don't fit, pattern and selection stay as they are.
        selection.set(*copies);
        edited();
    }
}

// Pass a list separate from the selection, as the callers do with toArray(), since the selection
// shrinks while the loop runs.
void GUI_ArpPatternEditor::deleteSteps(const std::vector<int>& steps) {
    if (steps.empty())
        return;
    for (const int step : steps) {
        auto& note = pattern.steps[size_t(step)];
        if (note.length == 0)
            continue;
        // Has to come before the length is cleared: the bounds take their width from the length,
        // and a note of length 0 has none.
        Poof::show(*this, getNoteBounds(step).withHeight(ArpPattern::noteHeight));
        note.length = 0;
        selection.remove(step, false);
    }
    edited();
}

void GUI_ArpPatternEditor::selectAllNotes() {
    // Steps without a note are left out, so the selection starts with real notes only.
    selection.set(ArpPattern::notesOf(pattern, numSteps()));
}

void GUI_ArpPatternEditor::invertSelection() {
    std::vector<int> inverted;
    for (const int step : ArpPattern::notesOf(pattern, ArpPattern::lengthOf(arp)))
        if (!selection.contains(step))
            inverted.push_back(step);
    selection.set(inverted);
}

void GUI_ArpPatternEditor::audition(int step) {
    // No preview is queued while a play position is set, that is, at 0 or above.
    if (step < 0 || views.auditionPatternNotes == 0 || playPosition >= 0.0f)
        return;
    const int note = auditionBase + pattern.steps[size_t(step)].pitchOffset();
    // Dragging across the same pitch doesn't start the note again. mouseDown() resets this memory,
    // so a new press can repeat it.
    if (auditioned && note == lastAuditioned)
        return;
    auto& engine = editor.getOS();
    engine.stopPreviewNotes();
    engine.queuePreviewNote(layer < 0 ? Kivo::PreviewNotes::everyLayer : layer, note);
    auditioned = true;
    lastAuditioned = note;
}

// Mouse -------------------------------------------------------------------------------------------

void GUI_ArpPatternEditor::setNote(int step, int pitch) {
    auto& note = pattern.steps[size_t(step)];
    // The result can be ignored, because the step counts as edited whether or not its pitch
    // changed.
    ArpPattern::setPitch(note, pitch);
    note.velocity = ArpPattern::newVelocity;
    note.length = ArpPattern::newLength;
    edited();
    audition(step);
}

void GUI_ArpPatternEditor::newNoteAt(juce::Point<int> position) {
    const int step = stepAt(position.x);
    if (step < 0 || step >= numSteps())
        return;
    const int pitch = ArpPattern::octavePitchAt(position.y, getHeight());
    // The hit test can miss although the step is taken, since a note fills one height of its
    // steps. The note there then gets the new pitch, and no second one starts inside it.
    if (const int covering = ArpPattern::noteCovering(pattern, step); covering >= 0) {
        if (ArpPattern::setPitch(pattern.steps[size_t(covering)], pitch))
            edited();
        currentStep = covering;
        audition(covering);
    } else {
        setNote(step, pitch);
        // Taken again with the new note in it. A drag that follows restores this snapshot, and
        // with the older one the note would vanish.
        takeSnapshot();
        selection.set({step});
        currentStep = step;
    }
    // Tells gestureEnded() to ask for an undo snapshot although the newer snapshot may equal the
    // pattern, and keeps mouseUp() from treating the click as a selection.
    createdNote = true;
    // A covering note outside the selection is edited alone: the selection is emptied, and
    // editTargets() still finds the note through currentStep.
    if (!selection.contains(currentStep))
        selection.clear();
}

void GUI_ArpPatternEditor::paintAt(juce::Point<int> position, bool usePointerHeight) {
    const int step = stepAt(position.x);
    if (step < 0 || step >= numSteps())
        return;
    const int covering = ArpPattern::noteCovering(pattern, step);
    const int target = covering >= 0 ? covering : step;
    // Each note is painted once per gesture, under the step where it starts. For a three-step note
    // at 4, the pointer over 4, 5 and 6 gives 4 each time, and the second and third calls stop
    // here.
    if (!paintedSteps.insert(target).second)
        return;
    // Strokes stay at the height of the press, so a shaky hand draws one pitch. Drags pass true
    // while Shift is held, and the pitch then follows the pointer.
    const int pitch =
        ArpPattern::octavePitchAt(usePointerHeight ? position.y : mouseDownPosition.y, getHeight());
    if (covering < 0) {
        setNote(target, pitch);
    } else {
        auto& note = pattern.steps[size_t(target)];
        note.velocity = ArpPattern::newVelocity;
        ArpPattern::setPitch(note, pitch);
        edited();
        audition(target);
    }
}

void GUI_ArpPatternEditor::mouseDown(const juce::MouseEvent& event) {
    updateCursor(&event);
    // Panning comes before the resets below, so it leaves the snapshot, selection and pressed note
    // untouched.
    if (panMode || event.mods.isMiddleButtonDown()) {
        panning = true;
        panStart = group.getScrollX();
        return;
    }
    // Written as a negation so that a width that is not a number is refused as well.
    if (!(getStepWidth() > 0.0f))
        return;
    // Repeats drag events while the pointer rests, so that autoScroll() in mouseDrag() keeps
    // getting calls.
    beginDragAutoRepeat(dragRepeatMs);
    lassoArea = {};
    mouseDownPosition = event.getPosition();
    currentStep = -1;
    takeSnapshot();
    // The lasso adds to this selection on each drag event, so it must be the one from before the
    // gesture.
    mouseDownSelection.set(selection.toArray());
    auditioned = false;
    lastAuditioned = -1;
    createdNote = false;
    paintedSteps.clear();
    movingSteps.clear();

    const auto hit =
        ArpPattern::noteAt(pattern, numSteps(), mouseDownPosition, getStepWidth(), getHeight());
    const auto pressNote = [&](int step) {
        // A press on a note that is already selected keeps the whole selection, so the group can
        // be dragged. If no drag follows, mouseUp() narrows it down to the clicked note.
        if (!selection.contains(step)) {
            if (PatternGesture::extendsSelection(event.mods))
                selection.add(step);
            else
                selection.set({step});
        }
        currentStep = step;
        const auto box = getNoteBounds(step);
        // Boxes narrower than the handle are all handle. A box from 60 to 79 changes length from x
        // = 69 on and moves to the left of that, while an 8-pixel box can be resized but not
        // moved.
        const int handle = std::min(lengthHandle, box.getWidth());
        dragMode = mouseDownPosition.x >= box.getRight() - handle ? changeLength : movePending;
    };

    // The erase modifier outranks the tool, so this comes before the tool is looked at.
    if (PatternGesture::erases(event.mods)) {
        dragMode = erase;
        // Runs the drag step at once, so a click without movement erases too.
        mouseDrag(event);
        return;
    }
    switch (getCurrentTool()) {
    case Tool::pencil:
        if (hit) {
            pressNote(*hit);
        } else {
            dragMode = draw;
            newNoteAt(mouseDownPosition);
        }
        break;
    case Tool::paint:
        if (hit) {
            pressNote(*hit);
        } else {
            dragMode = draw;
            // Painted notes are not selected, unlike one drawn with the pencil.
            selection.clear();
            paintAt(mouseDownPosition, false);
        }
        break;
    case Tool::lasso:
        if (hit) {
            pressNote(*hit);
        } else {
            if (!PatternGesture::extendsSelection(event.mods)) {
                selection.clear();
                // Without this, the first drag event would bring the old selection back.
                mouseDownSelection.clear();
            }
            dragMode = lasso;
            mouseDrag(event);
        }
        break;
    case Tool::eraser:
        // A press on a selected note erases the whole selection. Later drag events then erase
        // single notes under the pointer.
        if (hit && selection.contains(*hit)) {
            deleteSteps(selection.toArray());
            selection.clear();
            mouseDownSelection.clear();
        }
        dragMode = erase;
        mouseDrag(event);
        break;
    }
}

void GUI_ArpPatternEditor::mouseDrag(const juce::MouseEvent& event) {
    if (panning) {
        // Measured from where the press began: 30 pixels to the right scroll the view 30 back from
        // panStart.
        group.setScrollX(panStart - static_cast<float>(event.getDistanceFromDragStartX()));
        group.cancelFollow();
        return;
    }
    if (dragMode == none || !(getStepWidth() > 0.0f))
        return;
    autoScroll(event);
    const auto position = event.getEventRelativeTo(this).getPosition();
    const int height = getHeight();

    if (dragMode == draw) {
        // The paint tool keeps painting along the drag. With Ctrl, or after a note drawn with the
        // pencil, the gesture turns into a move of the pressed note once it has passed the
        // threshold.
        if (views.patternEditTool == Tool::paint && !event.mods.isCtrlDown()) {
            paintAt(position, event.mods.isShiftDown());
            return;
        }
        if (position.getDistanceFrom(mouseDownPosition) < moveThreshold)
            return;
        dragMode = movePending;
    }
    switch (dragMode) {
    case erase:
        if (const auto hit =
                ArpPattern::noteAt(pattern, numSteps(), position, getStepWidth(), height))
            deleteSteps({*hit});
        return;
    case lasso: {
        // The rectangle spans the two points in either direction, so the lasso can be pulled up or
        // left as well.
        lassoArea = juce::Rectangle<int>(mouseDownPosition, position);
        // Starts again from the selection at the press, so notes drop out when the lasso shrinks
        // away from them.
        std::vector<int> chosen = mouseDownSelection.toArray();
        // A lasso without area catches nothing, so a plain click doesn't select the notes under
        // it.
        if (lassoArea.getWidth() > 0 && lassoArea.getHeight() > 0)
            for (const int step : ArpPattern::notesOf(pattern, numSteps()))
                if (getNoteBounds(step).intersects(lassoArea))
                    chosen.push_back(step);
        selection.set(chosen);
        repaint();
        return;
    }
    case movePending:
        // Fixes the block for the rest of the gesture. Once a direction is chosen this case isn't
        // reached again, so the steps keep matching the snapshot.
        movingSteps = editTargets();
        if (movingSteps.empty())
            return;
        // The first step or row crossed locks the direction until the button is released, and time
        // wins if both change in the same event. In a grid 182 high, with 2 pixels a row, 3 pixels
        // upwards within the step choose a pitch move.
        if (stepAt(position.x) != stepAt(mouseDownPosition.x))
            dragMode = moveInTime;
        else if (ArpPattern::semitonesBetween(mouseDownPosition.y, position.y, height) != 0)
            dragMode = moveInPitch;
        else
            return;
        break;
    default:
        break;
    }
    switch (dragMode) {
    case moveInTime:
        moveInTimeBy(stepAt(position.x) - stepAt(mouseDownPosition.x), true);
        break;
    case moveInPitch:
        // Puts an unselected pressed note into the selection along with the others.
        selection.set(movingSteps);
        pattern = patternSnapshot;
        transpose(ArpPattern::semitonesBetween(mouseDownPosition.y, position.y, height));
        // Needed although transpose() announces its own changes: when the pointer returns to the
        // starting row, transpose() may find nothing to change, yet restoring the snapshot has
        // altered the pattern.
        edited();
        break;
    case changeLength: {
        int delta = static_cast<int>(static_cast<float>(position.x - mouseDownPosition.x) *
                                     Kivo::arpUnitsPerStep / getStepWidth());
        // The change is snapped, not the final length, so a note with an odd length keeps its
        // remainder. At 20 pixels a step, 12 pixels are 0.6 of a step and snap to two quarters.
        if (!event.mods.isShiftDown())
            delta = delta / lengthSnap * lengthSnap;
        bool changed = false;
        for (const int step : editTargets()) {
            auto& note = pattern.steps[size_t(step)];
            if (note.length == 0)
                continue;
            // The length counts from the snapshot, while the room up to the next note comes from
            // the pattern. Each target is limited by its own neighbour, so one blocked note
            // doesn't stop the others.
            const int length = ArpPattern::resizedLength(
                pattern, numSteps(), step, patternSnapshot.steps[size_t(step)].length, delta);
            if (length != note.length) {
                note.length = static_cast<uint16_t>(length);
                changed = true;
            }
        }
        if (changed)
            edited();
        break;
    }
    default:
        break;
    }
}

void GUI_ArpPatternEditor::mouseUp(const juce::MouseEvent& event) {
    if (panning) {
        panning = false;
        updateCursor(&event);
        return;
    }
    // A click without a drag settles the selection that mouseDown() left open.
    if (!event.mouseWasDraggedSinceMouseDown() && getStepWidth() > 0.0f) {
        const auto hit = ArpPattern::noteAt(pattern, numSteps(), event.getPosition(),
                                            getStepWidth(), getHeight());
        const auto tool = getCurrentTool();
        // These are clicks that drew or painted nothing, so they select. With the lasso tool, a
        // selection of exactly one note stays as the press left it.
        const bool selects =
            !PatternGesture::erases(event.mods) && ((tool == Tool::pencil && !createdNote) ||
                                                    (tool == Tool::paint && paintedSteps.empty()) ||
                                                    (tool == Tool::lasso && selection.size() != 1));
        if (PatternGesture::erases(event.mods) && !hit)
            selection.clear();
        if (selects) {
            // A click on one note of a group leaves that note alone selected, and a click on empty
            // grid leaves none. With the extending modifier, nothing is dropped.
            if (!PatternGesture::extendsSelection(event.mods))
                selection.clear();
            if (hit)
                selection.add(*hit);
        }
    }
    // Reset before updateCursor(), which would otherwise still show the drag's cursor.
    dragMode = none;
    lassoArea = {};
    mouseDownSelection.clear();
    gestureEnded();
    updateCursor(&event);
    repaint();
}

void GUI_ArpPatternEditor::gestureEnded() {
    // The flags cover cases that the comparison misses: a drawn note is part of the newer
    // snapshot, and a painted note may already have had the same values.
    if (pattern != patternSnapshot || createdNote || !paintedSteps.empty())
        editor.requestUndoSnapshot(false);
}

void GUI_ArpPatternEditor::mouseMove(const juce::MouseEvent& event) {
    updateCursor(&event);
}

void GUI_ArpPatternEditor::mouseWheelMove(const juce::MouseEvent& event,
                                          const juce::MouseWheelDetails& wheel) {
    const auto& mods = event.mods;
    // Alt alone changes velocities; the wheel with other modifiers, or with none, goes to the base
    // class.
    if (!mods.isAltDown() || mods.isShiftDown() || mods.isCtrlDown() || mods.isCommandDown()) {
        GUI_PatternEditorBase::mouseWheelMove(event, wheel);
        return;
    }
    if (wheel.deltaY == 0.0f)
        return;
    const float scaled = wheel.deltaY * wheelVelocityStep * (wheel.isReversed ? -1.0f : 1.0f);
    // Rounds away from zero, so the smallest turn still counts: a deltaY of 0.01 scales to 0.5 and
    // becomes 1, and -0.01 becomes -1.
    const int delta = static_cast<int>(scaled > 0.0f ? std::ceil(scaled) : std::floor(scaled));
    changeVelocities(delta, event.getPosition());
}

void GUI_ArpPatternEditor::changeVelocities(int delta, juce::Point<int> position) {
    auto targets = selection.toArray();
    // Without a selection, the note nearest the pointer is changed, even if the pointer isn't on
    // it.
    if (targets.empty())
        if (const auto nearest =
                ArpPattern::nearestNote(pattern, numSteps(), position, getStepWidth(), getHeight()))
            targets.push_back(*nearest);
    bool changed = false;
    for (const int step : targets) {
        auto& note = pattern.steps[size_t(step)];
        // Limiting before the cast keeps the sum inside the signed byte. Notes already at a limit
        // stay there, so a group can lose its velocity differences.
        const auto velocity = static_cast<int8_t>(std::clamp(note.velocity + delta, 0, 127));
        changed |= velocity != note.velocity;
        note.velocity = velocity;
    }
    if (!changed)
        return;
    edited();
    editor.requestUndoSnapshot(true);
}

// The order of the tests matters: panning, then erasing, then a running drag, then the note under
// the pointer, then the tool. Without an event, the current modifiers are used and no note is
// looked up.
void GUI_ArpPatternEditor::updateCursor(const juce::MouseEvent* event) {
    const auto mods = event != nullptr ? event->mods : juce::ModifierKeys::currentModifiers;
    const auto cursor = [&]() -> juce::MouseCursor {
        if (panMode || panning || mods.isMiddleButtonDown())
            return mods.isAnyMouseButtonDown() ? cursors->getHandRock() : cursors->getHandPaper();
        if (PatternGesture::erases(mods))
            return cursors->getDelete();
        switch (dragMode) {
        case movePending:
            return juce::MouseCursor::UpDownLeftRightResizeCursor;
        case moveInTime:
        case changeLength:
            return juce::MouseCursor::LeftRightResizeCursor;
        case moveInPitch:
            return juce::MouseCursor::UpDownResizeCursor;
        default:
            break;
        }
        const auto tool = getCurrentTool();
        if (event != nullptr && dragMode == none && tool != Tool::eraser)
            if (const auto hit = ArpPattern::noteAt(pattern, numSteps(), event->getPosition(),
                                                    getStepWidth(), getHeight())) {
                const auto box = getNoteBounds(*hit);
                // Has to use the same handle rule as the press in mouseDown(), so that the cursor
                // shows what a press would do.
                return event->x >= box.getRight() - std::min(lengthHandle, box.getWidth())
                           ? juce::MouseCursor::LeftRightResizeCursor
                           : juce::MouseCursor::UpDownLeftRightResizeCursor;
            }
        return cursorForTool(tool);
    }();
    setMouseCursor(cursor);
}

// Play position and painting ----------------------------------------------------------------------

void GUI_ArpPatternEditor::setPlayPosition(float position) {
    // Called before the base class takes the new position, while lastPlayPosition is still at hand
    // to compare with it.
    followSoundingNote(*this, pattern, numSteps(), lastPlayPosition, position);
    GUI_PatternEditorBase::setPlayPosition(position);
    // Keeps the play position in the middle of the view: position 10 at 20 pixels a step in a view
    // 100 wide scrolls to 150. A negative position leaves the view where it is.
    if (views.followPlayPosition != 0 && position >= 0.0f) {
        const auto* viewport = group.getItemViewport(*this);
        const float half = viewport != nullptr ? static_cast<float>(viewport->getWidth()) / 2.0f
                                               : group.getVisibleWidth() / 2.0f;
        group.setScrollX(position * getStepWidth() - half);
    }
}

void GUI_ArpPatternEditor::resized() {
    GUI_PatternEditorBase::resized();
    update();
}

void GUI_ArpPatternEditor::paint(juce::Graphics& g) {
    auto* look = Kivo::GUI_LookAndFeel::of(*this);
    const float width = getStepWidth();
    const int height = getHeight();
    const float rows = static_cast<float>(height - ArpPattern::noteHeight);
    // The note height is added because the band edges match the lower edges of notes. In a grid
    // 182 high, row 44 gives 88 + 22 = 110, exactly where a note of pitch 0 ends.
    const auto bandTop = [&](int row) {
        return rows * static_cast<float>(row) / ArpPattern::pitchRows + ArpPattern::noteHeight;
    };
    const auto light = juce::Colour(PatternRows::light), dark = juce::Colour(PatternRows::dark);
    g.fillAll(dark);
    for (size_t band = 0; band + 1 < std::size(bandEdges); ++band) {
        const float top = bandTop(bandEdges[band]), bottom = bandTop(bandEdges[band + 1]);
        auto area = juce::Rectangle<float>(0.0f, top, static_cast<float>(getWidth()), bottom - top);
        g.setColour(band % 2 == 0 ? light : dark);
        // Light bands reach a pixel over their neighbours to hide seams at fractional edges. The
        // next dark band then covers the overlap below.
        g.fillRect(band % 2 == 0 ? area.expanded(1.0f) : area);
    }
    // The bands need no step width, so they are drawn first; the grid lines and notes would need a
    // finite, positive one.
    if (look == nullptr || !(width > 0.0f) || !std::isfinite(width))
        return;
    look->drawEventGrid(g, getLocalBounds().toFloat(), width);
    for (const int step : ArpPattern::notesOf(pattern, numSteps())) {
        const auto& note = pattern.steps[size_t(step)];
        const auto box = getNoteBounds(step).withTrimmedTop(1).withHeight(21);
        const auto label = Kivo::GUI_LookAndFeel::getArpeggiatorStepText(note);
        // A label that doesn't fit is left out whole rather than cut off. Velocity goes in as a
        // fraction, with 127 as 1.0, and the last argument highlights the note while it sounds.
        look->drawEventBox(g, box, labelFits(label, box) ? label : juce::String(),
                           selection.contains(step), 0.0f,
                           static_cast<float>(note.velocity) / ArpPattern::newVelocity,
                           ArpPattern::soundsAt(pattern, step, lastPlayPosition));
    }
    look->drawSelectionRectangle(g, lassoArea.toFloat());
}
