// A sheet made of rows of samples under headings, each sample with its caption; the layout
// document is written from the rows. For the sheets of the widget kit.
#pragma once

#include "gallery/Sheet.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kivo::gallery {

struct Sample {
    juce::String caption;
    int width, height;
    std::function<std::unique_ptr<juce::Component>()> make;
};

struct SampleRow {
    juce::String heading;
    std::vector<Sample> samples;
    /// Samples hang from the top of their line instead of sharing its centre, each with its
    /// caption right under it: for samples whose content fills only the top of their area.
    bool alignTop = false;
};

/// Wraps a row that is wider than the sheet.
std::unique_ptr<Sheet> makeSampleSheet(const std::vector<SampleRow>& rows);

/// A sample made by `make` and then, for the second of each pair, disabled.
template <typename Make>
std::vector<Sample> enabledAndDisabled(const juce::String& caption, int width, int height,
                                       Make make) {
    return {{caption, width, height, [make] { return std::unique_ptr<juce::Component>(make()); }},
            {caption + ", disabled", width, height, [make] {
                 std::unique_ptr<juce::Component> sample(make());
                 sample->setEnabled(false);
                 return sample;
             }}};
}

/// Makes a button with that toggle state.
template <typename Button, typename... Arguments>
auto toggled(bool on, Arguments... arguments) {
    return [on, arguments...] {
        auto* button = new Button(arguments...);
        button->setToggleState(on, juce::dontSendNotification);
        return button;
    };
}

/// Puts samples one after another in a row.
inline std::vector<Sample>& operator+=(std::vector<Sample>& row, std::vector<Sample>&& more) {
    for (auto& sample : more)
        row.push_back(std::move(sample));
    return row;
}

} // namespace Kivo::gallery
