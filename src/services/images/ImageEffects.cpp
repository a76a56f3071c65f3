/*
 * Changes images in memory, either by blurring neighbouring pixels together or by working out each
 * pixel's colour on its own. The blur runs one filter twice: along the rows into a scratch buffer,
 * then down the columns back into the image. Effects with a fixed setting first tabulate the
 * result for each of the 256 channel levels and then look up every pixel. Blending with a second
 * image has two varying inputs, so it is computed pixel by pixel.
 */
#include "services/images/ImageEffects.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace Kivo {
namespace {

constexpr int smallestRadius = 2;
// At radius 254 the weights add up to 255 * 255 = 65025, and 65025 * 255 = 16581375 is still below
// 2^24.
constexpr int largestRadius = 254; ///< a weighted sum still fits a float exactly
constexpr int full = 255;

/// A run of `length` places, each of `lanes` adjacent bytes that are blurred side by side.
struct BlurRun {
    int length;
    size_t lanes;
    ptrdiff_t sourceStride, targetStride; ///< bytes from one place to the next
};

/// A triangle's second difference is three taps, so each weighted sum follows from the one before.
class TriangleBlur {
public:
    TriangleBlur(BlurRun shape, int blurRadius)
        : run(shape), radius(blurRadius), sums(run.lanes), slopes(run.lanes) {}

    // Source and target must not overlap, since the sweep still reads up to `radius` places behind
    // the one it writes. Both sums start afresh on each call, so one object can serve row after
    // row.
    void process(const uint8_t* source, uint8_t* target) {
        const auto at = [&](int place) {
            return source + std::clamp(place, 0, run.length - 1) * run.sourceStride;
        };
        const auto lanes = run.lanes;
        int32_t* __restrict sum = sums.data();
        int32_t* __restrict slope = slopes.data();

        std::fill_n(sum, lanes, 0);
        std::fill_n(slope, lanes, 0);
        // Prepares the sum for place 0 and its step to place 1. For radius 2, places -2 to 2 weigh
        // 1, 2, 3, 2, 1; place 3 weighs 0 and matters only to the slope, which is places 1 to 3
        // minus places -2 to 0.
        for (int place = -radius; place <= radius + 1; ++place) {
            const auto* in = at(place);
            for (size_t lane = 0; lane < lanes; ++lane) {
                sum[lane] += (radius + 1 - std::abs(place)) * in[lane];
                slope[lane] += place > 0 ? in[lane] : -in[lane];
            }
        }

        // The weights add up to (radius + 1) squared, 9 for radius 2, so an even area keeps its
        // level.
        const auto scale = 1.0f / static_cast<float>(juce::square(radius + 1));
        for (int place = 0; place < run.length; ++place) {
            const auto* entering = at(place + radius + 2);
            const auto* peak = at(place + 1);
            const auto* leaving = at(place - radius);
            uint8_t* __restrict out = target + place * run.targetStride;
            for (size_t lane = 0; lane < lanes; ++lane) {
                out[lane] = static_cast<uint8_t>(static_cast<float>(sum[lane]) * scale + 0.5f);
                // The sum must move on before the slope does, as the slope still holds the step
                // from this place to the next.
                sum[lane] += slope[lane];
                slope[lane] += entering[lane] - 2 * peak[lane] + leaving[lane];
            }
        }
    }

private:
    const BlurRun run;
    const int radius;
    std::vector<int32_t> sums, slopes;
};

using ChannelTable = std::array<uint8_t, full + 1>;

ChannelTable tabulate(auto&& function) {
    ChannelTable table;
    for (int level = 0; level <= full; ++level)
        table[size_t(level)] = uint8_t(std::clamp(juce::roundToInt(function(level)), 0, full));
    return table;
}

/// The tables see plain colours, not the premultiplied ones that images store.
void mapChannels(juce::Image& image, const ChannelTable& red, const ChannelTable& green,
                 const ChannelTable& blue) {
    if (!image.isValid())
        return;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const auto old = pixels.getPixelColour(x, y);
            pixels.setPixelColour(
                x, y,
                {red[old.getRed()], green[old.getGreen()], blue[old.getBlue()], old.getAlpha()});
        }
}

