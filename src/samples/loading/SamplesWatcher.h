/// Follows the user's work on sample files while the plug-in runs: reloads the oscillators whose
/// files have changed, and has changed audio files converted into banks. All instances share one.
/// It acts on the message thread and converts on a thread of its own; any thread but the audio
/// thread may call it.
#pragma once

#include "base/SharedInstance.h"
#include "base/files/FolderWatcher.h"

#include <atomic>
#include <mutex>

class SamplesWatcher final : public Kivo::FolderWatcher::Listener,
                             public juce::Timer,
                             private juce::AsyncUpdater {
public:
    /// What the watcher needs of a plug-in instance. Called on the message thread.
    struct Engine {
        virtual ~Engine() = default;
        virtual juce::String getSampleName(int oscillator) const = 0;
        virtual void loadOscillatorSample(int oscillator, const juce::String& name) = 0;
        /// "lmrFolderChanged" on the next turn of the message loop after a file event (and before
        /// any reload), and "lmrSampleChanged:" with the name after a reload.
        virtual void announce(const juce::String& message) = 0;
    };

    SamplesWatcher();
    ~SamplesWatcher() override;

    static std::shared_ptr<SamplesWatcher> getShared() {
        return Kivo::sharedInstance<SamplesWatcher>();
    }

    void addEngine(Engine& engine) { engines.add(&engine); }
    /// Waits for a call that is under way on another thread; none follows.
    void removeEngine(Engine& engine) { engines.remove(&engine); }

    /// Where the events come from; null detaches.
    void setFileSystemWatcher(std::shared_ptr<Kivo::FolderWatcher> watcher);

    /// Soon after it is switched on, the watcher brings the banks of all packs up to date.
    /// Switching it off stops a conversion after the bank that it is writing.
    void setActive(bool active, bool convertWav);

    void fileChanged(const juce::File& file) override;

    /// Deals with all that has changed since the last call.
    void timerCallback() override;

    /// Called when a user's set has changed, before anything is reloaded. Set it before activating.
    std::function<void()> onUserSetChanged;

private:
    struct Work {
        juce::StringArray changedSamples, foldersToConvert;
        bool initialScanPending = false;
    };

    /// Tells every engine that a folder changed. Not from inside `fileChanged`: the folder watcher
    /// holds its listeners' lock there, and an engine may be waiting for that lock while it holds
    /// its state, which `reload` takes under the engines' lock.
    void handleAsyncUpdate() override;
    void note(const juce::String& sampleName, const juce::String& folderToConvert);
    void reload(const juce::String& sampleName);

    juce::ThreadSafeListenerList<Engine> engines;
    std::atomic<bool> active = false, convertWav = false, stopRequested = false;

    std::mutex mutex;
    Work pending;
    std::shared_ptr<Kivo::FolderWatcher> fileSystemWatcher;

    juce::ThreadPool pool;
};
