/// A scrolling history of levels, one value per pixel column, fed from an audio-side FIFO that its
/// painting drains. For the message thread.
#pragma once

#include "ui/graphics/Colours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Kivo {

class ScopeFifo;

class GUI_Histogram : public juce::Component {
public:
    /// Named "histogram" and hidden from accessibility.
    GUI_Histogram();

    /// Values of the source are levels 0..1. `padValue` fills the columns that a wider component
    /// gains. The owner sets a source before the histogram is painted while enabled.
    void setSource(ScopeFifo* source, bool filled, int colourId, float alpha, float padValue);

    const std::vector<float>& getHistory() const { return history; }

    void resized() override;
    /// Takes up what the source holds, then draws the trace.
    void paint(juce::Graphics& g) override;

    static constexpr float lineWidth = 1.5f;

private:
    void drain();

    ScopeFifo* source = nullptr;
    bool filled = false;
    float padValue = 0.0f;
    int colourId = Colour::text;
    float alpha = 1.0f;
    std::vector<float> history;
};

} // namespace Kivo
