/// A scrolling history of levels, one value per pixel column, fed from an audio-side FIFO that its
/// drawing drains. Its owner's tick draws it, and it shows again only when that changed the trace.
/// For the message thread.
#pragma once

#include "ui/graphics/Colours.h"
#include "ui/graphics/KeptFrame.h"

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
    /// On the owner's tick: takes up what the source holds and repaints when the trace changed.
    void refresh();
    /// Lays the trace that the last tick drew, or takes up the source and draws it afresh.
    void paint(juce::Graphics& g) override;

    static constexpr float lineWidth = 1.5f;

private:
    void drain();
    void drawTrace(juce::Graphics& g);

    ScopeFifo* source = nullptr;
    bool filled = false;
    float padValue = 0.0f;
    int colourId = Colour::text;
    float alpha = 1.0f;
    std::vector<float> history;
    KeptFrame frame;
};

} // namespace Kivo
