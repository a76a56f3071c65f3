/// A stylised shape of the group filter's family: its corner follows the modulated cutoff, its
/// bump the modulated resonance and its skirt the slope, with a handle at the corner that lights
/// under the mouse. For the message thread.
#pragma once

#include "ui/widgets/visuals/GUI_FX_Visualization.h"

#include <optional>

namespace Kivo {

class CFilter_Butterworth;

namespace visuals {

/// The shape in its own space (x 0..1 across, y 0 at the bottom, 0.5 the pass band), or none for
/// a type code without a name. Cutoff and resonance are held within 0..1.
std::optional<juce::Path> buildFilterShape(int type, float cutoff, float resonance);
/// Where the shape's corner stands, in its own space.
juce::Point<float> filterCorner(float cutoff, float resonance);
/// From the shape's space onto a picture of width x height.
juce::AffineTransform filterShapeTransform(float width, float height);

} // namespace visuals

class GUI_FilterVisualizer : public GUI_FX_Visualization {
public:
    explicit GUI_FilterVisualizer(CFilter_Butterworth* filter = nullptr);

    void setFilter(CFilter_Butterworth* filter);

    /// Takes the filter's modulated cutoff and resonance and its type, repainting when one moved.
    void refresh() override;
    void paint(juce::Graphics& g) override;

    float getCutoff() const { return cutoff; }
    float getResonance() const { return resonance; }
    int getType() const { return type; }

private:
    CFilter_Butterworth* filter = nullptr;
    float cutoff = 0.0f, resonance = 0.0f;
    int type = 0;
};

} // namespace Kivo
