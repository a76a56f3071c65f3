#include "base/files/GlobalNotifications.h"

#include "base/SharedInstance.h"
#include "base/files/Paths.h"
#include "base/system/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace Kivo {
namespace {

/// The notification folder, made if need be; empty unless it is a real folder of this user's.
juce::File openPrivateFolder() {
    const auto folder = Paths::notificationFolder();
    const auto* path = folder.getFullPathName().toRawUTF8();
    ::mkdir(path, S_IRWXU);

    struct stat status{};
    const bool ours =
        ::lstat(path, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
    return ours && ::chmod(path, S_IRWXU) == 0 ? folder : juce::File();
}

} // namespace

GlobalNotifications::GlobalNotifications() : folder(openPrivateFolder()) {
    watcher.addListener(this);
    watcher.addFolder(folder);
}

GlobalNotifications::~GlobalNotifications() {
    watcher.removeListener(this);
}

std::shared_ptr<GlobalNotifications> GlobalNotifications::getSharedInstance() {
    return sharedInstance<GlobalNotifications>();
}

void GlobalNotifications::post(const juce::String& name) const {
    // Closing a file that was open for writing is what wakes the watchers.
    if (const auto file = childInside(folder, name))
        FileDescriptor{::open(file->getFullPathName().toRawUTF8(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR)};
}

void GlobalNotifications::addListener(const juce::String& name, std::function<void()> callback) {
    const juce::ScopedLock guard(lock);
    callbacks[name] = std::move(callback);
}

void GlobalNotifications::removeListener(const juce::String& name) {
    const juce::ScopedLock guard(lock);
    callbacks.erase(name);
}

void GlobalNotifications::fileChanged(const juce::File& file) {
    // Held through the call, so that no callback is running once removeListener() has returned.
    const juce::ScopedLock guard(lock);
    const auto found = callbacks.find(file.getFileName());
    if (found == callbacks.end() || !file.existsAsFile())
        return;

    // Through a copy, so that the callback may replace or remove itself.
    if (const auto callback = found->second)
        callback();
}

} // namespace Kivo
