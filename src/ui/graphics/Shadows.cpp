/*
 * Fills a shape in white, blurs it into a one-channel mask and paints that mask in the shadow's
 * colour, so that another colour needs no new blur. Panel shadows keep their masks in the
 * look-and-feel, keyed by size, blur and corner; a path's shadow holds one mask of its own, at the
 * resolution of the screen. The component behind a pop-up listens to its target for bounds,
 * visibility, order and deletion, and paints through the panel cache.
 */
#include "ui/graphics/Shadows.h"

#include "services/images/ImageEffects.h"
#include "ui/graphics/LookAndFeel.h"

#include <fmt/format.h>

namespace Kivo {
namespace {

constexpr int popupMargin = 11, popupBlurRadius = 10; // pixels
constexpr float popupCornerRadius = 4.0f;

juce::Image makeBlurredMask(juce::Rectangle<int> bounds, const juce::Path& path,
                            const juce::AffineTransform& transform, int blurRadius) {
    return makeBlurredImage(juce::Image::SingleChannel, bounds, path, transform,
                            juce::Colours::white, blurRadius);
}

} // namespace

juce::Image makeBlurredImage(juce::Image::PixelFormat format, juce::Rectangle<int> bounds,
                             const juce::Path& path, const juce::AffineTransform& transform,
                             juce::Colour colour, int blurRadius) {
    juce::Image image(format, std::max(1, bounds.getWidth()), std::max(1, bounds.getHeight()), true,
                      juce::SoftwareImageType());
    {
        juce::Graphics g(image);
        // Puts the corner of the bounds on pixel (0, 0): with bounds that start at (-10, -10), the
        // path's point (0, 0) lands on pixel (10, 10).
        g.setOrigin(-bounds.getPosition());
        g.setColour(colour);
        g.fillPath(path, transform);
    }
    if (blurRadius >= 2)
        applyStackBlur(image, blurRadius);
    return image;
}

void drawCachedShadow(LookAndFeel& lookAndFeel, juce::Graphics& g, juce::Rectangle<int> area,
                      juce::Point<int> offset, int blurRadius, juce::Colour colour,
                      float cornerRadius) {
    const auto bounds = area.expanded(blurRadius);
    if (bounds.getWidth() <= 2 && bounds.getHeight() <= 2)
        return;

    // The mask has no colour of its own, so the key needs none.
    auto& mask = lookAndFeel.shadowCache[fmt::format("{}x{}b{}r{}", area.getWidth(),
                                                     area.getHeight(), blurRadius, cornerRadius)];
    // A new key has just been given an empty image by the map. The area's position cancels out in
    // the mask and the offset only moves the drawing, so neither is in the key.
    if (!mask.isValid()) {
        juce::Path panel;
        panel.addRoundedRectangle(area, cornerRadius);
        mask = makeBlurredMask(bounds, panel, {}, blurRadius);
    }
    g.setColour(colour);
    g.drawImageAt(mask, bounds.getX() + offset.x, bounds.getY() + offset.y, true);
}

void PathShadow::render(juce::Graphics& g, const juce::Path& path, juce::Colour colour,
                        int blurRadius, juce::Point<float> offset) {
    if (path.isEmpty() || colour.isTransparent())
        return;

    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int radius = juce::roundToInt(static_cast<float>(blurRadius) * scale);
    if (scale != pixelScale || radius != pixelRadius || path != shape) {
        shape = path;
        pixelScale = scale;
        pixelRadius = radius;
        const auto bounds =
            (path.getBounds() * scale).getSmallestIntegerContainer().expanded(radius);
        origin = bounds.getPosition();
        mask = makeBlurredMask(bounds, path, juce::AffineTransform::scale(scale), radius);
    }
    g.setColour(colour);
    // Undoes the scale, then adds the offset, which is in logical units. At scale 2, a path from x
    // = 10 with a blur of 4 has its mask start at 20 - 8 = 12, drawn at 6, which is 10 - 4.
    g.drawImageTransformed(
        mask, juce::AffineTransform::translation(origin).scaled(1.0f / scale).translated(offset),
        true);
}

DesktopDropshadow& DesktopDropshadow::attachTo(juce::Component& target) {
    return *new DesktopDropshadow(target);
}

DesktopDropshadow::DesktopDropshadow(juce::Component& componentToShadow)
    : target(componentToShadow) {
    setLookAndFeel(&target.getLookAndFeel());
    setInterceptsMouseClicks(false, false);

    if (auto* parent = target.getParentComponent()) {
        parent->addChildComponent(this);
    } else {
        addToDesktop(juce::ComponentPeer::windowIsTemporary |
                     juce::ComponentPeer::windowIgnoresMouseClicks |
                     juce::ComponentPeer::windowIgnoresKeyPresses);
        setAlwaysOnTop(true);
        setTransform(juce::AffineTransform::scale(target.getDesktopScaleFactor()));
    }

    target.addComponentListener(this);
    // The listener hears only of later changes, so the first bounds are set by hand, before the
    // shadow shows.
    componentMovedOrResized(target, true, true);
    toBehind(&target);
    setVisible(true);
}

DesktopDropshadow::~DesktopDropshadow() {
    target.removeComponentListener(this);
}

void DesktopDropshadow::componentMovedOrResized(juce::Component&, bool, bool) {
    setBounds(target.getBounds().expanded(popupMargin));
}

void DesktopDropshadow::componentVisibilityChanged(juce::Component&) {
    setVisible(target.isVisible());
}

void DesktopDropshadow::paint(juce::Graphics& g) {
    // The blur radius taken off here is added again for the mask, which so fills the component
    // exactly. A pop-up of 200 x 100 has a component of 222 x 122 and a shadow panel of 202 x 102.
    if (auto* look = dynamic_cast<LookAndFeel*>(&getLookAndFeel()))
        drawCachedShadow(*look, g, getLocalBounds().reduced(popupBlurRadius), {}, popupBlurRadius,
                         juce::Colours::black.withAlpha(0.5f), popupCornerRadius);
}

} // namespace Kivo
