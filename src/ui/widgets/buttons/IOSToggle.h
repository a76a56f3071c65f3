/// An on/off switch whose knob slides from one end to the other. For the message thread.
#pragma once

#include "base/LambdaTimer.h"
#include "ui/graphics/PanelDrawing.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class IOSToggle : public juce::ToggleButton, public SlidingKnob {
public:
    explicit IOSToggle(const juce::String& name = {}) : ToggleButton(name) {}

    /// Of the knob, from 0 (off) to 1 (on).
    float getKnobPosition() const override { return static_cast<float>(step) / numSteps; }

    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;
    void buttonStateChanged() override;

private:
    static constexpr int numSteps = 5;

    int getTargetStep() const { return getToggleState() ? numSteps : 0; }
    void slide();

    int step = 0;
    LambdaTimer frames{[this] { slide(); }};
};

} // namespace Kivo
