/// The steps of a step modulator as bars around a centre line, with the playhead: a plain editor
/// that holds the place of the pattern editor on the step pages until that editor serves them
/// too. Clicking or dragging sets a step's value. For the message thread.
#pragma once

#include "model/Modulators.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

class StepStrip : public juce::Component {
public:
    explicit StepStrip(STEPSEQUENCER_PRESET& record);

    /// In steps; negative hides it.
    void setPlayPosition(float steps);
    float getPlayPosition() const { return playPosition; }
    /// After the user set a step.
    std::function<void()> onChange;

    /// The step and value at a point, or none outside the steps.
    std::optional<std::pair<int, int>> stepAt(juce::Point<float> position) const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override { edit(e.position); }
    void mouseDrag(const juce::MouseEvent& e) override { edit(e.position); }

    static constexpr float margin = 4.0f;

private:
    int numSteps() const;
    void edit(juce::Point<float> position);

    STEPSEQUENCER_PRESET& record;
    float playPosition = -1.0f;
};
