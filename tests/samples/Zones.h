/// Ways to compare what a loader has built with what a test expects.
#pragma once

#include "samples/LoadedSample.h"
#include "support/SampleLibrary.h"

#include <fmt/format.h>

namespace Kivo::test {

inline Frames framesOf(const Zone& zone, int channel = 0) {
    const auto frames = zone.channel(channel);
    return {frames.begin(), frames.end()};
}

/// One line for each zone: "variation: root (keys) frames[ stereo][ loop start-end]".
inline std::vector<std::string> describe(const LoadedSample& sample) {
    std::vector<std::string> lines;
    for (int v = 0; sample.multisample && v < sample.multisample->getNumVariations(); ++v)
        for (const Zone& zone : sample.multisample->getZones(v))
            lines.push_back(fmt::format(
                "{}: {} ({}-{}) {}{}{}", v, zone.rootKey, zone.keyLow, zone.keyHigh, zone.length,
                zone.stereo ? " stereo" : "",
                zone.looped ? fmt::format(" loop {}-{}", zone.loopStart, zone.loopEnd) : ""));
    return lines;
}

inline const Zone& zoneAt(const LoadedSample& sample, int key, int variation = 0) {
    const auto* zone =
        sample.multisample ? sample.multisample->zoneForKey(variation, key) : nullptr;
    if (zone == nullptr)
        throw std::runtime_error(fmt::format("No zone plays key {}", key));
    return *zone;
}

} // namespace Kivo::test
