/// The four-point level envelope that shapes an impulse response, drawn over its waveform: the
/// inner two points move freely between their neighbours, the outer two only up and down. For the
/// message thread.
#pragma once

#include "model/effects/UnitPresets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class GUI_ImpulseEnvelope : public juce::Component {
public:
    /// One point of the curve, 0..1 on both axes; `curve` shapes the segment that ends here.
    struct Point {
        float x, y, curve;
    };
    static constexpr int numPoints = 4;

    explicit GUI_ImpulseEnvelope(Kivo::ImpulseEnvelope& envelope);

    std::array<Point, numPoints> getPoints() const;
    /// Stores the inner ends, the four levels and the three curves; the outer ends stay 0 and 1.
    void setPoints(const std::array<Point, numPoints>& points);

    /// The text shown beside a point while it is dragged.
    static juce::String getPositionText(float x) { return juce::String(x, 2); }

    /// The value of the curve at `x`, 0..1.
    float valueAt(float x) const;

    /// After the user has moved a point.
    std::function<void()> onChange;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent& event) override;

    static constexpr float handleRadius = 4.0f, grabRadius = 8.0f;

private:
    juce::Point<float> toScreen(Point point) const;
    int pointAt(juce::Point<float> position) const;

    Kivo::ImpulseEnvelope& envelope;
    int dragged = -1, hovered = -1;
};
