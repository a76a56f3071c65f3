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
    // At the picture's own pixel scale this is a plain blend, pixel for pixel.
    const juce::Graphics::ScopedSaveState kept(g);
    g.setOpacity(1.0f);
    g.drawImage(image, bounds.toFloat().withSize(float(image.getWidth()) / scale,
                                                 float(image.getHeight()) / scale));
}

} // namespace Kivo
