/// Turns a list of audio files into a user sample set, or adds them to an open one: each file is
/// copied into the set's folder and analysed into zones, and the set is saved. Runs on a worker of
/// `ImportRunner`, on a copy of the set, and touches no component.
#pragma once

#include "base/Result.h"
#include "samples/import/SetCopy.h"

#include <atomic>

namespace OSHelpers::Samples {

struct ImportRequest {
    juce::Array<juce::File> files;
    /// -1 lets the options choose the root keys; 0..127 forces that root on every file.
    int rootKey = -1;
    /// The open set, or one without a file, which makes a new set in "User Samples".
    std::unique_ptr<SetCopy> set;
};

struct ImportOutcome {
    /// Fails when every file failed, or the set could not be made or saved; then the text holds
    /// every file's message.
    Kivo::Result<> result;
    /// "User Samples/" and the set's name, when the files went into a set.
    juce::String sampleName;
    /// What the set holds now; null when nothing changed.
    std::unique_ptr<SetCopy> set;
};

/// `progress` receives the done fraction, 0..1. `stop` is read between files and during the
/// analysis of one; what was imported until then is kept and saved.
ImportOutcome runImport(ImportRequest request, const std::function<void(float)>& progress,
                        const std::atomic<bool>& stop);

} // namespace OSHelpers::Samples
