/// The ducker's picture: the level shape that each beat pulls down and lets rise again, and a dot
/// that runs along it while notes sound. For the message thread; the audio thread moves the shape
/// and the dot, which the picture reads without a lock.
#pragma once

#include "dsp/effects/units/gate/Ducker.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"

#include <array>
#include <optional>
#include <vector>

namespace Kivo {

namespace visuals {

/// One drawn line of the shape, in pixels.
struct DuckerSegment {
    float startX, startY, endX, endY;
};

struct DuckerShape {
    juce::Path outline, fill;
    std::vector<DuckerSegment> segments;
};

/// The shape of the four points over the area: beats 0..1 across, full level at the top with four
/// pixels to spare; a bent segment is walked a pixel at a time, a straight one is one line.
DuckerShape duckerShape(const std::array<fx::Ducker::Point, 4>& points,
                        juce::Rectangle<float> area);

/// The centre of the dot at a play position of 0..1, on the last drawn line that spans it, never
/// nearer the picture's sides than its radius; none where no line does.
std::optional<juce::Point<float>> duckerDot(const std::vector<DuckerSegment>& segments,
                                            juce::Rectangle<float> area, float position);

} // namespace visuals

class DuckerVisualizer : public GUI_FX_Visualization {
public:
    /// Without a ducker it draws nothing.
    explicit DuckerVisualizer(fx::Ducker* ducker);

    /// Takes the shape up again when it has changed.
    void refresh() override;
    /// The play position 0..1, or `noDot`; repaints when it moved.
    void setDotPosition(float position);
    float getDotPosition() const { return dot; }
    const visuals::DuckerShape& getShape() const { return shape; }

    void resized() override;
    void paint(juce::Graphics& g) override;

    static constexpr float noDot = -1.0f;
    static constexpr float dotSize = 8.0f;

private:
    void rebuildPaths();

    fx::Ducker* ducker;
    float dot = noDot;
    std::array<fx::Ducker::Point, 4> shown{};
    visuals::DuckerShape shape;
};

} // namespace Kivo
