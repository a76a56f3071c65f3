/// The modulation and pitch wheels beside the on-screen keyboard: vertical sliders over 0..1 that
/// their owner binds; the pitch wheel springs back to the centre. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class ModWheel : public juce::Slider {
public:
    ModWheel();

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

protected:
    /// A right-click or control-click puts the wheel here instead of dragging it.
    virtual double getRestValue() const { return 0.0; }
};

class PitchBend : public ModWheel {
public:
    static constexpr double centre = 0.5;

    PitchBend();

    void mouseUp(const juce::MouseEvent& event) override;

protected:
    double getRestValue() const override { return centre; }
};

} // namespace Kivo
