// A cached layer lays the same pixels over a picture as drawing it there would, at either scale,
// and is made again exactly when its size, scale or key changes.

#include "ui/graphics/CachedLayer.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

// Fractional edges make the drawing depend on the scale: the strip from 10.5 to 11.5 half covers
// two columns at scale 1 and fills columns 21 and 22 at scale 2. The fills are translucent and
// overlap, so blending them in a layer first can round differently from blending them onto the
// picture.
void drawStripes(juce::Graphics& g, float alpha) {
    juce::ColourGradient gradient(juce::Colours::black.withAlpha(0.0f), 3.0f, 0.0f,
                                  juce::Colours::black.withAlpha(alpha), 40.0f, 0.0f, false);
    gradient.addColour(0.5, juce::Colours::orange.withAlpha(alpha));
    g.setGradientFill(gradient);
    g.fillRect(juce::Rectangle<float>{3.5f, 2.25f, 50.0f, 17.5f});
    g.setColour(juce::Colours::white.withAlpha(0.05f));
    g.fillRect(juce::Rectangle<float>{10.5f, 0.0f, 1.0f, 24.0f});
}

// The image is sized in physical pixels while the callback draws in 60 by 24 units: scale 2 gives
// 120 by 48. The opaque fill turns differences in the layer's transparency into differences of
// colour.
juce::Image paintedAt(float scale, const std::function<void(juce::Graphics&)>& paint) {
    juce::Image image(juce::Image::ARGB, int(60 * scale), int(24 * scale), true);
    juce::Graphics g(image);
    g.fillAll(juce::Colour(0xff203040));
    g.addTransform(juce::AffineTransform::scale(scale));
    // The colour left set before the layer must not fade it.
    g.setColour(juce::Colours::red.withAlpha(0.1f));
    paint(g);
    return image;
}

// Alpha is not compared, since both pictures start from an opaque fill. The loops follow the size
// of the first image, so the second must match it.
int largestDifference(const juce::Image& a, const juce::Image& b) {
    int most = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x) {
            const auto p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
            for (const auto [u, v] : {std::pair{p.getRed(), q.getRed()},
                                      {p.getGreen(), q.getGreen()},
                                      {p.getBlue(), q.getBlue()}})
                most = std::max(most, std::abs(int(u) - int(v)));
        }
    return most;
}

TEST(CachedLayer, LaysThePixelsOfADirectDrawAndIsMadeAgainOnlyWhenItsKeyChanges) {
    CachedLayer layer;
    int made = 0;
    const juce::Rectangle<int> bounds{0, 0, 60, 24};
    for (const float scale : {1.0f, 2.0f}) {
        const auto direct = paintedAt(scale, [](juce::Graphics& g) { drawStripes(g, 0.7f); });
        const auto cached = paintedAt(scale, [&](juce::Graphics& g) {
            layer.paint(g, bounds, {0.7}, [&](juce::Graphics& into) {
                ++made;
                drawStripes(into, 0.7f);
            });
        });
        // One step of 255 is allowed for the rounding of the extra blend.
        EXPECT_LE(largestDifference(direct, cached), 1) << scale;
    }
    EXPECT_EQ(made, 2); // once for each scale

    const auto again = [&](double key, juce::Rectangle<int> area) {
        paintedAt(2.0f, [&](juce::Graphics& g) {
            layer.paint(g, area, {key}, [&](juce::Graphics& into) {
                ++made;
                drawStripes(into, float(key));
            });
        });
    };
    // The loop left the layer at scale 2 with this key and size, so nothing is made here.
    again(0.7, bounds);
    EXPECT_EQ(made, 2);
    again(0.3, bounds);
    EXPECT_EQ(made, 3);
    again(0.3, bounds.withWidth(50));
    EXPECT_EQ(made, 4);
    // Scale, size and key stay as in the call before, so the rise to 5 comes from clearing alone.
    layer.clear();
    again(0.3, bounds.withWidth(50));
    EXPECT_EQ(made, 5);
    again(0.3, {});
    EXPECT_EQ(made, 5); // nothing to draw on
}

} // namespace
} // namespace Kivo
