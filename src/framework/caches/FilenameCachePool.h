/// Scans the file-name caches on one low-priority thread and announces each finished list on the
/// message thread. Safe on any thread but the audio thread.
#pragma once

#include "framework/caches/FilenameCache.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <mutex>
#include <vector>

namespace Kivo {

/// Broadcasts FilenameCache::getChangeMessage() after every scan of a registered cache, whichever
/// thread ran it.
class FilenameCachePool final : private juce::Thread, public juce::ActionBroadcaster {
public:
    FilenameCachePool();
    ~FilenameCachePool() override;

    static std::shared_ptr<FilenameCachePool> getSharedInstance();

    /// The pool does not keep a cache alive, and either may go first.
    void addCache(const std::shared_ptr<FilenameCache>& cache);

    /// Waits for a running pass to end, then starts one over all caches in the order they came.
    void rescanAll();

private:
    void run() override;
    std::vector<std::shared_ptr<FilenameCache>> liveCaches();

    std::mutex restartMutex;
    std::mutex cachesMutex;
    std::vector<std::weak_ptr<FilenameCache>> caches;
};

} // namespace Kivo
