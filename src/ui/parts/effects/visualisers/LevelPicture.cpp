/*
 * Fills a curve, then strokes its line on top, and lets the shown levels decay once per call,
 * after the drawing.
 */
#include "ui/parts/effects/visualisers/LevelPicture.h"

#include "ui/parts/effects/visualisers/VisualiserFamily.h"

namespace Kivo {

void LevelPicture::paintCurve(juce::Graphics& g, const juce::Path& curve,
                              const juce::AffineTransform& through, float fillAlpha) {
    fillPathShaded(g, curve, through, fillAlpha);
    strokePath(g, curve, through, 1.0f, 1.0f);
    visuals::decayLevels(levels);
}

} // namespace Kivo
