/// "Batch Process Expansion": reports what the presets of one content pack carry that cannot be
/// heard or should not ship, and with Optimize removes or repairs it, gathers the pack's foreign
/// samples into its own folder and sets the samples that no preset uses aside. Runs on a tool's
/// own thread, inside a run of `Preset_Processor`.
#pragma once

#include "tools/PresetProcessor.h"
#include "tools/ProcessorOptions.h"

#include <juce_core/juce_core.h>

namespace Kivo {

/// The top folder of the one other pack whose samples the clean-up leaves where they are.
inline constexpr const char* legacyPackFolder = "RomLegacy/";

/// One run's state, which the three callbacks share.
struct ExpansionCleanupState {
    ExpansionCleanupState(OS& engine, Preset_ProcessorOptions options, juce::String destPrefix,
                          juce::StringArray otherPresetFolders);

    OS& engine;
    const Preset_ProcessorOptions options;
    /// The pack's sample folder with a "/"; empty without a record.
    const juce::String destPrefix;
    /// Sample folders that references may point into, each with its "/".
    juce::StringArray knownFolders;
    /// The pack's other preset folders over the same sample folder, read but never changed.
    const juce::StringArray otherPresetFolders;
    int errorCount = 0;
    int processed = 0;
    /// Below destPrefix, without extension; no two equal but for case.
    juce::StringArray usedSamples;
};

/// The start check: with Optimize the pack's sample folder must exist.
bool checkDestinationFolder(ExpansionCleanupState& state);

/// The rules, in order, over the image that has just been loaded.
Preset_Processor::ProcessResult cleanUpPreset(ExpansionCleanupState& state, OS_PRESET& preset);

/// After the last preset: moves the pack's unused samples into its folder "unused".
void sweepUnusedSamples(ExpansionCleanupState& state, const juce::File& presetFolder);

/// The whole run over one product; `onProgress` hears 0 first and 1 last, on this thread.
void processExpansion(OS& engine, const juce::String& product,
                      const Preset_ProcessorOptions& options, const ProgressCallback& onProgress,
                      const std::function<bool()>& shouldStop);

} // namespace Kivo
