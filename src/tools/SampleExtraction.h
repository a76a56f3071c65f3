/// "Extract LMR": writes every zone of the sample banks of some sample folders as a WAV file into
/// the folder's "wav_out", skipping the banks whose files are newer than the bank. Runs on a
/// tool's own thread.
#pragma once

#include "tools/ToolProgress.h"

#include <juce_core/juce_core.h>

namespace Kivo {

/// `sampleFolders` are folder names below the library's "Samples". The item progress follows the
/// banks of one folder.
void extractSampleBanks(const juce::StringArray& sampleFolders, ToolProgress& progress,
                        const std::function<bool()>& shouldStop);

/// Where the zones of a bank go, and when the bank counts as extracted already.
struct BankExtraction {
    juce::File bank, outputFolder;

    juce::String stem() const { return bank.getFileNameWithoutExtension(); }
    bool isWavetable() const;
    /// The bank is newer than what it was last extracted to; a wavetable bank always is.
    bool isOutOfDate() const;
    /// Decodes the bank and writes its zones. Returns the number of files that could not be
    /// written; a bank that does not decode is logged and writes nothing.
    int extract(const juce::String& folderName) const;
};

} // namespace Kivo
