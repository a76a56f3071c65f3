/*
 * Keeps each rendered band as an image keyed by top, height and pixel scale, and tiles it across
 * the asked area. Without a usable scale or area it renders directly.
 */
#include "ui/parts/patterns/sequencer/RowBackdrop.h"

#include <cmath>

void RowBackdrop::draw(juce::Graphics& g, juce::Rectangle<int> area, const Render& render) {
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (area.isEmpty() || !std::isfinite(scale) || scale <= 0.0f) {
        render(g, area);
        return;
    }
    const Key key{area.getY(), area.getHeight(), scale};
    auto found = bands.find(key);
    if (found == bands.end()) {
        if (bands.size() >= mostBands)
            bands.clear();
        const auto side = [scale](int length) {
            return static_cast<int>(std::ceil(static_cast<float>(length) * scale));
        };
        // Sized in physical pixels, so 128 across at scale 1.5 makes 192. The image starts
        // uncleared, which is why `render` must paint it opaque.
        juce::Image band(juce::Image::RGB, side(bandWidth), side(area.getHeight()), false);
        {
            juce::Graphics canvas(band);
            // Moves the band's top to the image's first row before scaling, as `render` draws in
            // component coordinates.
            canvas.addTransform(
                juce::AffineTransform::translation(0.0f, -static_cast<float>(area.getY()))
                    .scaled(scale));
            render(canvas, area.withX(0).withWidth(bandWidth));
        }
        found = bands.emplace(key, std::move(band)).first;
    }
    g.setOpacity(1.0f);
    for (int x = area.getX(); x < area.getRight(); x += bandWidth)
        g.drawImageTransformed(
            found->second, juce::AffineTransform::scale(1.0f / scale)
                               .translated(static_cast<float>(x), static_cast<float>(area.getY())));
}
