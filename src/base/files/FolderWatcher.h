/// Reports changes to the files below a set of folders. Listeners are called on the message thread;
/// everything else is for any thread but the audio thread.
#pragma once

#include "base/system/FileDescriptor.h"

#include <juce_events/juce_events.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

struct inotify_event;

namespace Kivo {

/// Watches through inotify, sub-folders included, even those made later. Symbolic links inside a
/// watched folder are reported but not entered.
class FolderWatcher final : private juce::AsyncUpdater {
public:
    struct Listener {
        virtual ~Listener() = default;

        /// A file or folder was created, written, renamed (both names are reported) or deleted. A
        /// burst of changes to one file gives one call; look at the file to learn what happened.
        virtual void fileChanged(const juce::File& file) = 0;
    };

    FolderWatcher();
    ~FolderWatcher() override;

    static std::shared_ptr<FolderWatcher> getSharedInstance();

    /// Does nothing for a folder that does not exist or is watched already.
    void addFolder(const juce::File& folder);
    void removeAllFolders();

    void addListener(Listener* listener) { listeners.add(listener); }

    /// Waits for a call that is under way on another thread; none follows.
    void removeListener(Listener* listener) { listeners.remove(listener); }

private:
    using Path = std::filesystem::path;
    enum class Contents { known, changed };

    void run();
    bool stopRequestedWithin(int milliseconds) const;
    void handleAsyncUpdate() override;

    // These need the mutex.
    void readEvents();
    void handle(const inotify_event& event);
    void watchTree(const Path& folder, Contents contents);
    void unwatchTree(const Path& folder);

    const FileDescriptor inotify;
    const FileDescriptor stopSignal;

    std::mutex mutex;
    std::set<Path> roots;
    std::map<int, Path> watchedFolders; ///< by inotify's watch descriptor
    std::set<Path> changed;             ///< not yet reported

    juce::ThreadSafeListenerList<Listener> listeners;
    std::thread thread; ///< started with the first folder
};

} // namespace Kivo
