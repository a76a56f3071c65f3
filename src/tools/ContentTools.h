/// Where the editor starts the content tools. Each entry copies what it is given, starts the tool
/// on the engine's tool thread and returns at once; a second tool while one runs is refused and
/// logged. The callbacks hear every report on the message thread, 0 first and 1 last. For the
/// message thread.
#pragma once

#include "tools/ProcessorOptions.h"
#include "tools/ToolProgress.h"

#include <juce_core/juce_core.h>

class OS;

/// `sampleFolders` below the library's "Samples".
bool batchExtractLMR(OS& engine, const juce::StringArray& sampleFolders,
                     Kivo::ProgressCallback onProgress, Kivo::ProgressCallback onItemProgress);

bool batchProcessExpansion(OS& engine, const juce::String& product,
                           const Preset_ProcessorOptions& options,
                           Kivo::ProgressCallback onProgress);

/// `render` loads the samples too.
bool batchErrorCheckExpansion(OS& engine, bool loadSamples, bool render,
                              const juce::StringArray& products, Kivo::ProgressCallback onProgress,
                              Kivo::ProgressCallback onItemProgress);

/// "User presets" (or a folder below it) and content folders.
bool batchGeneratePreviews(OS& engine, const juce::StringArray& folders,
                           Kivo::ProgressCallback onProgress,
                           Kivo::ProgressCallback onItemProgress);

bool batchGenerateXpStats(OS& engine, const juce::StringArray& products,
                          Kivo::ProgressCallback onProgress, Kivo::ProgressCallback onItemProgress);

/// Asks the engine's running tool to end after the file that it is on, and waits until it has put
/// the user's sound back, samples and all; for an editor that closes while the plug-in plays on,
/// before it lets go of anything. Nothing when no tool runs.
void cancelContentTool(OS& engine);
