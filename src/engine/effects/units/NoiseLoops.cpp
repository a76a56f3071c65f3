/*
 * Pairs the left and right asset of each named loop and hands them out as signed 8-bit views.
 * Nothing is copied, so the spans are valid only as long as the asset bytes.
 */
#include "engine/effects/units/NoiseLoops.h"

#include <algorithm>
#include <array>

namespace Kivo {
namespace {

/// In the order of the vinylizer's slots.
constexpr std::array loopNames{
    "Hum50Hz",         "Hum60Hz",         "LowRumble1",      "LowRumble2",
    "CracklesNoise4",  "CracklesNoise2",  "CracklesNoise3",  "CracklesNoise1",
    "ScratchesNoise1", "ScratchesNoise2", "ScratchesNoise3", "ScratchesNoise4",
};

std::span<const int8_t> asSamples(ByteSpan bytes, size_t length) {
    return {reinterpret_cast<const int8_t*>(bytes.data()), length};
}

} // namespace

std::vector<NoiseLoop> findNoiseLoops(const FXGroupSetup& setup) {
    std::vector<NoiseLoop> loops;
    for (size_t slot = 0; slot < loopNames.size(); ++slot) {
        const auto stem = juce::String("Vinylizer/") + loopNames[slot];
        const auto left = setup.assetData(stem + "L.s8x");
        const auto right = setup.assetData(stem + "R.s8x");
        // Cutting both to the shorter keeps the channels equal: 1000 and 900 bytes give 900
        // samples each. A skipped loop leaves the other slot numbers unchanged.
        if (const auto length = std::min(left.size(), right.size()); length > 0)
            loops.push_back({int(slot), asSamples(left, length), asSamples(right, length)});
    }
    return loops;
}

} // namespace Kivo
