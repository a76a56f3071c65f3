/// Names for the layers of presets from before layers had any, which the installed content lists in
/// "layer-names.csv". Loaded before the first engine runs; after that any thread but the audio
/// thread may ask.
#pragma once

#include "base/SharedInstance.h"
#include "model/preset/Preset.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>

class LayerNames {
public:
    using Names = std::array<std::string, Kivo::numLayers>;

    static auto getInstance() { return Kivo::sharedInstance<LayerNames>(); }

    /// Replaces all entries with those that the file holds now.
    void load();

    std::optional<Names> find(const std::string& presetName) const;

private:
    std::unordered_map<std::string, Names> namesByPreset;
};
