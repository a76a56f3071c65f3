/// The base of the pictures that show an effect with the level of its place in the chain: each
/// tick of their panel draws them and lets the level fall, and they show again when that changed
/// what they show. For the message thread.
#pragma once

#include "ui/widgets/visuals/TickedPicture.h"

namespace Kivo {

struct LevelPair;

class LevelPicture : public TickedPicture {
public:
    /// Either may be null: a missing effect reads as its defaults of 0, a missing pair as silence.
    LevelPicture(IEffect* shownEffect, LevelPair* levelPair)
        : TickedPicture(shownEffect), levels(levelPair) {}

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
