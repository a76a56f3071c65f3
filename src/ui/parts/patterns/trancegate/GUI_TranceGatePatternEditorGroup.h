/// The pattern editor of the trance gate: a compact time bar with the loop point over one row of
/// steps, two in stereo, each open with a level or closed. A click toggles a step and a sweep
/// gives the steps it passes the same state; dragging a bar's tip sets its level. The trance
/// gate's panel embeds it and owns the other controls. For the message thread.
#pragma once

#include "model/effects/UnitPresets.h"
#include "ui/parts/patterns/GUI_FittedPatternEditorGroup.h"

/// Where the steps lie, as pure functions of the record and the grid's size.
namespace TranceGateCells {

inline constexpr int highestLevel = 127;

/// Any stereo byte but 0 gives the second row.
int numRows(const TG_PRESET& record);
/// The steps that the record holds, whatever its length byte says.
int numSteps(const TG_PRESET& record);
bool isOpen(const TG_PRESET& record, int row, int step);
/// 0 for a closed step.
int levelOf(const TG_PRESET& record, int row, int step);
/// The shortest bar, and the grab handle at a bar's tip.
int handleHeight(int stripHeight);

struct Geometry {
    float stepWidth, rowHeight;
    int stripHeight;

    juce::Rectangle<int> cell(int row, int step) const;
    juce::Rectangle<int> bar(const TG_PRESET& record, int row, int step) const;
    juce::Rectangle<int> handle(const TG_PRESET& record, int row, int step) const;
    /// The level that a pointer at `y` gives a bar of this row.
    int levelAt(int row, int step, float y) const;
};

} // namespace TranceGateCells

class GUI_TranceGatePatternEditor final : public GUI_PatternEditorItem {
public:
    GUI_TranceGatePatternEditor(GUI_PatternEditorGroup& group, EditorContext& editor,
                                TG_PRESET& record);

    void setPlayPosition(float position) override;
    void update() override;
    void resized() override;
    void paint(juce::Graphics& g) override;
    juce::MouseCursor getMouseCursor() override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;

    juce::Rectangle<int> getStepBarBounds(int row, int step) const;
    juce::Rectangle<int> getStepHandleBounds(int row, int step) const;
    /// Writes the level of the step and row under the pointer.
    void setStepLevel(int level);

    /// When false the wheel goes to the parent, as in the effect panel that scrolls.
    bool wheelEditsLevels = true;

private:
    TranceGateCells::Geometry geometry() const;
    void pointTo(juce::Point<float> position, bool limitRow);
    void toggleTo(int row, int step, bool open);

    TG_PRESET& record;
    int pointerColumn = -1, pointerRow = 0;
    int playStep = -1;
    int editRow = -1;
    /// The column of the stroke's previous event, -1 before the first.
    int lastColumn = -1;
    bool paintTarget = false;
    bool levelDrag = false;
    bool edited = false;
};

class GUI_TranceGatePatternEditorGroup final : public GUI_FittedPatternEditorGroup {
public:
    GUI_TranceGatePatternEditorGroup(EditorContext& editor, TG_PRESET& record);

    /// Shows where the gate of effect group 0..16 plays; its panel calls it on every display tick.
    void followGate(int fxGroup);

    GUI_TranceGatePatternEditor& getGrid() { return grid; }

private:
    int patternLength() const override;

    TG_PRESET& record;
    GUI_TranceGatePatternEditor grid;
};
