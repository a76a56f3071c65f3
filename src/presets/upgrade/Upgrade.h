/// Brings a freshly read image to the current format and repairs what a file may have left wrong.
/// For the thread that loads; it logs, and never refuses.
///
/// Only records change here. The engine then recreates the generators, clears the modulation
/// table, renders the glitch curves, applies a bank's tuning and loads samples and impulses.
#pragma once

#include "model/preset/Instance.h"
#include "model/preset/Preset.h"

#include <array>
#include <optional>
#include <string>

namespace Kivo {

/// What the library knows about the preset being loaded. Unnamed layers are named from it.
struct PresetOrigin {
    std::string name; ///< the folder, "/" and the file's name; may be empty
    std::optional<std::array<std::string, numLayers>> layerNames;
};

struct UpgradeOptions {
    /// False for a bank, whose instance records were read too and are converted with the image.
    bool isPreset = true;
    /// The sound before the load. A preset takes the sections that the user has locked from it.
    const OS_PRESET* previousImage = nullptr;
    /// Nothing while the engine is still being constructed.
    std::optional<PresetOrigin> origin{};
};

/// Converts nothing twice: a second run finds the image current.
void upgradePreset(OS_PRESET& image, InstanceRecords& instance, const UpgradeOptions& options = {});

/// How many slots of an upgraded image name a sample file.
int countSampleOscillators(const OS_PRESET& image);

} // namespace Kivo
