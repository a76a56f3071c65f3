/// A thin separator line, straight when low and a bracket when taller. Paints only; clicks pass
/// through. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_DecorativeLine : public juce::Component {
public:
    GUI_DecorativeLine(const juce::String& name, int colourId, float alpha);

    void paint(juce::Graphics& g) override;

    int colourId;
    float alpha; ///< multiplies the colour's own
};

} // namespace Kivo
