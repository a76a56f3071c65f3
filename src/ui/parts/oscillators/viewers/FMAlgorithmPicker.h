/// The FM section's choice of algorithm, eleven buttons that each draw a miniature of theirs, and
/// its switch for four times oversampling. Bound like any control. For the message thread.
#pragma once

#include "ui/widgets/binding/MoraNumericComponent.h"

#include <array>

class GUI_FMAlgorithmPicker : public Kivo::MoraNumericComponent {
public:
    class GUI_FMAlgorithmButton : public juce::Button {
    public:
        explicit GUI_FMAlgorithmButton(int algorithm);
        void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
        const int algorithm;
    };

    GUI_FMAlgorithmPicker();

    /// Turns the algorithm's button on; a value outside the eleven is kept and turns them all off.
    void setValue(double value) override;
    /// The button that is on, else the value that was set.
    double getValue() const override;

    GUI_FMAlgorithmButton& getButton(int algorithm) { return *buttons[size_t(algorithm)]; }

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    std::array<std::unique_ptr<GUI_FMAlgorithmButton>, 11> buttons;
    int value = 0;
};

class GUI_FMOversampleButton : public juce::Button {
public:
    GUI_FMOversampleButton();
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
