/// The base of the pictures that show an effect with the level of its place in the chain: they
/// repaint on every tick of their panel and let the level fall on each paint. For the message
/// thread.
#pragma once

#include "ui/widgets/visuals/GUI_FX_Visualization.h"

namespace Kivo {

struct LevelPair;

class LevelPicture : public GUI_FX_Visualization {
public:
    /// Either may be null: a missing effect reads as its defaults of 0, a missing pair as silence.
    LevelPicture(IEffect* shownEffect, LevelPair* levelPair)
        : GUI_FX_Visualization(shownEffect), levels(levelPair) {}

    void refresh() override { repaint(); }

protected:
    /// True, with the area, when there is anything to draw on.
    bool hasArea() const { return getArea().getWidth() > 0.0f && getArea().getHeight() > 0.0f; }
    /// A curve filled towards its centre line as loud as the level, outlined, and the level's
    /// fall.
    void paintCurve(juce::Graphics& g, const juce::Path& curve,
                    const juce::AffineTransform& through, float fillAlpha);

    LevelPair* levels;
};

} // namespace Kivo
