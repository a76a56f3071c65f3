/// The pattern editor of one step modulator of a layer: a compact time bar with the loop point
/// over a grid in which each step is a value line, with the contour's glide drawn over them. The
/// user draws values across the grid or turns one with the wheel. The engine reads the steps from
/// the record as it plays. For the message thread.
#pragma once

#include "model/Modulators.h"
#include "ui/parts/patterns/GUI_FittedPatternEditorGroup.h"

class GUI_StepsPatternEditor final : public GUI_PatternEditorItem {
public:
    GUI_StepsPatternEditor(GUI_PatternEditorGroup& group, EditorContext& editor,
                           STEPSEQUENCER_PRESET& record);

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

    const juce::Path& getCurve() const { return curve; }

private:
    /// The step under x, or -1 outside the steps.
    int stepAt(float x) const;
    void setValue(int step, int value);

    STEPSEQUENCER_PRESET& record;
    int hovered = -1;
    int playing = -1;
    bool edited = false;
    juce::Path curve;
};

class GUI_StepsPatternEditorGroup final : public GUI_FittedPatternEditorGroup {
public:
    GUI_StepsPatternEditorGroup(EditorContext& editor, STEPSEQUENCER_PRESET& record);

    GUI_StepsPatternEditor& getGrid() { return grid; }

private:
    int patternLength() const override;

    STEPSEQUENCER_PRESET& record;
    GUI_StepsPatternEditor grid;
};
