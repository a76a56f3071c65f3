#include "samples/loading/SamplesWatcher.h"

#include "base/Logging.h"
#include "base/files/Paths.h"
#include "samples/sets/SetFile.h"
#include "samples/sources/Converter.h"
#include "samples/sources/SourceFiles.h"

using namespace Kivo;

namespace {

constexpr int initialScanDelayMs = 2000;
constexpr int settleTimeMs = 300; ///< a burst of events has ended after this much quiet

bool isUserSet(const juce::File& file) {
    return file.hasFileExtension(sampleSetExtension) &&
           file.isAChildOf(Paths::folder(Paths::InUserFolder::samples));
}

/// The entry of a pack's source folder that is, or holds, a file.
struct SourceEntry {
    juce::String pack, name;
};

std::optional<SourceEntry> findSourceEntry(const juce::File& file) {
    const auto samples = Paths::folder(Paths::InLibrary::samples);
    if (!file.isAChildOf(samples))
        return std::nullopt;

    const auto steps = juce::StringArray::fromTokens(file.getRelativePathFrom(samples), "/", {});
    const int sources = steps.indexOf(sourceFolderName, true, 1);
    if (sources < 0 || sources + 1 == steps.size())
        return std::nullopt;

    const auto& name = steps[sources + 1];
    return SourceEntry{steps[sources - 1], name.endsWithIgnoreCase(".wav")
                                               ? name.upToLastOccurrenceOf(".", false, false)
                                               : name};
}

} // namespace

SamplesWatcher::SamplesWatcher()
    : pool(juce::ThreadPoolOptions()
               .withThreadName("SamplesWatcher")
               .withNumberOfThreads(1)
               .withDesiredThreadPriority(juce::Thread::Priority::low)) {}

SamplesWatcher::~SamplesWatcher() {
    cancelPendingUpdate();
    setFileSystemWatcher(nullptr);
    setActive(false, false);

    // Left to itself, the pool would kill a conversion that takes a few seconds to stop.
    constexpr int withoutTimeLimit = -1;
    pool.removeAllJobs(true, withoutTimeLimit);
}

void SamplesWatcher::setFileSystemWatcher(std::shared_ptr<FolderWatcher> watcher) {
    // Not under the mutex: removing a listener waits for its call, and that call takes the mutex.
    const auto previous = [&] {
        const std::scoped_lock lock(mutex);
        return std::exchange(fileSystemWatcher, watcher);
    }();
    if (previous != nullptr)
        previous->removeListener(this);
    if (watcher != nullptr)
        watcher->addListener(this);
}

void SamplesWatcher::setActive(bool shouldBeActive, bool shouldConvert) {
    active = shouldBeActive;
    convertWav = shouldConvert;
    stopRequested = !shouldBeActive;
    if (!shouldBeActive)
        return stopTimer();

    const std::scoped_lock lock(mutex);
    pending.initialScanPending = true;
    startTimer(initialScanDelayMs);
}

void SamplesWatcher::fileChanged(const juce::File& file) {
    const auto source = findSourceEntry(file);
    if (!active || (!source && !isUserSet(file)))
        return;
    triggerAsyncUpdate();

    if (isUserSet(file)) {
        if (onUserSetChanged)
            onUserSetChanged();
        note(sampleNameOfSet(file), {});
    } else if (convertWav && isAudioFile(file)) {
        note(source->pack + "/" + source->name, source->pack);
    }
}

void SamplesWatcher::handleAsyncUpdate() {
    engines.call([](Engine& engine) { engine.announce("lmrFolderChanged"); });
}

void SamplesWatcher::note(const juce::String& sampleName, const juce::String& folderToConvert) {
    const std::scoped_lock lock(mutex);
    pending.changedSamples.addIfNotAlreadyThere(sampleName);
    if (folderToConvert.isNotEmpty())
        pending.foldersToConvert.addIfNotAlreadyThere(folderToConvert);
    startTimer(settleTimeMs);
}

void SamplesWatcher::timerCallback() {
    stopTimer();
    // The folder's news before the reloads that it brings.
    handleUpdateNowIfNeeded();
    if (!active)
        return;

    auto work = [&] {
        const std::scoped_lock lock(mutex);
        return std::exchange(pending, {});
    }();
    if (work.initialScanPending && !engines.isEmpty()) {
        work.foldersToConvert.mergeArray(getContentPackNames());
        work.foldersToConvert.removeString(userSamplesName, true);
        work.foldersToConvert.removeString("OSC", true);
    }

    if (convertWav)
        for (const auto& folder : work.foldersToConvert)
            pool.addJob([this, folder] { convertWavToLmr(folder, stopRequested); });
    for (const auto& name : work.changedSamples)
        reload(name);
}

void SamplesWatcher::reload(const juce::String& sampleName) {
    engines.call([&](Engine& engine) {
        for (int oscillator = 0; oscillator < numOscillators; ++oscillator) {
            if (!engine.getSampleName(oscillator).equalsIgnoreCase(sampleName))
                continue;
            Logging::log("Sample changed on disk: " + sampleName, LogLevel::info);
            engine.loadOscillatorSample(oscillator, sampleName);
            engine.announce("lmrSampleChanged:" + sampleName);
        }
    });
}
