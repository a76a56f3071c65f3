/// Whether two pictures hold the same pixels, byte for byte.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstring>

namespace Kivo::test {

inline bool samePixels(const juce::Image& a, const juce::Image& b) {
    // This has to come first, since the loop uses the size and pixel width of a for both pictures.
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData left(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData right(b, juce::Image::BitmapData::readOnly);
    // Rows are compared one by one, over their pixels only, because a line in memory may be longer
    // than its pixels.
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp(left.getLinePointer(y), right.getLinePointer(y),
                        size_t(a.getWidth() * left.pixelStride)) != 0)
            return false;
    return true;
}

} // namespace Kivo::test
