/*
 * Blends scaled copies of one sprite into an off-screen image in software, so that a picture with
 * many of them costs a single image draw. setSprite loads the texels, begin sets and clears the
 * area, each stamp adds a copy, and paintOnto draws the part touched since begin. Stamps are
 * placed in the same pixel space as the area, while the canvas and `used` count from the area's
 * corner.
 */
#include "ui/parts/effects/visualizers/SpriteCanvas.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

/// How much of the pixel from `start` to `start + 1` lies within `low` to `high`.
float overlap(int start, float low, float high) {
    // Pixel 3 against 3.25 to 10 gives 0.75; without any overlap the difference is negative and
    // clamps to 0.
    return std::clamp(std::min(float(start + 1), high) - std::max(float(start), low), 0.0f, 1.0f);
}

uint8_t toByte(float value) {
    return uint8_t(std::clamp(int(value + 0.5f), 0, 255));
}

} // namespace

void SpriteCanvas::setSprite(const juce::Image& sprite) {
    spriteWidth = sprite.isValid() ? sprite.getWidth() : 0;
    spriteHeight = sprite.isValid() ? sprite.getHeight() : 0;
    texels.assign(size_t((spriteWidth + 2) * (spriteHeight + 2)), {});
    if (spriteWidth == 0 || spriteHeight == 0)
        return;
    const juce::Image::BitmapData from(sprite, juce::Image::BitmapData::readOnly);
    // The border repeats the edge, as an image draw reads the edge for samples beyond it.
    for (int y = -1; y <= spriteHeight; ++y)
        for (int x = -1; x <= spriteWidth; ++x) {
            // The cast needs a sprite in ARGB format. Its colours are premultiplied by alpha, and
            // the blending in stamp relies on that.
            const auto p = *reinterpret_cast<const juce::PixelARGB*>(from.getPixelPointer(
                std::clamp(x, 0, spriteWidth - 1), std::clamp(y, 0, spriteHeight - 1)));
            // Both indices shift by one for the border: in a sprite 4 wide the stride is 6 and
            // pixel (0, 0) lands at 7.
            texels[size_t((y + 1) * (spriteWidth + 2) + x + 1)] = {
                float(p.getAlpha()), float(p.getRed()), float(p.getGreen()), float(p.getBlue())};
        }
}

void SpriteCanvas::begin(juce::Rectangle<int> newArea) {
    area = newArea;
    used = {};
    if (area.isEmpty())
        return;
    // A canvas that is large enough is kept and cleared just over the new area; what lies beyond
    // may be stale, but `used` never reaches it.
    if (canvas.getWidth() < area.getWidth() || canvas.getHeight() < area.getHeight())
        canvas = juce::Image(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    else
        canvas.clear({0, 0, area.getWidth(), area.getHeight()});
}

void SpriteCanvas::stepsAcross(std::vector<Step>& steps, int from, int to, float start,
                               float length, int count) const {
    steps.clear();
    const float toSprite = float(count) / length;
    for (int i = from; i < to; ++i) {
        // The pixel's centre in the sprite, between the centres of two texels.
        const float at = (float(i) + 0.5f - start) * toSprite - 0.5f;
        // Four texels over 8 pixels from 0: pixel 2 has its centre at 0.75, so it mixes sprite
        // texels 0 and 1 with weight 0.75 on the second. The cases below hold `first` within 0 to
        // `count`, so that `first + 1` is at most the far border.
        const float before = std::floor(at);
        const float cover = overlap(i, start, start + length);
        // Beyond the sprite's edge a sample reads only the border.
        if (before < -1.0f)
            steps.push_back({0, 0.0f, cover});
        else if (before > float(count - 1))
            steps.push_back({count, 1.0f, cover});
        else
            steps.push_back({int(before) + 1, at - before, cover});
    }
}

void SpriteCanvas::stamp(juce::Rectangle<float> target, float opacity) {
    if (spriteWidth == 0 || target.isEmpty() || !(opacity > 0.0f))
        return;
    // Rounding outwards takes in partly covered edge pixels, which `cover` then fades; the clip to
    // the area keeps the writes below inside the canvas.
    const auto pixels = target.getSmallestIntegerContainer().getIntersection(area).translated(
        -area.getX(), -area.getY());
    if (pixels.isEmpty())
        return;
    used = used.getUnion(pixels);
    const float left = target.getX() - float(area.getX()), top = target.getY() - float(area.getY());
    // Columns and rows are worked out once per stamp, as the sampling along one axis does not
    // depend on the other.
    stepsAcross(columns, pixels.getX(), pixels.getRight(), left, target.getWidth(), spriteWidth);
    stepsAcross(rows, pixels.getY(), pixels.getBottom(), top, target.getHeight(), spriteHeight);
    const float strength = std::min(opacity, 1.0f);
    const int stride = spriteWidth + 2;
    const juce::Image::BitmapData to(canvas, juce::Image::BitmapData::readWrite);
    for (size_t j = 0; j < rows.size(); ++j) {
        const auto& row = rows[j];
        const Texel* above = &texels[size_t(row.first * stride)];
        const Texel* below = above + stride;
        auto* line = reinterpret_cast<juce::PixelARGB*>(
            to.getPixelPointer(pixels.getX(), pixels.getY() + int(j)));
        for (size_t i = 0; i < columns.size(); ++i) {
            const auto& column = columns[i];
            const float k = strength * row.cover * column.cover;
            if (k <= 0.0f)
                continue;
            const float fx = column.weight, fy = row.weight;
            const float w00 = (1.0f - fx) * (1.0f - fy), w10 = fx * (1.0f - fy),
                        w01 = (1.0f - fx) * fy, w11 = fx * fy;
            const Texel& t00 = above[column.first];
            const Texel& t10 = above[column.first + 1];
            const Texel& t01 = below[column.first];
            const Texel& t11 = below[column.first + 1];
            const auto mix = [&](float Texel::* c) {
                return k * (w00 * t00.*c + w10 * t10.*c + w01 * t01.*c + w11 * t11.*c);
            };
            const float a = mix(&Texel::a);
            if (a <= 0.0f)
                continue;
            auto& under = line[i];
            // Source-over on premultiplied values: an alpha of 64 over 128 keeps about 0.75 of
            // what lies under it and gives 160.
            const float keep = 1.0f - a / 255.0f;
            under.setARGB(toByte(a + keep * float(under.getAlpha())),
                          toByte(mix(&Texel::r) + keep * float(under.getRed())),
                          toByte(mix(&Texel::g) + keep * float(under.getGreen())),
                          toByte(mix(&Texel::b) + keep * float(under.getBlue())));
        }
    }
}

void SpriteCanvas::paintOnto(juce::Graphics& g, float scale) const {
    if (used.isEmpty() || !(scale > 0.0f))
        return;
    const auto part = canvas.getClippedImage(used);
    // From canvas pixels back to the area's, then to the units of g: at a scale of 2, pixel 30 is
    // drawn at 15.
    const auto at = used.translated(area.getX(), area.getY()).toFloat() / scale;
    // At the picture's own pixel scale this is a plain copy, pixel for pixel.
    g.drawImage(part, at);
}

} // namespace Kivo