int blend(BlendMode mode, int below, int above) {
    switch (mode) {
    case BlendMode::normal:
        break;
    case BlendMode::multiply:
        return below * above / full;
    case BlendMode::add:
        return std::min(below + above, full);
    // White leaves the level below unchanged and darker colours lower it: 200 below and 100 above
    // give 45.
    case BlendMode::subtract:
        return std::max(below + above - full, 0);
    case BlendMode::overlay:
        // The level below picks the case, multiplying dark ones and screening light ones: under
        // 128, 64 stays 64 and 200 becomes 201.
        return 2 * below < full ? 2 * below * above / full
                                : full - 2 * (full - below) * (full - above) / full;
    }
    return above;
}

} // namespace

void applyStackBlur(juce::Image& image, int radius) {
    if (!image.isValid())
        return;
    radius = std::clamp(radius, smallestRadius, largestRadius);

    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
    const ptrdiff_t rowSize = pixels.width * pixels.pixelStride;
    // Holds the rows without the padding that an image line may end with, so the second pass needs
    // two different strides.
    std::vector<uint8_t> blurredRows(static_cast<size_t>(rowSize * pixels.height));

    TriangleBlur across(
        {pixels.width, size_t(pixels.pixelStride), pixels.pixelStride, pixels.pixelStride}, radius);
    for (int y = 0; y < pixels.height; ++y)
        across.process(pixels.getLinePointer(y), blurredRows.data() + y * rowSize);

    // A place is now a whole row and each of its bytes a lane, so one sweep blurs all the columns.
    TriangleBlur down({pixels.height, size_t(rowSize), rowSize, pixels.lineStride}, radius);
    down.process(blurredRows.data(), pixels.data);
}

void applyBlend(juce::Image& image, BlendMode mode, juce::Colour colour) {
    const auto tableFor = [&](int above) {
        return tabulate([&](int below) {
            // A colour alpha of 51 is a strength of 0.2: multiplying 200 by 128 gives 100, and the
            // table gets 180.
            return juce::jmap(colour.getFloatAlpha(), float(below),
                              float(blend(mode, below, above)));
        });
    };
    mapChannels(image, tableFor(colour.getRed()), tableFor(colour.getGreen()),
                tableFor(colour.getBlue()));
}

void applyContrast(juce::Image& image, float contrast) {
    constexpr float midGrey = full / 2.0f;
    // 50 gives a gain of 2.25, which takes 150 to 178, and -100 gives 0, a plain grey. Below -100
    // the square would grow again, so callers must keep to the range.
    const auto gain = juce::square(1.0f + contrast / 100.0f);
    const auto table =
        tabulate([&](int level) { return (float(level) - midGrey) * gain + midGrey; });
    mapChannels(image, table, table, table);
}

void applyBrightness(juce::Image& image, float brightness) {
    const auto lift = brightness * float(full) / 100.0f;
    const auto table = tabulate([&](int level) { return float(level) + lift; });
    mapChannels(image, table, table, table);
}

void applyBlend(juce::Image& image, BlendMode mode, const juce::Image& source, float alpha) {
    if (!image.isValid() || !source.isValid())
        return;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    const juce::Image::BitmapData below(image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData above(source, juce::Image::BitmapData::readOnly);
    const int width = std::min(below.width, above.width);
    const int height = std::min(below.height, above.height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto back = below.getPixelColour(x, y);
            const auto front = above.getPixelColour(x, y);
            const float backAlpha = back.getFloatAlpha();
            const float frontAlpha = front.getFloatAlpha() * alpha;
            const float outAlpha = frontAlpha + backAlpha * (1.0f - frontAlpha);
            // Both pixels are clear here, and the channels below divide by outAlpha.
            if (outAlpha <= 0.0f) {
                below.setPixelColour(x, y, juce::Colours::transparentBlack);
                continue;
            }
            // The mode acts only where there is something below; elsewhere the source is plain.
            const auto channel = [&](int lower, int upper) {
                const float mixed = (1.0f - backAlpha) * float(upper) +
                                    backAlpha * float(blend(mode, lower, upper));
                // Each colour is weighted by its share of the pixel, and dividing by outAlpha
                // makes it a plain colour again. For multiply with an opaque 200 below and 128 at
                // alpha 0.5 above, mixed is 100 and the channel becomes 50 + 100 = 150.
                const float covered =
                    frontAlpha * mixed + (1.0f - frontAlpha) * backAlpha * float(lower);
                return uint8_t(std::clamp(juce::roundToInt(covered / outAlpha), 0, full));
            };
            below.setPixelColour(x, y,
                                 juce::Colour(channel(back.getRed(), front.getRed()),
                                              channel(back.getGreen(), front.getGreen()),
                                              channel(back.getBlue(), front.getBlue()), outAlpha));
        }
}

} // namespace Kivo
