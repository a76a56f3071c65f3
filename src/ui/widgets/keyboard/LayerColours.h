/// The colours that mark layers and key zones: the eight layer colours twice, then the grey of
/// zone 16 and of keys in no zone. Constants, for any thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace Kivo {

inline constexpr int numZoneValues = 18;
inline constexpr int noZone = 17;

inline constexpr std::array<juce::uint32, numZoneValues> layerColours{
    0xFF93EFA4, 0xFF7594FF, 0xFFFC5454, 0xFFECBF54, 0xFF56ECFF, 0xFFB672FF,
    0xFFFC8152, 0xFFEBFD5A, 0xFF93EFA4, 0xFF7594FF, 0xFFFC5454, 0xFFECBF54,
    0xFF56ECFF, 0xFFB672FF, 0xFFFC8152, 0xFFEBFD5A, 0xFF48515F, 0xFF48515F,
};

/// A layer's colour by its stored colour byte, whose low three bits pick one of eight.
inline juce::Colour layerColourOf(int colourByte) {
    constexpr int layerColourMask = 7;
    return juce::Colour(layerColours[size_t(colourByte & layerColourMask)]);
}

} // namespace Kivo
