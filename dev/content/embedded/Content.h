/// The built-in content that is made rather than drawn: the vinylizer's surface recordings and the
/// glitch editor's patterns. Run at build time; the results are embedded in the plug-in.
#pragma once

#include "model/effects/GlitchPattern.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kivo::content {

/// Raw signed 8-bit samples at 44.1 kHz. Playback cubes each sample, so the samples are the cube
/// root of the sound they stand for.
struct NoiseLoop {
    std::string name; ///< "Hum50Hz" gives "Vinylizer/Hum50HzL.s8x" and "...R.s8x"
    std::vector<int8_t> left, right;
};

std::vector<NoiseLoop> makeNoiseLoops();

struct NamedPattern {
    std::string name; ///< without the extension
    GLITCH_PATTERN_FILE file;
};

std::vector<NamedPattern> makeGlitchPatterns();

} // namespace Kivo::content
