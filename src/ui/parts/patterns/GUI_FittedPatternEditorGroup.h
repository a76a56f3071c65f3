/// The base of a pattern editor that always shows its whole pattern across its width: a compact
/// time bar with the loop point over one grid, as the step modulators and the trance gate have.
/// It follows the record's length and loop start, and stores a moved loop point. For the message
/// thread.
#pragma once

#include "ui/parts/patterns/GUI_PatternEditorGroup.h"
#include "ui/parts/patterns/PatternStrips.h"

class GUI_FittedPatternEditorGroup : public GUI_PatternEditorGroup {
public:
    static constexpr int timeBarHeight = GUI_CompactTimeBar::height, gridHeight = 300;

    void rebuild() override;
    void updateLength() override;
    void resized() override;
    void viewportResized() override { fit(); }

    /// Stores the loop start within the pattern, never below 0.
    void moveLoopPoint(int step);

    GUI_CompactTimeBar& getTimeBar() { return timeBar; }

protected:
    /// `length` and `loopStart` are the record's fields, which a refresh of either refits.
    GUI_FittedPatternEditorGroup(EditorContext& editor, Kivo::BoundField length, int8_t& loopStart);

    /// Puts the time bar and the concrete group's grid in their places; with `fitAtOnce` the
    /// refresh callbacks also run once now.
    void addStrips(GUI_PatternEditorItem& grid, bool fitAtOnce);
    /// The steps that the record holds, whatever its length byte says.
    virtual int patternLength() const = 0;
    /// Shows the whole pattern across the width.
    void fit();

private:
    const Kivo::BoundField lengthField;
    int8_t& storedLoopStart;
    GUI_CompactTimeBar timeBar;
    GUI_PatternEditorItem* grid = nullptr;
};
