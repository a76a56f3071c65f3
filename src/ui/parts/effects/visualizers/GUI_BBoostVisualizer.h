/// The band boost's response over the spectrum, measured from an impulse through a private copy of
/// the boost and kept until one of its four settings changes. For the message thread.
#pragma once

#include "ui/widgets/visuals/GUI_FX_Visualization.h"

#include <array>
#include <memory>
#include <vector>

namespace Kivo {

namespace fx {
class LMH_Equalizer;
}

class FilterResponseModel;

namespace visuals {
/// The outline of a response in dB per bin over 20 Hz..20 kHz, +-30 dB over the height, at most
/// a point every 3 pixels; its corners rounded.
juce::Path boostOutline(const std::vector<float>& decibels, float binHz, float width, float height);
} // namespace visuals

class GUI_BBoostVisualizer : public GUI_FX_Visualization {
public:
    explicit GUI_BBoostVisualizer(IEffect* boost);
    ~GUI_BBoostVisualizer() override;

    /// Measures again only when a setting changed since the last look.
    void refresh() override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    /// The gain in dB at a frequency, from the last measurement.
    float decibelsAt(float hz) const;
    const std::vector<float>& getResponse() const { return response; }
    /// Runs the impulse through the copy and measures it.
    void measure();

private:
    void rebuildPaths();

    std::array<float, 4> shown{-1.0f, -1.0f, -1.0f, -1.0f};
    std::unique_ptr<FilterResponseModel> model;
    std::unique_ptr<fx::LMH_Equalizer> copy;
    std::vector<float> response, left, right;
    juce::Path fill, outline;
};

} // namespace Kivo
