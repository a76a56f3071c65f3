#include "base/files/FolderWatcher.h"

#include "base/SharedInstance.h"
#include "base/text/Text.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>

#include <algorithm>

namespace Kivo {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t appeared = IN_CREATE | IN_MOVED_TO;
constexpr uint32_t vanished = IN_DELETE | IN_MOVED_FROM;
constexpr uint32_t watchedEvents = appeared | vanished | IN_CLOSE_WRITE | IN_ONLYDIR;

/// How long the first change of a burst waits for the rest.
constexpr int gatherMs = 50;
constexpr size_t eventBufferSize = 16384;

bool isAtOrBelow(const fs::path& path, const fs::path& folder) {
    return std::ranges::mismatch(folder, path).in1 == folder.end();
}

} // namespace

FolderWatcher::FolderWatcher()
    : inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), stopSignal(eventfd(0, EFD_CLOEXEC)) {}

FolderWatcher::~FolderWatcher() {
    if (thread.joinable()) {
        eventfd_write(stopSignal.get(), 1);
        thread.join();
    }
    cancelPendingUpdate();
}

std::shared_ptr<FolderWatcher> FolderWatcher::getSharedInstance() {
    return sharedInstance<FolderWatcher>();
}

void FolderWatcher::addFolder(const juce::File& folder) {
    if (!inotify.isOpen() || !stopSignal.isOpen() || !folder.isDirectory())
        return;

    const std::scoped_lock lock(mutex);
    const Path root = folder.getFullPathName().toStdString();
    roots.insert(root);
    watchTree(root, Contents::known);
    if (!thread.joinable())
        thread = std::thread([this] { run(); });
}

void FolderWatcher::removeAllFolders() {
    const std::scoped_lock lock(mutex);
    for (const auto& root : std::exchange(roots, {}))
        unwatchTree(root);
    changed.clear();
}

void FolderWatcher::run() {
    juce::Thread::setCurrentThreadName("FolderWatcher");
    for (;;) {
        pollfd sources[] = {{inotify.get(), POLLIN, 0}, {stopSignal.get(), POLLIN, 0}};
        ::poll(sources, std::size(sources), -1);
        if (stopRequestedWithin(gatherMs))
            return;

        const std::scoped_lock lock(mutex);
        readEvents();
        if (!changed.empty())
            triggerAsyncUpdate();
    }
}

bool FolderWatcher::stopRequestedWithin(int milliseconds) const {
    pollfd source{stopSignal.get(), POLLIN, 0};
    return ::poll(&source, 1, milliseconds) > 0;
}

void FolderWatcher::readEvents() {
    alignas(inotify_event) char buffer[eventBufferSize];
    for (ssize_t size; (size = ::read(inotify.get(), buffer, sizeof buffer)) > 0;) {
        for (const char* next = buffer; next < buffer + size;) {
            const auto& event = *reinterpret_cast<const inotify_event*>(next);
            handle(event);
            next += sizeof event + event.len;
        }
    }
}

void FolderWatcher::handle(const inotify_event& event) {
    if (event.mask & IN_Q_OVERFLOW) {
        // Events were lost, so anything may have changed.
        for (const auto& root : roots) {
            changed.insert(root);
            watchTree(root, Contents::changed);
        }
        return;
    }

    const auto folder = watchedFolders.find(event.wd);
    if (folder == watchedFolders.end())
        return;
    if (event.mask & IN_IGNORED) {
        watchedFolders.erase(folder);
        return;
    }
    if (event.len == 0)
        return;

    const auto path = folder->second / event.name;
    changed.insert(path);
    if ((event.mask & IN_ISDIR) && (event.mask & vanished))
        unwatchTree(path);
    // A new folder may have been filled before its watch is in place.
    if ((event.mask & IN_ISDIR) && (event.mask & appeared))
        watchTree(path, Contents::changed);
}

void FolderWatcher::watchTree(const Path& folder, Contents contents) {
    const int watch = inotify_add_watch(inotify.get(), folder.c_str(), watchedEvents);
    if (watch < 0)
        return;
    watchedFolders[watch] = folder;

    std::error_code error;
    for (fs::directory_iterator child(folder, error), end; child != end; child.increment(error)) {
        if (contents == Contents::changed)
            changed.insert(child->path());
        if (!child->is_symlink(error) && child->is_directory(error))
            watchTree(child->path(), contents);
    }
}

void FolderWatcher::unwatchTree(const Path& folder) {
    std::erase_if(watchedFolders, [&](const auto& entry) {
        const auto& [watch, path] = entry;
        if (!isAtOrBelow(path, folder))
            return false;
        inotify_rm_watch(inotify.get(), watch);
        return true;
    });
}

void FolderWatcher::handleAsyncUpdate() {
    const auto paths = [this] {
        const std::scoped_lock lock(mutex);
        return std::exchange(changed, {});
    }();
    for (const auto& path : paths) {
        const juce::File file(decodeText(path.native()));
        listeners.call([&](Listener& listener) { listener.fileChanged(file); });
    }
}

} // namespace Kivo
