/// Columns or rows of labelled dots of which one is lit, over a slider of the item indices; and the
/// vowel filter's selector of seven vowels. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_RadioSelector : public juce::Slider {
public:
    /// A maximum below 1e-9 becomes the number of items - 1. Needs at least two items.
    GUI_RadioSelector(const juce::String& name, const juce::StringArray& items, bool vertical,
                      double maximum);
    GUI_RadioSelector(const juce::StringArray& items, bool vertical)
        : GUI_RadioSelector({}, items, vertical, 0.0) {}

    /// The lit item: trunc((n - 1) × value / maximum).
    int getSelectedItem() const;
    const juce::StringArray& getItems() const { return items; }

    void paint(juce::Graphics& g) override;
    /// A vertical selector has its first item at the top.
    double proportionOfLengthToValue(double proportion) override;
    double valueToProportionOfLength(double value) override;

    /// The cell of an item, in local coordinates.
    juce::Rectangle<float> getCell(int item) const;

private:
    bool isVertical() const { return getSliderStyle() == LinearBarVertical; }

    juce::StringArray items;
};

class GUI_VowelSelector : public GUI_RadioSelector {
public:
    static constexpr double maximumValue = 127.0;

    explicit GUI_VowelSelector(const juce::String& name);

    void paint(juce::Graphics& g) override;
};

} // namespace Kivo
