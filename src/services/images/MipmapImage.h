/// An image with its chain of half-size copies, so that it stays smooth when drawn small. Built on
/// any thread but the audio thread; drawn on the message thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Kivo {

class MipmapImage {
public:
    static constexpr int usualExtraLevels = 5;

    /// Halving stops early at a side below 17 pixels. A single-channel image gets no copies.
    void setImage(const juce::Image& image, int extraLevels = usualExtraLevels);
    /// The same for the content of an image file.
    void setImageData(const void* data, size_t size, int extraLevels = usualExtraLevels);

    /// Centred and in proportion, from the smallest copy that is still well above the area's size.
    void draw(juce::Graphics& g, juce::Rectangle<float> area) const;

    /// Of the full-size image; empty without one.
    juce::Rectangle<int> getBounds() const;

private:
    std::vector<juce::Image> levels; ///< from large to small
};

} // namespace Kivo
