/*
 * Keeps a picture together with smaller copies, each made from the one before by averaging blocks
 * of two by two pixels. Setting a picture replaces the whole chain, and drawing picks one level by
 * the size of the area in physical pixels. A picture that could not be decoded leaves a single
 * null level, which draws nothing.
 */
#include "services/images/MipmapImage.h"

#include "services/Pictures.h"
namespace Kivo {
namespace {

constexpr int smallestSideToHalve = 17; ///< pixels
constexpr float leastOversize = 1.25f;  ///< of a level, relative to the area that it is drawn into

bool canBeHalved(const juce::Image& image) {
    return !image.isSingleChannel() &&
           std::min(image.getWidth(), image.getHeight()) >= smallestSideToHalve;
}

// An odd last row or column is dropped, so a side of 17 becomes 8 and the loop reads no further
// than pixel 15. The new image need not be cleared, as each of its pixels is written.
juce::Image halve(const juce::Image& image) {
    juce::Image half(image.getFormat(), image.getWidth() / 2, image.getHeight() / 2, false);
    const juce::Image::BitmapData from(image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to(half, juce::Image::BitmapData::writeOnly);
    const int channels = std::min(from.pixelStride, to.pixelStride);

    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x) {
            const auto* upper = from.getPixelPointer(2 * x, 2 * y);
            const auto* lower = upper + from.lineStride;
            for (int c = 0, right = from.pixelStride; c < channels; ++c, ++right)
                to.getPixelPointer(x, y)[c] =
                    uint8_t((upper[c] + upper[right] + lower[c] + lower[right]) / 4);
        }
    return half;
}

} // namespace

void MipmapImage::setImage(const juce::Image& image, int extraLevels) {
    levels = {image};
    for (; extraLevels > 0 && canBeHalved(levels.back()); --extraLevels)
        levels.push_back(halve(levels.back()));
}

void MipmapImage::setImageData(const void* data, size_t size, int extraLevels) {
    setImage(decodePicture({static_cast<const uint8_t*>(data), size}).valueOr({}), extraLevels);
}

void MipmapImage::draw(juce::Graphics& g, juce::Rectangle<float> area) const {
    if (getBounds().isEmpty())
        return;

    const auto pixels = area * g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto isOversize = [&](const juce::Image& level) {
        return level.getWidth() > juce::roundToInt(pixels.getWidth() * leastOversize) &&
               level.getHeight() > juce::roundToInt(pixels.getHeight() * leastOversize);
    };
    // The step back gives the last level that is large enough, or the full-size one if no copy is.
    // For 40 pixels the limit is 50, so of 256, 128, 64 and 32 the 64 is drawn. The check for
    // empty bounds ensures that there is a first level.
    const auto& level = *(std::find_if_not(levels.begin() + 1, levels.end(), isOversize) - 1);

    // At exactly the right size nothing is scaled, so costly resampling would gain nothing.
    const bool fitsExactly = level.getWidth() == juce::roundToInt(pixels.getWidth()) &&
                             level.getHeight() == juce::roundToInt(pixels.getHeight());
    g.setImageResamplingQuality(fitsExactly ? juce::Graphics::lowResamplingQuality
                                            : juce::Graphics::highResamplingQuality);
    g.drawImage(level, area, juce::RectanglePlacement::centred);
}

juce::Rectangle<int> MipmapImage::getBounds() const {
    return levels.empty() ? juce::Rectangle<int>() : levels.front().getBounds();
}

} // namespace Kivo
