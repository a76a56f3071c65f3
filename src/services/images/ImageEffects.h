/// Blur, blend and contrast for images in memory. They change the pixels in place, and so every
/// juce::Image that shares them. For any thread but the audio thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Kivo {

/// Blurs with a triangular kernel, at a cost that does not depend on the radius, which is kept
/// within 2..254. The edge pixels count as going on for ever. Takes every pixel format.
void applyStackBlur(juce::Image& image, int radius);

// The rest take RGB and ARGB images, and leave the alpha of each pixel as it is.

enum class BlendMode { normal, multiply, add, subtract, overlay };

/// The colour's alpha is the strength of the effect.
void applyBlend(juce::Image& image, BlendMode mode, juce::Colour colour);

/// Spreads the channels around mid-grey. `contrast` is -100..100, and 0 changes nothing.
void applyContrast(juce::Image& image, float contrast);

/// Lifts (or, below 0, lowers) every channel by `brightness` percent of the full range, -100..100.
void applyBrightness(juce::Image& image, float brightness);

/// Lays the source, from the top left corner, over the image in the mode and at the alpha, with
/// the source's own alpha as well: where the image is clear the source shows as it is, and the
/// image keeps what the source leaves uncovered. Takes ARGB images; a source of another size
/// covers what the two share.
void applyBlend(juce::Image& image, BlendMode mode, const juce::Image& source, float alpha);

} // namespace Kivo
