/// Lists the content and user preset folders on a thread of its own and hands the whole result to
/// the catalogue on the message thread. Made and started by the catalogue on the message thread.
#pragma once

#include "library/catalogue/PresetNameCache.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace Kivo {

class PresetNameCache::PresetScanner final : private juce::Thread, private juce::AsyncUpdater {
public:
    /// Where a run looks; copied in before each run, so that nobody changes it under the thread.
    struct Folders {
        juce::File presetRoot; ///< each direct sub-folder is one content folder
        juce::File userFolder; ///< holds "User presets"; empty for none
    };

    explicit PresetScanner(PresetNameCache& owner);
    /// Stops the thread and waits for it; a run stopped so hands nothing over.
    ~PresetScanner() override;

    /// Waits for a run under way to end, then starts the next: the first run of a scanner lists
    /// everything, later ones only the user presets.
    void start(Folders folders);

private:
    void run() override;
    void handleAsyncUpdate() override;

    bool waitForHandOver();
    void scanFolder(const juce::File& folder, const char* kind);

    PresetNameCache& owner;
    Folders folders;

    // Written by the thread while a run is under way, read by the hand-over after it.
    FolderCounts counts;
    std::vector<PresetPath> results; ///< content presets first, then user presets
    size_t contentCount = 0;         ///< 0 until a content scan has found something

    std::atomic<bool> pending = false; ///< a result waits for the hand-over
};

} // namespace Kivo
