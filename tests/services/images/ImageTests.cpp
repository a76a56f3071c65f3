/*
 * Image effects are checked against values worked out apart from them: the blur against a slow
 * direct sum, the blends and the contrast against colours computed by hand, and the mipmap against
 * the average of a stripe pattern. Small images and a fixed random seed keep the results the same
 * in every run.
 */
#include "services/images/ImageEffects.h"
#include "services/images/MipmapImage.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using juce::Colour;
using juce::Image;

Image noise(Image::PixelFormat format, int width, int height) {
    juce::Random random(1);
    Image image(format, width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt(x, y, Colour(juce::uint32(random.nextInt())));
    return image;
}

/// The blur by its definition.
double triangleAverage(const Image::BitmapData& pixels, int x, int y, int channel, int radius) {
    // The weight falls from radius + 1 in the middle to 1 at the edge, in both directions. For
    // radius 2 a row adds up to 1 + 2 + 3 + 2 + 1 = 9, which is 3 squared, so both directions
    // together give 3 to the fourth. Positions outside the image take the nearest edge pixel.
    double sum = 0.0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            sum += double(radius + 1 - std::abs(dx)) * (radius + 1 - std::abs(dy)) *
                   pixels.getPixelPointer(std::clamp(x + dx, 0, pixels.width - 1),
                                          std::clamp(y + dy, 0, pixels.height - 1))[channel];
    return sum / std::pow(radius + 1, 4);
}

TEST(StackBlur, IsATriangularAverageInEveryFormatAndSize) {
    const struct {
        // The radius that is really used: 0 is raised to 2 and 1000 lowered to 254. The sizes
        // include images smaller than the radius and one of a single pixel.
        int width, height, radius, effectiveRadius;
    } cases[] = {{23, 17, 5, 5}, {9, 1, 0, 2}, {1, 1, 20, 20}, {3, 2, 1000, 254}};

    for (const auto format : {Image::SingleChannel, Image::RGB, Image::ARGB})
        for (const auto& [width, height, radius, effectiveRadius] : cases) {
            const auto original = noise(format, width, height);
            // Assigning a JUCE image shares its pixels, so without a real copy the blur would
            // change the original that it is compared with.
            auto blurred = original.createCopy();
            applyStackBlur(blurred, radius);

            const Image::BitmapData before(original, Image::BitmapData::readOnly);
            const Image::BitmapData after(blurred, Image::BitmapData::readOnly);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < before.pixelStride; ++c)
                        ASSERT_NEAR(after.getPixelPointer(x, y)[c],
                                    triangleAverage(before, x, y, c, effectiveRadius), 1.0)
                            << "format " << format << ", radius " << radius;
        }
}

TEST(ImageEffects, BlendsAndContrastChangeTheColourAndKeepTheAlpha) {
    const auto blendWith = [](BlendMode mode, juce::uint32 argb) {
        return [=](Image& image) { applyBlend(image, mode, Colour(argb)); };
    };
    // Results for the colour 200, 100, 40. White at alpha 0x80 covers about half, 200 + 55 * 128 /
    // 255 = 228. Multiplying by 0x80 gives 200 * 128 / 255 = 100, and adding 0x80 stops at 255.
    const std::pair<std::function<void(Image&)>, std::array<int, 3>> cases[] = {
        {blendWith(BlendMode::normal, 0xFF000000), {0, 0, 0}},
        {blendWith(BlendMode::normal, 0x80FFFFFF), {228, 178, 148}},
        {blendWith(BlendMode::multiply, 0xFF80FF00), {100, 100, 0}},
        {blendWith(BlendMode::add, 0xFF808080), {255, 228, 168}},
        {blendWith(BlendMode::subtract, 0xFF808080), {73, 0, 0}},
        {blendWith(BlendMode::overlay, 0xFFC0C0C0), {228, 151, 60}},
        {[](Image& image) { applyContrast(image, 20.0f); }, {232, 88, 2}},
    };
    // At alpha 204 the pixel is stored multiplied by its alpha and divided again when read, so the
    // colour may be off by a few steps, while the alpha has to match exactly.
    for (const auto& [effect, rgb] : cases)
        for (const auto& [alpha, tolerance] :
             {std::pair{255, 1}, {204, 6}}) { // premultiplying rounds
            Image image(Image::ARGB, 1, 1, true);
            image.setPixelAt(0, 0, Colour::fromRGBA(200, 100, 40, juce::uint8(alpha)));
            effect(image);

            const auto result = image.getPixelAt(0, 0);
            EXPECT_NEAR(result.getRed(), rgb[0], tolerance);
            EXPECT_NEAR(result.getGreen(), rgb[1], tolerance);
            EXPECT_NEAR(result.getBlue(), rgb[2], tolerance);
            EXPECT_EQ(result.getAlpha(), alpha);
        }
}

TEST(MipmapImage, FineStripesStayExactAtFullSizeAndTurnGreyWhenSmall) {
    Image stripes(Image::RGB, 256, 256, true);
    for (int x = 0; x < 256; x += 4)
        stripes.clear({x, 0, 1, 256}, juce::Colours::white);
    MipmapImage mipmap;
    mipmap.setImage(stripes);

    const auto drawn = [&](int size) {
        // The target starts out black, so a pixel reads 0 where nothing is drawn.
        Image target(Image::RGB, size, size, true);
        juce::Graphics g(target);
        mipmap.draw(g, target.getBounds().toFloat());
        return target;
    };
    EXPECT_EQ(drawn(256).getPixelAt(4, 9).getRed(), 255);
    EXPECT_EQ(drawn(256).getPixelAt(5, 9).getRed(), 0);
    // One column in four is white, so the average is 255 / 4, nearly 64. Picking single columns
    // would give 0 or 255 instead.
    for (int x = 0; x < 20; ++x)
        EXPECT_NEAR(drawn(20).getPixelAt(x, 10).getRed(), 63, 1);

    // Data that can't be decoded also drops the stripes set before, so the target stays black.
    mipmap.setImageData("no image", 8);
    EXPECT_EQ(drawn(20).getPixelAt(10, 10).getRed(), 0);
}

} // namespace
} // namespace Kivo
