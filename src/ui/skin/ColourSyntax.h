/// Reads colours as a skin writes them, which is much as CSS does. For any thread but the audio
/// thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <unordered_map>

namespace Kivo {

/// A skin's own colours, by names such as "--accent".
using Palette = std::unordered_map<juce::String, juce::Colour>;

/// Takes "red", "#f00", "#ff000080", "rgb(255 0 0 / 0.5)", "rgba(red, 50%)", "hsl(0, 100, 50)",
/// "hsv(...)" and "--accent". Anything else gives no colour and, but for "inherit", a log line.
std::optional<juce::Colour> parseColour(const juce::String& text, const Palette* palette = nullptr);

/// By its CSS name in lower case.
std::optional<juce::Colour> getNamedColour(const juce::String& name);

} // namespace Kivo
