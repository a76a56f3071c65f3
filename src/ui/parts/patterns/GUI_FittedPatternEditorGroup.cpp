/*
 * Keeps a whole pattern in view by deriving the step width from the visible width and the step
 * count. Layout changes, rebuilds and refreshes of the length or loop start all end in fit(),
 * which re-reads the record before it sets the width. A concrete group calls addStrips() from its
 * own constructor, since fitting needs its patternLength().
 */
#include "ui/parts/patterns/GUI_FittedPatternEditorGroup.h"

#include "ui/editor/EditorContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

GUI_FittedPatternEditorGroup::GUI_FittedPatternEditorGroup(EditorContext& context,
                                                           Kivo::BoundField length,
                                                           int8_t& loopStart)
    : GUI_PatternEditorGroup(context, "group"), lengthField(length), storedLoopStart(loopStart),
      timeBar(*this, context, length, Kivo::BoundField(loopStart),
              [this](int step) { moveLoopPoint(step); }) {}

void GUI_FittedPatternEditorGroup::addStrips(GUI_PatternEditorItem& strip, bool fitAtOnce) {
    // Set before the watches, because with `fitAtOnce` they run fit(), which updates the grid.
    grid = &strip;
    addItem("timebar", timeBar, timeBarHeight, true, false);
    addItem("grid", strip, gridHeight, true, false);
    bindings.watch(lengthField, [this] { fit(); }, fitAtOnce);
    bindings.watch(Kivo::BoundField(storedLoopStart), [this] { fit(); }, fitAtOnce);
    updateLength();
}

void GUI_FittedPatternEditorGroup::rebuild() {
    repaint();
    fit();
}

void GUI_FittedPatternEditorGroup::updateLength() {
    numSteps = patternLength();
    loopStart = std::max(0, static_cast<int>(storedLoopStart));
    GUI_PatternEditorGroup::updateLength();
    timeBar.update();
}

void GUI_FittedPatternEditorGroup::fit() {
    numSteps = patternLength();
    loopStart = std::max(0, static_cast<int>(storedLoopStart));
    // 640 pixels and 16 steps give 40 a step. Before layout the width is 0 and the old step width
    // stays.
    const float width = getVisibleWidth();
    if (width > 0.0f && numSteps > 0)
        setStepWidth(width / static_cast<float>(numSteps));
    viewChanged();
    if (grid != nullptr)
        grid->update();
}

void GUI_FittedPatternEditorGroup::resized() {
    GUI_PatternEditorGroup::resized();
    fit();
}

void GUI_FittedPatternEditorGroup::moveLoopPoint(int step) {
    const int limited = std::clamp(step, 0, std::max(0, patternLength() - 1));
    if (limited == storedLoopStart)
        return;
    // The field is one signed byte, so patternLength() must not exceed 128.
    storedLoopStart = static_cast<int8_t>(limited);
    editor.getDirectMemory().refresh(&storedLoopStart);
    editor.requestUndoSnapshot(false);
}
