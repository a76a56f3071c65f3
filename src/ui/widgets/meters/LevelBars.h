/// The bars that show the output levels of layers and effect groups: a bar that rises at once and
/// falls at a steady speed, with a peak line that holds for a while. Owners feed them from their
/// timers on the message thread.
#pragma once

#include "ui/widgets/meters/MeterScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// Shows a proportion from 0 to 1, in steps of 1/16 pixel.
class GUI_IndicatorBar : public juce::Component {
public:
    /// The skin names none of these; owners set them.
    enum ColourIds {
        filledColourId = 0x2000100,
        unfilledColourId = 0x2000101,
        disabledColourId = 0x2000102,
    };

    /// Shown only once the bar has a size; raises the peak line.
    void setProportion(float proportion);

    float getValue() const { return value; }
    float getPeak() const { return peak; }

    void paint(juce::Graphics& g) override;
    void enablementChanged() override { repaint(); }

    bool verticalBar = false;      ///< fills from the bottom, else from the left
    bool holdPeakUntilFall = true; ///< else the peak line also drops to the bar after holdTime
    float cornerSize = 0.0f;
    float holdTime = 1.0f; ///< seconds; 0 or less: no peak line
    MeterScale::Clock clock = MeterScale::now;

protected:
    /// The bar's clip, when it has rounded ends.
    void clipToCorners(juce::Graphics& g, float corner) const;
    void paintFill(juce::Graphics& g, juce::Colour filled, juce::Colour unfilled) const;

    float value = 0.0f;
    float peak = 0.0f;
    double peakTime = 0.0; ///< seconds, when the peak was last raised
};

/// Takes linear gains and shows them on a decibel scale from -60 to 0 dB.
class GUI_DecibelBar : public GUI_IndicatorBar {
public:
    /// A new gain sample, normally from the owner's timer.
    void setLevel(float gain);
    /// The same time step without a new sample.
    void decay();

    float fallTime = 1.0f; ///< seconds for a fall over the whole bar

private:
    void moveTo(float target);

    float level = 0.0f;    ///< before quantisation
    double lastTime = 0.0; ///< seconds
};

/// A decibel bar with round ends in the skin's text colour.
class GUI_LevelMeter : public GUI_DecibelBar {
public:
    void paint(juce::Graphics& g) override;
};

} // namespace Kivo
