/// The footer's own small widgets: a read-out that turns yellow and red at its thresholds, the
/// panic button and the switch that shows or hides the on-screen keyboard. For the message thread.
#pragma once

#include "ui/widgets/labels/GUI_Label.h"

#include <juce_gui_basics/juce_gui_basics.h>

/// A label whose value, a load in percent, picks its colour.
class GUI_ActiveFooterLabel final : public Kivo::GUI_Label {
public:
    GUI_ActiveFooterLabel(const juce::String& name, float warningAt, float alarmAt);

    /// Repaints only when the text changes; the value goes with it.
    void show(const juce::String& text, float value);
    float getValue() const { return value; }
    /// `Colour::red`, `Colour::yellow` or the label's own, as the value stands.
    int getColourIdNow() const;

    void paint(juce::Graphics& g) override;

    const float warningThreshold, alarmThreshold;

private:
    float value = 0.0f;
};

/// Ends every note and tail at once. Reads "PANIC!" while the mouse is over it.
class GUI_PanicButton final : public juce::Button {
public:
    GUI_PanicButton();

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void buttonStateChanged() override;

    static constexpr float downAlpha = 0.5f, hoverAlpha = 0.3f;
    static constexpr float corner = 3.0f;
};

/// Two halves: the keyboard, and the chevron that says which way the window will go.
class GUI_KeyboardVisButton final : public juce::Button {
public:
    GUI_KeyboardVisButton();

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    static constexpr float iconSize = 12.0f, corner = 3.0f;
};
