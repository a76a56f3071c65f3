/*
 * Keeps two images: the frame last taken for the screen and a spare that the next tick draws into.
 * A tick compares the two and swaps them if they differ; the paint that follows lays the new
 * frame, provided that bounds and scale still match. Any other paint draws directly and drops the
 * frame.
 */
#include "ui/graphics/KeptFrame.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace Kivo {
namespace {

// Rounds up so that no part of a pixel is lost: 101 units at a scale of 1.5 give 152 pixels.
juce::Image blankFrame(juce::Rectangle<int> bounds, float scale) {
    return {juce::Image::ARGB, int(std::ceil(float(bounds.getWidth()) * scale)),
            int(std::ceil(float(bounds.getHeight()) * scale)), true, juce::SoftwareImageType()};
}

bool samePixels(const juce::Image& a, const juce::Image& b) {
    if (a.getBounds() != b.getBounds())
        return false;
    const juce::Image::BitmapData one(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData other(b, juce::Image::BitmapData::readOnly);
    // Rows may end in padding, which must not count as a difference.
    const auto rowBytes = size_t(one.width * one.pixelStride);
    for (int y = 0; y < one.height; ++y)
        if (std::memcmp(one.getLinePointer(y), other.getLinePointer(y), rowBytes) != 0)
            return false;
    return true;
}

} // namespace

void KeptFrame::drawInto(juce::Image& frame, const Draw& draw) const {
    if (!frame.isValid() || frame.getBounds() != blankFrame(drawnBounds, scale).getBounds())
        frame = blankFrame(drawnBounds, scale);
    else
        frame.clear(frame.getBounds());
    juce::Graphics g(frame);
    // Moves the bounds' corner to the origin first, then scales.
    g.addTransform(
        juce::AffineTransform::translation(-drawnBounds.toFloat().getPosition()).scaled(scale));
    draw(g);
}

bool KeptFrame::takeFrame(juce::Rectangle<int> bounds, const Draw& draw) {
    // The scale is zero until a paint has set it; the negated test also catches NaN.
    if (!(scale > 0.0f) || bounds != drawnBounds || bounds.isEmpty())
        return true;
    drawInto(next, draw);
    if (shown.isValid() && samePixels(next, shown))
        return false;
    // The old frame becomes the spare, and its memory serves the next tick.
    std::swap(next, shown);
    taken = true;
    return true;
}

void KeptFrame::paint(juce::Graphics& g, juce::Rectangle<int> bounds, const Draw& draw) {
    const float paintScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (bounds.isEmpty())
        return;
    const bool usable = paintScale > 0.0f && std::isfinite(paintScale);
    // The exchange stands first so that a failed check cannot skip it: a frame is good for one
    // paint.
    const bool fits = std::exchange(taken, false) && usable && shown.isValid() &&
                      bounds == drawnBounds && juce::exactlyEqual(paintScale, scale);
    if (!fits) {
        // The screen now shows what this paint drew, which no frame holds: the next tick's frame
        // shows whatever it draws.
        shown = {};
        drawnBounds = bounds;
        scale = usable ? paintScale : 0.0f;
        draw(g);
        return;
    }
    // At the picture's own pixel scale this is a plain blend, pixel for pixel.
    const juce::Graphics::ScopedSaveState kept(g);
    g.setOpacity(1.0f);
    // The size comes from the image, not the bounds: 152 pixels at 1.5 cover 101.33 units. Using
    // 101 would resample the picture.
    g.drawImage(shown, bounds.toFloat().withSize(float(shown.getWidth()) / scale,
                                                 float(shown.getHeight()) / scale));
}

} // namespace Kivo
