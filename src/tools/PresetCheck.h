/// "Check Presets for Errors": logs what is wrong with each preset of some content products, and
/// on request renders each for a minute and logs those that are very loud, very quiet or clip.
/// Writes no preset file. Runs on a tool's own thread.
#pragma once

#include "tools/ToolProgress.h"

#include <juce_core/juce_core.h>

class OS;
struct OS_PRESET;

namespace Kivo {

struct PresetCheckOptions {
    bool loadSamples = false;
    bool render = false;
};

/// The item progress follows the presets of one product.
void checkPresets(OS& engine, const PresetCheckOptions& options, const juce::StringArray& products,
                  ToolProgress& progress, const std::function<bool()>& shouldStop);

/// One preset that has just been loaded into the engine, which the caller holds.
void checkPresetForErrors(OS& engine, const PresetCheckOptions& options,
                          const juce::String& product, const juce::File& file,
                          const OS_PRESET& preset);

/// The render's loudest momentary loudness and its peak; nothing when it could not be made.
struct RenderLevels {
    float maxLoudness = 0.0f; ///< LUFS
    float peak = 0.0f;
};
std::optional<RenderLevels> renderAndMeasure(OS& engine);

} // namespace Kivo
