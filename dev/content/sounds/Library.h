/// The sounds that lumar-sounds writes: the preset templates that are embedded in the plug-in, and
/// the example presets of the library. Run at build time.
#pragma once

#include "Sound.h"

#include <vector>

namespace Kivo::content {

/// The folder below the library's "Presets" that holds the example presets.
inline constexpr const char* presetFolder = "L5 Factory Presets";

/// Named as their files, without the extension.
std::vector<Sound> makeTemplates();

/// About thirty sounds across the categories, each named with its category's code.
std::vector<Sound> makeLibraryPresets();

} // namespace Kivo::content
