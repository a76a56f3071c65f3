/*
 * Shows a trance gate's steps as bars, one row in mono and two in stereo, and lets the user open,
 * close and level them in the record. TranceGateCells holds the geometry that drawing, hit tests
 * and edits share. mouseDown chooses between a level drag and painting steps open or closed,
 * mouseDrag carries the choice out until mouseUp clears it, and pointTo must set the pointer's row
 * and column before setStepLevel, which reads them. Changes go straight to the record, refresh the
 * direct memory and set the edited flag, from which one undo snapshot per gesture follows.
 */
#include "ui/parts/patterns/trancegate/GUI_TranceGatePatternEditorGroup.h"

#include "engine/OS.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/parts/patterns/Poof.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>

namespace {

/// From this height on the bars' grab handle grows from a sliver to a finger's width.
constexpr int tallStrip = 100;
constexpr int thinHandle = 4, wideHandle = 15;
/// A level drag starts once the pointer has left the press by this many pixels.
constexpr float levelDragThreshold = 3.0f;
constexpr float wheelStep = 20.0f;
// The solid tip that marks a bar's level, in pixels; the rest of the bar is translucent.
constexpr float capHeight = 2.0f;
constexpr float hoveredAlpha = 0.5f, idleAlpha = 0.25f;

// Levels are stored as signed bytes, so a negative one counts as 0 here.
int clampLevel(int level) {
    return std::clamp(level, 0, TranceGateCells::highestLevel);
}

// A mono pattern has only row 0 and so lives in the left channel.
TG_PRESET::Channel channelOf(int row) {
    return row == 0 ? TG_PRESET::left : TG_PRESET::right;
}

} // namespace

namespace TranceGateCells {

int numRows(const TG_PRESET& record) {
    return record.stereo != 0 ? 2 : 1;
}

// Limits the stored length to what the step arrays hold, so loops up to this count stay inside
// them.
int numSteps(const TG_PRESET& record) {
    return std::clamp(static_cast<int>(record.length), 0, TG_PRESET::maxSteps);
}

bool isOpen(const TG_PRESET& record, int row, int step) {
    return record.isStepOn(channelOf(row), step);
}

// A closed step counts as level 0, whatever its stored level is.
int levelOf(const TG_PRESET& record, int row, int step) {
    return isOpen(record, row, step) ? clampLevel(record.levels[size_t(row)][size_t(step)]) : 0;
}

int handleHeight(int stripHeight) {
    return stripHeight < tallStrip ? thinHandle : wideHandle;
}

// Leaves two pixels free between neighbours, rounding outwards so that fractional widths open no
// wider gap. Steps of 12.5 pixels put step 1 at 12..23.
juce::Rectangle<int> Geometry::cell(int row, int step) const {
    const float left = stepWidth * static_cast<float>(step);
    const float top = rowHeight * static_cast<float>(row);
    const int x1 = static_cast<int>(std::floor(left));
    const int x2 = static_cast<int>(std::ceil(left + stepWidth - 2.0f));
    const int y1 = static_cast<int>(std::floor(top));
    const int y2 = static_cast<int>(std::ceil(top + rowHeight - 2.0f));
    return juce::Rectangle<int>::leftTopRightBottom(x1, y1, x2, y2);
}

// Row 0 grows up from its bottom and row 1 down from its top, so stereo bars mirror each other
// about the middle. The handle's height is the least a bar can have, which keeps level 0 within
// reach: in a cell 198 pixels high with a handle of 15, level 0 gives 15, 64 gives 107 and 127
// gives 198.
juce::Rectangle<int> Geometry::bar(const TG_PRESET& record, int row, int step) const {
    const auto c = cell(row, step);
    const int m = handleHeight(stripHeight);
    const int b = (c.getHeight() - m) * levelOf(record, row, step) / highestLevel + m;
    return {c.getX() + 1, (row == 1 ? c.getY() : c.getBottom() - b) + 1, c.getWidth(), b};
}

// The last m pixels at the bar's moving end: its top in row 0, its bottom in row 1.
juce::Rectangle<int> Geometry::handle(const TG_PRESET& record, int row, int step) const {
    const auto c = cell(row, step);
    const int m = handleHeight(stripHeight);
    const int b = (c.getHeight() - m) * levelOf(record, row, step) / highestLevel + m;
    return {c.getX() + 1, (row == 1 ? c.getY() + b - m : c.getBottom() - b) + 1, c.getWidth(), m};
}

// Undoes the sum in handle(), measured to the handle's outer edge. In row 0 of a 198 pixel cell
// with a handle of 15, y = 1 leaves 183 of 183 pixels and gives 127. Positions beyond the cell are
// clamped to the nearest end.
int Geometry::levelAt(int row, int step, float y) const {
    const auto c = cell(row, step);
    const int m = handleHeight(stripHeight);
    const int span = c.getHeight() - m;
    if (span <= 0)
        return 0;
    const float n = row == 0 ? static_cast<float>(c.getBottom()) - y - static_cast<float>(m) + 1
                             : y - static_cast<float>(c.getY()) - 1 - static_cast<float>(m);
    return clampLevel(static_cast<int>(n * highestLevel / static_cast<float>(span)));
}

} // namespace TranceGateCells

