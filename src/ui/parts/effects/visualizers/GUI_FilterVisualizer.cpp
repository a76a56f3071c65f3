/*
 * Draws a stylised filter curve from a type code, a cutoff and a resonance; no real response is
 * computed. refresh copies the three values from the filter and asks for a repaint only when one
 * of them differs, and paint works from those copies without touching the filter. The curve is
 * built in a unit space whose y axis points up. One transform then carries both the curve and its
 * handle to pixels, which keeps the handle on the corner.
 */
#include "ui/parts/effects/visualizers/GUI_FilterVisualizer.h"

#include "dsp/filters/ButterworthFilter.h"
#include "ui/parts/effects/visualizers/VisualizerFamily.h"

namespace Kivo {
namespace visuals {
namespace {

// The order is fixed by the type code, whose bits above the low two are cast to this. Code 5 is 1
// * 4 + 1: a high pass with the skirt of slope 1, 0.28 wide.
enum class Family { lowPass, highPass, bandPass, notch };

/// The stop band, below the bottom edge, and the pass band.
constexpr float stop = -0.3f, pass = 0.5f;
/// The shape's far ends reach at least this far beyond the picture.
constexpr float farLeft = -0.3f, farRight = 1.3f;
/// Space kept above the top of the shape, in pixels.
constexpr float topMargin = 4.0f;
constexpr float handleHalo = 13.0f, handleRing = 11.0f, ringThickness = 2.0f;
constexpr float haloAlpha = 0.5f, greyBrightness = 0.375f;

/// The skirt's width by the slope that the code's low two bits select; 0 for none.
float skirtOf(int type) {
    switch (type & 3) {
    case 0:
        return 0.46f;
    case 1:
        return 0.28f;
    case 3:
        return 0.2f;
    default:
        return 0.0f;
    }
}

} // namespace

// Cutoff 0 puts the corner at x = 0.26 and cutoff 1 at 1.11, past the right edge of the picture.
// Resonance lifts it from the pass band at 0.5 up to 0.9.
juce::Point<float> filterCorner(float cutoff, float resonance) {
    return {0.85f * withinRange(cutoff) + 0.26f, 0.5f + 0.4f * withinRange(resonance)};
}

std::optional<juce::Path> buildFilterShape(int type, float cutoff, float resonance) {
    // The range is tested first, so a negative or too large code never reaches the cast to Family.
    // Codes whose low two bits are 2, such as 2 or 6, have no skirt and end here too.
    if (type < 0 || type >= CFilter_Butterworth::numTypes || skirtOf(type) == 0.0f)
        return std::nullopt;
    const float s = skirtOf(type);
    const auto [x, y] = filterCorner(cutoff, resonance);
    juce::Path path;
    switch (Family(type >> 2)) {
    case Family::lowPass: {
        // The flat part ends at a, 0.1 before the corner. The outline starts beyond the left edge
        // and below the bottom, so the straight sides that close the shape are stroked out of
        // sight.
        const float a = x - 0.1f, m = std::min(a, farLeft);
        path.startNewSubPath(m, stop);
        path.lineTo(m, pass);
        path.lineTo(a, pass);
        path.cubicTo(x - 0.02f, pass, x - 0.02f, y, x, y);
        // The control points scale with s, so a narrower skirt keeps its form and just falls more
        // steeply.
        path.cubicTo(x + 0.1f * s, pass, x + 0.4f * s, pass, x + s, stop);
        break;
    }
    case Family::highPass: {
        const float a = x + 0.1f, e = std::max(a, farRight);
        path.startNewSubPath(e, stop);
        path.lineTo(e, pass);
        path.lineTo(a, pass);
        path.cubicTo(x + 0.02f, pass, x + 0.02f, y, x, y);
        path.cubicTo(x - 0.1f * s, pass, x - 0.4f * s, pass, x - s, stop);
        break;
    }
    case Family::bandPass:
        path.startNewSubPath(x - s, stop);
        path.cubicTo(x - 0.4f * s, pass, x - 0.1f * s, pass, x, y);
        path.cubicTo(x + 0.1f * s, pass, x + 0.4f * s, pass, x + s, stop);
        break;
    case Family::notch: {
        // The two shoulders at x - s and x + s rise to the resonance height, and the dip at x goes
        // down to the stop level. The handle therefore hangs above the dip, level with the
        // shoulders.
        const float a = x - s, m = std::min(a, farLeft);
        path.startNewSubPath(m, stop);
        path.lineTo(m, pass);
        path.quadraticTo(a, pass, a, y);
        path.cubicTo(x - 0.4f * s, pass, x - 0.1f * s, pass, x, stop);
        path.cubicTo(x + 0.1f * s, pass, x + 0.4f * s, pass, x + s, y);
        // With cutoff 1 and s = 0.46 the right shoulder stands at 1.57, beyond farRight, so the
        // end has to move out with it or the outline would turn back on itself.
        const float e = std::max(x + s, farRight);
        path.quadraticTo(x + s, pass, e, pass);
        path.lineTo(e, stop);
        break;
    }
    }
    path.closeSubPath();
    return path;
}

juce::AffineTransform filterShapeTransform(float width, float height) {
    // The steps apply in this order: flip, move back into 0..1, scale, then leave the margin on
    // top. For a height of 104, y = 0 lands on 104, the pass band at 0.5 on 54 and y = 1 on 4.
    return juce::AffineTransform::scale(1.0f, -1.0f)
        .translated(0.0f, 1.0f)
        .scaled(width, std::max(height - topMargin, 0.0f))
        .translated(0.0f, topMargin);
}

} // namespace visuals

GUI_FilterVisualizer::GUI_FilterVisualizer(CFilter_Butterworth* filter) : filter(filter) {
    // The halo depends on the mouse alone, which refresh does not look at, so entering and leaving
    // must cause a repaint themselves.
    setRepaintsOnMouseActivity(true);
}

// After a null filter the last values stay and go on being drawn, since refresh returns before it
// changes them.
void GUI_FilterVisualizer::setFilter(CFilter_Butterworth* newFilter) {
    filter = newFilter;
    refresh();
}

void GUI_FilterVisualizer::refresh() {
    if (filter == nullptr)
        return;
    using Param = FilterModule::Param;
    const float nextCutoff = visuals::withinRange(filter->getEffectiveParameter(Param::cutoff, 0));
    const float nextResonance =
        visuals::withinRange(filter->getEffectiveParameter(Param::resonance, 0));
    const int nextType = filter->getType();
    if (nextCutoff == cutoff && nextResonance == resonance && nextType == type)
        return;
    cutoff = nextCutoff;
    resonance = nextResonance;
    type = nextType;
    repaint();
}

void GUI_FilterVisualizer::paint(juce::Graphics& g) {
    using namespace visuals;
    const float width = float(getWidth()), height = float(getHeight());
    if (getArea().isEmpty() || height <= topMargin)
        return;
    // Runs from 1 without resonance to 1.5 at full resonance.
    setValue3(1.0f + 0.5f * resonance);
    const auto through = filterShapeTransform(width, height);
    if (const auto shape = buildFilterShape(type, cutoff, resonance)) {
        fillPathShaded(g, *shape, through, 1.0f);
        strokePath(g, *shape, through, 1.0f, 1.0f);
    }

    // Drawn even when the type has no shape, so the handle stays visible.
    auto handle = filterCorner(cutoff, resonance).transformedBy(through);
    auto colour = findColour(getColourId(), false);
    if (!isEnabled())
        colour = juce::Colour::fromHSV(
            colour.getHue(), 0.0f, colour.getBrightness() * greyBrightness, colour.getFloatAlpha());
    // The halo goes first so that the ring lies on top of it.
    if (isMouseOver(false)) {
        g.setColour(colour.withMultipliedAlpha(haloAlpha));
        g.fillEllipse(juce::Rectangle<float>(handleHalo, handleHalo).withCentre(handle));
    }
    g.setColour(colour);
    g.drawEllipse(juce::Rectangle<float>(handleRing, handleRing).withCentre(handle), ringThickness);
}

} // namespace Kivo
