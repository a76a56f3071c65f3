/// The file content of small pictures in one colour.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Kivo::test {

// Fills an image 8 pixels high and encodes it in memory, without a file. The format's class must
// be default-constructible.
template <typename Format>
std::string plainPicture(juce::Colour colour, int width) {
    juce::Image image(juce::Image::ARGB, width, 8, false);
    image.clear(image.getBounds(), colour);
    juce::MemoryOutputStream encoded;
    Format().writeImageToStream(image, encoded);
    // The length is passed along because encoded bytes may include zeros, at which a plain C
    // string would end.
    return {static_cast<const char*>(encoded.getData()), encoded.getDataSize()};
}

inline std::string png(juce::Colour colour, int width = 16) {
    return plainPicture<juce::PNGImageFormat>(colour, width);
}

inline std::string jpeg(juce::Colour colour, int width = 16) {
    return plainPicture<juce::JPEGImageFormat>(colour, width);
}

} // namespace Kivo::test