// Grid --------------------------------------------------------------------------------------------

GUI_TranceGatePatternEditor::GUI_TranceGatePatternEditor(GUI_PatternEditorGroup& owner,
                                                         EditorContext& context, TG_PRESET& shown)
    : GUI_PatternEditorItem(owner, context, "grid"), record(shown) {
    setSize(100, GUI_FittedPatternEditorGroup::gridHeight);
    bindings.watchRange(&record, sizeof(TG_PRESET), [this] { update(); });
}

// The whole strip's height goes along with the row's, because the handle's size depends on it: two
// rows of 60 pixels in a strip of 120 still get the wide handle.
TranceGateCells::Geometry GUI_TranceGatePatternEditor::geometry() const {
    return {getStepWidth(), getLaneHeight(), getHeight()};
}

juce::Rectangle<int> GUI_TranceGatePatternEditor::getStepBarBounds(int row, int step) const {
    return geometry().bar(record, row, step);
}

juce::Rectangle<int> GUI_TranceGatePatternEditor::getStepHandleBounds(int row, int step) const {
    return geometry().handle(record, row, step);
}

void GUI_TranceGatePatternEditor::update() {
    const float height = static_cast<float>(getHeight());
    // Two rows share the strip, so switching between mono and stereo changes the lane height that
    // pointTo and the cells divide by.
    setLaneHeight(TranceGateCells::numRows(record) == 2 ? height * 0.5f : height);
    GUI_PatternEditorItem::update();
}

void GUI_TranceGatePatternEditor::resized() {
    GUI_PatternEditorItem::resized();
    update();
}

void GUI_TranceGatePatternEditor::setPlayPosition(float position) {
    GUI_PatternEditorItem::setPlayPosition(position);
    const int step = position < 0.0f ? -1 : static_cast<int>(position);
    if (step == playStep)
        return;
    playStep = step;
    repaint();
}

// The column may lie past the pattern's end, so callers check it before they index. Rows use floor
// because a cast would put a pointer just above the grid into row 0. With limitRow a pointer above
// or below the grid keeps the nearest row.
void GUI_TranceGatePatternEditor::pointTo(juce::Point<float> position, bool limitRow) {
    const float width = getStepWidth(), row = getLaneHeight();
    pointerColumn = width > 0.0f && position.x >= 0.0f ? static_cast<int>(position.x / width) : -1;
    pointerRow = row > 0.0f ? static_cast<int>(std::floor(position.y / row)) : -1;
    if (limitRow)
        pointerRow = std::clamp(pointerRow, 0, TranceGateCells::numRows(record) - 1);
}

void GUI_TranceGatePatternEditor::mouseMove(const juce::MouseEvent& event) {
    pointTo(event.position, false);
    repaint();
}

void GUI_TranceGatePatternEditor::mouseExit(const juce::MouseEvent&) {
    // Clearing the column is enough, as paint highlights a bar only when both row and column
    // match.
    pointerColumn = -1;
    repaint();
}

void GUI_TranceGatePatternEditor::mouseDown(const juce::MouseEvent& event) {
    pointTo(event.position, false);
    repaint();
    edited = false;
    // A press outside the pattern leaves editRow at the -1 that mouseUp set, so the drags that
    // follow edit nothing.
    if (pointerColumn < 0 || pointerColumn >= TranceGateCells::numSteps(record) || pointerRow < 0 ||
        pointerRow >= TranceGateCells::numRows(record))
        return;
    editRow = pointerRow;
    lastColumn = -1;
    const bool open = TranceGateCells::isOpen(record, pointerRow, pointerColumn);
    // Only the handle of an open step starts a level drag. Any other press takes the opposite of
    // the pressed step's state, and the sweep gives that same state to every step it crosses
    // rather than flipping each one.
    if (open && getStepHandleBounds(pointerRow, pointerColumn).contains(event.getPosition())) {
        paintTarget = true;
        levelDrag = true;
    } else {
        paintTarget = !open;
        levelDrag = false;
    }
    // Toggles the pressed step at once. A level drag changes nothing yet, as the pointer has not
    // left the press.
    mouseDrag(event);
}

