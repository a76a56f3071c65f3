/// Loads and saves presets on a thread of its own, so that the editor stays responsive while
/// samples load. Any thread but the audio thread may ask; the results come as action messages.
#pragma once

#include "base/codec/Bytes.h"

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

class OS;
struct OS_PRESET;

/// Every operation opens with `Message::showProgress` and ends with `Message::hideProgress`.
class AsyncPresetIO final : private juce::Thread, public juce::ActionBroadcaster {
public:
    /// `presetReplaced` runs on the worker after every load that put a new preset in place, and
    /// after every reload of an undo step.
    AsyncPresetIO(OS& engine, std::function<void()> presetReplaced);
    /// Finishes what was asked for, however long that takes.
    ~AsyncPresetIO() override;

    /// Each makes the file the current one. While the worker is busy a load is ignored and a save
    /// reports failure.
    void loadPreset(const juce::File& file) { request({Operation::load, file}); }
    void savePreset(const juce::File& file) { request({Operation::savePreset, file}); }
    void saveBank(const juce::File& file) { request({Operation::saveBank, file}); }

    /// Loads on the calling thread.
    void loadPresetNow(const juce::File& file);
    /// Puts a preset that the caller has made in place on the calling thread, as a load would, and
    /// forgets the current file; sends `Message::presetLoaded` but no progress. Does nothing, and
    /// returns false, while the worker is busy, so that no load or save meets a half-replaced
    /// sound. `finish` may write the image before the undo step is stored, under the same locks.
    bool replacePresetNow(Kivo::ByteSpan presetChunk,
                          const std::function<void(OS_PRESET&)>& finish = {});

    /// Reloads the preset that an undo has put back into the image. Never ignored.
    void undo() { request({Operation::reload, {}}); }

    bool isBusy() const;

    /// What the worker is doing now: the editor's timer pauses the pages during a load, and
    /// navigation waits for an idle worker.
    enum class Running { nothing, load, save, reload };
    Running getRunningOperation() const;

    void setPresetFile(const juce::File& file);
    juce::File getPresetFile() const;
    /// "folder/name" of the current file; empty when there is none.
    juce::String getPresetName() const;
    /// The current file, or a folder that holds it, has been renamed or moved from `from` to `to`:
    /// the current file follows, and a preset that was itself renamed takes the name that a load
    /// of its new file gives. True when the current file moved. Message thread.
    bool followMovedFile(const juce::File& from, const juce::File& to);

private:
    enum class Operation { load, savePreset, saveBank, reload };

    struct Job {
        Operation operation;
        juce::File file;
    };

    void request(const Job& job);
    std::optional<Job> currentJob() const;
    void run() override;

    void perform(const Job& job);
    void load(const juce::File& file);
    void save(const Job& job);
    void reload();
    void renderPreview(const juce::File& file);
    void announceSave(const juce::File& file, bool succeeded);

    OS& engine;
    const std::function<void()> presetReplaced;
    mutable std::mutex mutex;
    std::deque<Job> jobs; ///< the first stays here while it runs
    juce::File presetFile;
};
