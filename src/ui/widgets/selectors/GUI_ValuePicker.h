/// A strip with a cell for each item, in which the current item's cell is widened into a tab and
/// the others shrink with their distance from it; a click or a drag picks an item. For the
/// message thread.
#pragma once

#include "ui/graphics/Colours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Kivo {

class GUI_ValuePicker : public juce::Component {
public:
    static constexpr float selectedWidth = 40.0f; ///< pixels
    static constexpr float topMargin = 2.0f;      ///< pixels above the strip

    GUI_ValuePicker();

    /// Items separated by "|", each trimmed; the range becomes 0 .. count - 1.
    void setItems(const juce::String& itemsSeparatedByBar);
    void setRange(int minimum, int maximum);
    const juce::StringArray& getItems() const { return items; }
    int getValue() const { return value; }
    /// Calls onChange only with notify set, and only for a new value.
    void setValue(int newValue, bool notify);

    /// One rectangle for each value from minimum to maximum.
    std::vector<juce::Rectangle<float>> layOutCells() const;

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override { pick(event); }
    void mouseDrag(const juce::MouseEvent& event) override { pick(event); }
    void paint(juce::Graphics& g) override;

    std::function<void()> onChange;
    int cellColourId = Colour::display;
    int backgroundColourId = Colour::containerFG;

private:
    void pick(const juce::MouseEvent& event);

    juce::StringArray items;
    int minimum = 0, maximum = 1, value = 0;
};

} // namespace Kivo
