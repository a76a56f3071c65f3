/// A drawn pattern of the glitch, as the glitch record holds twelve of them and a ".glitch" file
/// holds one. Plain data for any thread.
#pragma once

#include "model/CurveRenderer.h"

#include <algorithm>
#include <optional>

namespace Kivo {

/// One drawn curve of the glitch: how far its read head trails the recording.
struct GlitchPattern {
    /// The points in use, whatever a file has left in `numPoints`.
    std::span<const EnvelopeNode> nodes() const {
        return std::span(points).first(std::min<size_t>(numPoints, points.size()));
    }

    std::array<EnvelopeNode, maxEnvelopeNodes> points;
    uint16_t numPoints = 1;
    uint16_t padding = 0;
};
static_assert(isStoredAs<GlitchPattern>(3076));

inline constexpr int8_t defaultGlitchGridX = 64;
inline constexpr int8_t defaultGlitchGridY = 16;

} // namespace Kivo

/// One pattern of the glitch editor's menu, with the grid to draw it on. Stored byte for byte.
struct GLITCH_PATTERN_FILE {
    static constexpr const char* extension = ".glitch";

    Kivo::GlitchPattern pattern;
    int8_t gridX = Kivo::defaultGlitchGridX; ///< 2..64
    int8_t gridY = Kivo::defaultGlitchGridY; ///< 2..32
    Kivo::Reserved<6> reserved{};
};
static_assert(Kivo::isStoredAs<GLITCH_PATTERN_FILE>(3084));

namespace Kivo {

/// A pattern file's bytes, or nothing when they are not one.
inline std::optional<GLITCH_PATTERN_FILE> readGlitchPatternFile(std::span<const uint8_t> bytes) {
    if (bytes.size() != sizeof(GLITCH_PATTERN_FILE))
        return std::nullopt;
    GLITCH_PATTERN_FILE file;
    std::memcpy(&file, bytes.data(), sizeof file);
    for (auto& point : file.pattern.points)
        point = sanitised(point);
    file.pattern.numPoints = std::min<uint16_t>(file.pattern.numPoints, maxEnvelopeNodes);
    return file;
}

} // namespace Kivo
