/// The choices of the "Batch-process presets" dialog for the expansion clean-up. A plain value,
/// for any thread.
#pragma once

#include <juce_core/juce_core.h>

struct Preset_ProcessorOptions {
    bool overwriteAuthor = false; ///< write `author` into every preset
    juce::String author;
    bool optimize = false;           ///< apply the clean-up rules; otherwise they only report
    bool detectUnusedSamples = true; ///< set aside the pack's samples that no preset uses
    bool simulate = false;           ///< save no preset and move no sample file
};
