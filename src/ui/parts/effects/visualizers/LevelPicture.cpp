/*
 * Draws a curve's fill and its outline through one transform, then lets the level pair fall once
 * per call.
 */
#include "ui/parts/effects/visualizers/LevelPicture.h"

#include "ui/parts/effects/visualizers/VisualizerFamily.h"

namespace Kivo {

void LevelPicture::paintCurve(juce::Graphics& g, const juce::Path& curve,
                              const juce::AffineTransform& through, float fillAlpha) {
    fillPathShaded(g, curve, through, fillAlpha);
    strokePath(g, curve, through, 1.0f, 1.0f);
    visuals::decayLevels(levels);
}

} // namespace Kivo