void GUI_TranceGatePatternEditor::mouseDrag(const juce::MouseEvent& event) {
    pointTo(event.position, true);
    const int steps = TranceGateCells::numSteps(record);
    if (editRow < 0 || steps <= 0) {
        repaint();
        return;
    }
    if (levelDrag) {
        // The level follows the pointer beyond the row, as far as the user pulls.
        pointerRow = editRow;
        // The column follows the pointer, so a sideways pull levels one step after another and
        // passes over closed ones.
        if (pointerColumn >= 0 && pointerColumn < steps &&
            record.isStepOn(channelOf(editRow), pointerColumn) &&
            event.position.getDistanceFrom(event.mouseDownPosition) >= levelDragThreshold)
            setStepLevel(geometry().levelAt(editRow, pointerColumn, event.position.y));
    } else if (pointerRow == editRow && pointerColumn >= 0) {
        // Every step between the last event and this one, however fast the sweep.
        const int from = lastColumn < 0 ? pointerColumn : lastColumn;
        // From column 3 to 7 this covers 3 to 7, and step 3, already done, is skipped by toggleTo.
        // Past the pattern's end low can exceed high, and the loop does nothing.
        const int low = std::max(0, std::min(from, pointerColumn));
        const int high = std::min(steps - 1, std::max(from, pointerColumn));
        for (int step = low; step <= high; ++step)
            toggleTo(editRow, step, paintTarget);
        lastColumn = pointerColumn;
    } else {
        // Forgets the trail when a stereo sweep strays into the other row, so that coming back
        // does not fill the columns passed meanwhile.
        lastColumn = -1;
    }
    repaint();
}

void GUI_TranceGatePatternEditor::toggleTo(int row, int step, bool open) {
    const auto channel = channelOf(row);
    if (record.isStepOn(channel, step) == open)
        return;
    // Must come before the step closes: a closed step has level 0, and its bar would shrink to the
    // handle's height.
    if (!open)
        Poof::show(*this, getStepBarBounds(row, step));
    record.setStepOn(channel, step, open);
    // Opening gives the full level and closing clears it, so a step closed and opened again does
    // not return to its earlier level.
    record.levels[size_t(row)][size_t(step)] =
        static_cast<int8_t>(open ? TranceGateCells::highestLevel : 0);
    edited = true;
    // Eight steps share a byte; step 13 is in byte 1 of its channel.
    editor.getDirectMemory().refresh(&record.stepBits[size_t(channel)][size_t(step / 8)]);
}

void GUI_TranceGatePatternEditor::mouseUp(const juce::MouseEvent&) {
    levelDrag = false;
    editRow = -1;
    lastColumn = -1;
    if (std::exchange(edited, false))
        editor.requestUndoSnapshot(false);
}

// Works on the step last set by pointTo. The range test guards the level array itself, not the
// pattern's length, which callers check. An unchanged level is no edit.
void GUI_TranceGatePatternEditor::setStepLevel(int level) {
    if (pointerColumn < 0 || pointerColumn >= TG_PRESET::maxSteps || pointerRow < 0 ||
        pointerRow > 1)
        return;
    auto& stored = record.levels[size_t(pointerRow)][size_t(pointerColumn)];
    const auto limited = static_cast<int8_t>(clampLevel(level));
    if (stored == limited)
        return;
    stored = limited;
    edited = true;
    editor.getDirectMemory().refresh(&stored);
}

void GUI_TranceGatePatternEditor::mouseWheelMove(const juce::MouseEvent& event,
                                                 const juce::MouseWheelDetails& wheel) {
    // With level editing off, the base class passes the wheel on to the parent.
    if (!wheelEditsLevels) {
        Component::mouseWheelMove(event, wheel);
        return;
    }
    pointTo(event.position, true);
    if (pointerColumn < 0 || pointerColumn >= TranceGateCells::numSteps(record) ||
        !TranceGateCells::isOpen(record, pointerRow, pointerColumn))
        return;
    // The sum may leave the range, since setStepLevel clamps it: 120 with a delta of 0.5 makes 130
    // and is stored as 127.
    setStepLevel(record.levels[size_t(pointerRow)][size_t(pointerColumn)] +
                 static_cast<int>(wheel.deltaY * wheelStep));
    if (std::exchange(edited, false))
        editor.requestUndoSnapshot(true);
}

