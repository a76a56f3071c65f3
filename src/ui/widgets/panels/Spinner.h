/// Signs that work is going on: a turning arc, alone or on a cover with a text. For the message
/// thread.
#pragma once

#include "base/LambdaTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// The arc as it stands at a reading of the millisecond counter, to be stroked.
juce::Path makeSpinnerArc(juce::Rectangle<float> area, juce::uint32 milliseconds);

/// Turns for as long as it is showing.
class Spinner : public juce::Component {
public:
    void paint(juce::Graphics& g) override;

    juce::Colour colour{0xffff8040};

private:
    void advance();

    LambdaTimer frames{[this] { advance(); }};
};

/// Veils a panel while it is busy.
class Cover : public juce::Component {
public:
    using Spinner = Kivo::Spinner;

    Cover() { addAndMakeVisible(spinner); }

    void paint(juce::Graphics& g) override;
    void resized() override;

    float cornerRadius = 3.0f; ///< of the bottom corners
    juce::Colour accentColour{0xffff8040}, backgroundColour{0xe0404040};
    juce::String text;

private:
    Spinner spinner;
};

} // namespace Kivo
