/// Soft shadows, each blurred once and then only composited. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class LookAndFeel;

/// What a filled and blurred path shows within the bounds. A radius below 2 leaves it sharp.
juce::Image makeBlurredImage(juce::Image::PixelFormat format, juce::Rectangle<int> bounds,
                             const juce::Path& path, const juce::AffineTransform& transform,
                             juce::Colour colour, int blurRadius);

/// The shadow of a rounded panel. Panels of one size share an image in the look-and-feel's cache.
void drawCachedShadow(LookAndFeel& lookAndFeel, juce::Graphics& g, juce::Rectangle<int> area,
                      juce::Point<int> offset, int blurRadius, juce::Colour colour,
                      float cornerRadius);

/// The shadow or glow of a path that changes less often than it is painted. A member of the
/// component that draws the path.
class PathShadow {
public:
    /// Blurs again only when the path, the radius or the pixel scale is not that of the last call.
    void render(juce::Graphics& g, const juce::Path& path, juce::Colour colour, int blurRadius,
                juce::Point<float> offset = {});

private:
    juce::Path shape;
    float pixelScale = 0.0f;
    int pixelRadius = 0;
    juce::Point<int> origin; ///< of the mask, in physical pixels
    juce::Image mask;
};

/// Lies behind a pop-up, follows it about and goes when it goes.
class DesktopDropshadow final : public juce::Component, private juce::ComponentListener {
public:
    /// The shadow owns itself.
    static DesktopDropshadow& attachTo(juce::Component& target);

    ~DesktopDropshadow() override;

    void paint(juce::Graphics& g) override;

private:
    explicit DesktopDropshadow(juce::Component& componentToShadow);

    void componentMovedOrResized(juce::Component&, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged(juce::Component&) override;
    void componentBroughtToFront(juce::Component&) override { toBehind(&target); }
    void componentBeingDeleted(juce::Component&) override { delete this; }

    juce::Component& target;
};

} // namespace Kivo
