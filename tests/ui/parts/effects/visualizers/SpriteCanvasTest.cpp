// The particle picture stamps its sparks on a canvas of its own: what it shows is what drawing
// each spark's sprite through the graphics context at medium quality would show, at 100 % and
// 200 %.

#include "ui/parts/effects/visualizers/SpriteCanvas.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/effects/visualizers/GUI_ParticleVisualizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kivo::test {
namespace {

constexpr int width = 200, height = 60;
const auto background = juce::Colour(0xff202830);

/// Sparks of every size of their pulse, spread over the picture and past its edges.
std::vector<visuals::Spark> someSparks() {
    // The values depend on the index alone, so each call gives the same sparks and both scales are
    // tested on equal input.
    std::vector<visuals::Spark> sparks;
    for (int i = 0; i < GUI_ParticleVisualizer::maxSparks; ++i) {
        auto spark = visuals::makeSpark(i % 64, std::sin(float(i)), float(i % 7) * 0.3f, 100.0f);
        // The age grows with the index, from 0.05 for spark 0 to 1.16 for spark 3, so the sparks
        // are caught at different stages and sizes.
        spark.age = 0.05f + 0.37f * float(i);
        sparks.push_back(spark);
    }
    return sparks;
}

juce::Image canvasAt(float scale) {
    juce::Image image(juce::Image::ARGB, int(width * scale), int(height * scale), true);
    // The temporary context writes into the pixels that image refers to and is gone at the end of
    // the statement. The fill is opaque, so the sparks blend onto a solid colour and the pixels
    // can be compared channel by channel.
    juce::Graphics(image).fillAll(background);
    return image;
}

/// Each spark's sprite drawn through the context, as the picture's rules put it.
juce::Image drawnThroughTheContext(const std::vector<visuals::Spark>& sparks, juce::Colour colour,
                                   float scale) {
    auto image = canvasAt(scale);
    juce::Graphics g(image);
    // Positions below stay in units of the 200 by 60 picture; only the number of pixels beneath
    // them changes with the scale.
    g.addTransform(juce::AffineTransform::scale(scale));
    const float w = width, h = height;
    // The sprite is made in real pixels, 12 wide at 100 % and 24 at 200 %, so it is not enlarged
    // from the smaller one.
    const int size = int(0.2f * h * scale);
    juce::Image sprite(juce::Image::ARGB, size, size, true);
    {
        // The inner scope ends this context before the sprite is used as a source.
        juce::Graphics drawing(sprite);
        drawing.setColour(colour);
        drawing.fillEllipse(0.0f, 0.0f, float(size), float(size));
    }
    g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
    for (const auto& spark : sparks) {
        const auto place = visuals::placeSpark(spark);
        const float s = place.size * h;
        if (s <= 0.0f)
            continue;
        // A place.size of 0.05 gives s = 3 and an opacity of 0.55: a halo 6 wide at 0.11, then a
        // core 3 wide at 0.55. Both share the centre (place.x * w, place.y * h), as the core is
        // shifted by half of s. The caps below keep the opacity at 1 for larger sparks.
        const float opacity = 9.0f * s / h + 0.1f;
        const float px = -s + place.x * w, py = -s + place.y * h;
        g.setOpacity(std::min(0.2f * opacity, 1.0f));
        g.drawImage(sprite, {px, py, 2.0f * s, 2.0f * s});
        g.setOpacity(std::min(opacity, 1.0f));
        g.drawImage(sprite, {px + 0.5f * s, py + 0.5f * s, s, s});
    }
    return image;
}

// Gives back the line colour through the reference, so that the expected drawing uses the very
// colour the picture painted with.
juce::Image paintedByThePicture(const std::vector<visuals::Spark>& sparks, float scale,
                                juce::Colour& colour) {
    GUI_ParticleVisualizer picture(nullptr);
    // With no effect the picture's colour is the dry one.
    picture.setColour(Colour::fxDry, juce::Colour(0xffff9050));
    for (const auto& spark : sparks)
        picture.addSpark(spark);
    picture.setSize(width, height);
    auto image = canvasAt(scale);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    picture.paintEntireComponent(g, false);
    colour = picture.getLineColour(1.0f); // as the paint set it up
    return image;
}

TEST(SpriteCanvas, TheSparksLookAsTheContextWouldDrawThem) {
    const auto sparks = someSparks();
    for (const float scale : {1.0f, 2.0f}) {
        juce::Colour colour;
        // This call has to come before the reference drawing, because colour is transparent black
        // until the picture has painted.
        const auto painted = paintedByThePicture(sparks, scale, colour);
        const auto drawn = drawnThroughTheContext(sparks, colour, scale);
        int largest = 0;
        double total = 0.0, lit = 0.0;
        for (int y = 0; y < painted.getHeight(); ++y)
            for (int x = 0; x < painted.getWidth(); ++x) {
                const auto a = painted.getPixelAt(x, y), b = drawn.getPixelAt(x, y);
                for (const auto [p, q] : {std::pair{a.getRed(), b.getRed()},
                                          {a.getGreen(), b.getGreen()},
                                          {a.getBlue(), b.getBlue()}}) {
                    largest = std::max(largest, std::abs(int(p) - int(q)));
                    total += std::abs(int(p) - int(q));
                    lit += std::abs(int(q) - int(background.getRed()));
                }
            }
        const double pixels = 3.0 * painted.getWidth() * painted.getHeight();
        // The two limits catch different faults: the largest difference finds a single misplaced
        // or missing spot, the mean finds a slight shift over the whole picture. At 100 % the mean
        // is taken over 36000 channel values.
        EXPECT_LE(largest, 10) << "at " << scale;
        EXPECT_LT(total / pixels, 0.5) << "at " << scale;
        EXPECT_GT(lit / pixels, 2.0) << "the sparks are there at " << scale;
    }
}

TEST(SpriteCanvas, StampsOutsideTheCanvasOrWithoutASpriteLeaveItClear) {
    SpriteCanvas canvas;
    canvas.begin({0, 0, 10, 10});
    canvas.stamp({2.0f, 2.0f, 4.0f, 4.0f}, 1.0f);
    EXPECT_TRUE(canvas.isEmpty()) << "no sprite yet";
    juce::Image sprite(juce::Image::ARGB, 4, 4, true);
    // A new ARGB image is transparent; the white fill gives the stamps something to leave behind.
    sprite.clear(sprite.getBounds(), juce::Colours::white);
    canvas.setSprite(sprite);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One target lies beyond the right and bottom edges, one ends at x = -5, left of the canvas,
    // and one has no width.
    for (const juce::Rectangle<float> target : {juce::Rectangle<float>{20.0f, 20.0f, 4.0f, 4.0f},
                                                {-9.0f, 0.0f, 4.0f, 4.0f},
                                                {2.0f, 2.0f, 0.0f, 4.0f}})
        canvas.stamp(target, 1.0f);
    canvas.stamp({2.0f, 2.0f, 4.0f, 4.0f}, nan);
    canvas.stamp({2.0f, 2.0f, 4.0f, 4.0f}, 0.0f);
    EXPECT_TRUE(canvas.isEmpty());
    // The same target with a full opacity does mark the canvas, which shows that the stamps before
    // were refused for their own values and not because the canvas could not draw.
    canvas.stamp({2.0f, 2.0f, 4.0f, 4.0f}, 1.0f);
    EXPECT_FALSE(canvas.isEmpty());
}

} // namespace
} // namespace Kivo::test
