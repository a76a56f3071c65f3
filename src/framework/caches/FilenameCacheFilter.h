/// A live view of those entries of another cache that pass a test. For the message thread.
#pragma once

#include "framework/caches/FilenameCache.h"
#include "framework/caches/FilenameCachePool.h"

#include <juce_events/juce_events.h>

#include <functional>

namespace Kivo {

/// Rebuilds when the pool announces its parent, then has the pool announce the view itself.
class FilenameCacheFilter final : public FilenameCache, private juce::ActionListener {
public:
    using Accept = std::function<bool(const juce::String& entry)>;

    /// The pool and the parent must outlive the view.
    FilenameCacheFilter(FilenameCachePool& pool, FilenameCache& parent, Accept accept);
    ~FilenameCacheFilter() override;

    void scan() override { parent.scan(); }

private:
    void actionListenerCallback(const juce::String& message) override;
    void rebuild();

    FilenameCachePool& pool;
    FilenameCache& parent;
    const Accept accept;
};

} // namespace Kivo
