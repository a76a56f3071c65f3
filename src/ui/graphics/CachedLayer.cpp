#include "ui/graphics/CachedLayer.h"

#include <cmath>

namespace Kivo {

void CachedLayer::paint(juce::Graphics& g, juce::Rectangle<int> bounds,
                        std::initializer_list<double> key, const Draw& draw) {
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (bounds.isEmpty() || !(scale > 0.0f) || !std::isfinite(scale))
        return;
    std::vector<double> wanted{double(bounds.getX()), double(bounds.getY()),
                               double(bounds.getWidth()), double(bounds.getHeight()), scale};
    wanted.insert(wanted.end(), key);
    if (wanted != madeFrom || !image.isValid()) {
        image = juce::Image(juce::Image::ARGB, int(std::ceil(float(bounds.getWidth()) * scale)),
                            int(std::ceil(float(bounds.getHeight()) * scale)), true);
        juce::Graphics layer(image);
        layer.addTransform(
            juce::AffineTransform::translation(-bounds.toFloat().getPosition()).scaled(scale));
        draw(layer);
        madeFrom = std::move(wanted);
    }
    // At the picture's own pixel scale this is a plain blend, pixel for pixel. Only the part
    // within the clip is laid: the framework clips the whole image's area line by line, which for
    // a small repainted area (a moving dot over a curve) costs more than the blend itself.
    const auto whole = juce::Rectangle<int>(image.getWidth(), image.getHeight());
    const auto due = g.getClipBounds().translated(-bounds.getX(), -bounds.getY()).toFloat();
    const auto part = (due * scale).getSmallestIntegerContainer().getIntersection(whole);
    if (part.isEmpty())
        return;
    const juce::Graphics::ScopedSaveState kept(g);
    g.setOpacity(1.0f);
    g.drawImage(image.getClippedImage(part),
                (part.toFloat() / scale).translated(float(bounds.getX()), float(bounds.getY())));
}

} // namespace Kivo