juce::MouseCursor GUI_TranceGatePatternEditor::getMouseCursor() {
    // Keeps the resize cursor during a level drag even when the pointer has run off the handle.
    if (levelDrag)
        return juce::MouseCursor::UpDownResizeCursor;
    const auto position = getMouseXYRelative();
    for (int row = 0; row < TranceGateCells::numRows(record); ++row)
        for (int step = 0; step < TranceGateCells::numSteps(record); ++step)
            if (TranceGateCells::isOpen(record, row, step) &&
                getStepHandleBounds(row, step).contains(position))
                return juce::MouseCursor::UpDownResizeCursor;
    return juce::MouseCursor::NormalCursor;
}

void GUI_TranceGatePatternEditor::paint(juce::Graphics& g) {
    auto* look = Kivo::GUI_LookAndFeel::of(*this);
    if (look == nullptr)
        return;
    const bool enabled = isEnabled();
    const auto colour = [&](int id) { return Kivo::greyedUnless(enabled, findColour(id, true)); };
    g.fillAll(colour(Kivo::Colour::display));
    const auto shape = geometry();
    if (!(shape.stepWidth > 0.0f) || !std::isfinite(shape.stepWidth))
        return;
    look->drawEventGrid(g, getLocalBounds().toFloat(), shape.stepWidth);
    const auto event = colour(Kivo::Colour::event);
    const auto playing = colour(Kivo::Colour::eventPlaying);
    for (int row = 0; row < TranceGateCells::numRows(record); ++row)
        for (int step = 0; step < TranceGateCells::numSteps(record); ++step) {
            if (!TranceGateCells::isOpen(record, row, step))
                continue;
            const auto c = shape.cell(row, step);
            const float height = static_cast<float>(c.getHeight());
            // The share of the bar that is missing, 0 at full level and 1 at level 0. In a cell
            // 100 pixels high the bar then measures 100 or 2, so an open step at level 0 still
            // shows its cap.
            const float f = 1.0f - static_cast<float>(TranceGateCells::levelOf(record, row, step)) /
                                       TranceGateCells::highestLevel;
            const float bar = std::max(height - (height - 2.0f) * f, 0.0f);
            const float cap = std::min(bar, capHeight);
            const float x = static_cast<float>(c.getX() + 1);
            const float width = static_cast<float>(c.getWidth());
            // Row 0 moves its top down as the level falls; row 1 hangs from a fixed top.
            const float top = row == 0 ? static_cast<float>(c.getY()) + 1.0f + (height - 2.0f) * f
                                       : static_cast<float>(c.getY()) + 1.0f;
            const bool pointed = step == pointerColumn && row == pointerRow;
            // The playing step's colour wins over the pointer's highlight.
            g.setColour(step == playStep
                            ? playing
                            : event.withMultipliedAlpha(pointed ? hoveredAlpha : idleAlpha));
            // The body leaves out the cap's pixels, so the solid tip is not laid over the
            // translucent fill.
            if (row == 0)
                g.fillRect(juce::Rectangle<float>(x, top + cap, width, bar - cap));
            else
                g.fillRect(juce::Rectangle<float>(x, top, width, bar - cap));
            g.setColour(event);
            g.fillRect(juce::Rectangle<float>(x, row == 0 ? top : top + bar - cap, width, cap));
        }
}

// Group -------------------------------------------------------------------------------------------

GUI_TranceGatePatternEditorGroup::GUI_TranceGatePatternEditorGroup(EditorContext& context,
                                                                   TG_PRESET& shown)
    : GUI_FittedPatternEditorGroup(context, Kivo::BoundField(shown.length), shown.loopStart),
      record(shown), grid(*this, context, shown) {
    addStrips(grid, false);
}

int GUI_TranceGatePatternEditorGroup::patternLength() const {
    return TranceGateCells::numSteps(record);
}

// Passes on the engine's play position for one effect group unchanged; the grid takes a negative
// position as no playing step.
void GUI_TranceGatePatternEditorGroup::followGate(int fxGroup) {
    setPlayPosition(editor.getOS().getTranceGatePlayPosition(fxGroup));
}
