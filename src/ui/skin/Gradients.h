/// Reads gradients as CSS writes them: "linear-gradient(to top, red, #00f 60%)". For any thread but
/// the audio thread.
#pragma once

#include "base/files/JsonFile.h"
#include "ui/skin/ColourSyntax.h"

#include <vector>

namespace Kivo {

/// The points are not in pixels. Of a linear gradient, `point1.x` is the direction in degrees,
/// clockwise from the right. Of a radial one, the points are the centre and the corner farthest
/// from it, as shares of the width and height.
std::optional<juce::ColourGradient> parseGradient(const juce::String& text,
                                                  const Palette* palette = nullptr);

/// Those of a document's "gradients" that can be read; the faults of the others are logged.
std::vector<juce::ColourGradient> loadGradients(const Json& document, const Palette& palette);

} // namespace Kivo
