/// Named signals between the processes of one user, such as the plug-in and the companion
/// application. Callbacks run on the message thread; nothing here is for the audio thread.
#pragma once

#include "base/files/FolderWatcher.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <memory>

namespace Kivo {

/// A signal is the rewriting of an empty file of that name in a private runtime folder. In a
/// session without such a folder nothing is sent and nothing arrives.
class GlobalNotifications final : private FolderWatcher::Listener {
public:
    GlobalNotifications();
    ~GlobalNotifications() override;

    static std::shared_ptr<GlobalNotifications> getSharedInstance();

    /// Reaches every process that listens, this one included. Posts in quick succession may arrive
    /// as one.
    void post(const juce::String& name) const;

    /// A name has one callback: a second replaces the first.
    void addListener(const juce::String& name, std::function<void()> callback);
    void removeListener(const juce::String& name);

private:
    void fileChanged(const juce::File& file) override;

    const juce::File folder;
    juce::CriticalSection lock;
    std::map<juce::String, std::function<void()>> callbacks;
    FolderWatcher watcher;
};

} // namespace Kivo
