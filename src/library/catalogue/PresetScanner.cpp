/*
 * Walks the preset folders on a background thread and turns the preset files it finds into
 * catalogue ids and a count per folder. `start` sets the folders and launches `run`, which fills
 * `results` and `counts`, raises `pending` and posts an update; `handleAsyncUpdate` then passes
 * both to the owner on the message thread. No lock guards the two: a new run leaves them alone
 * until `pending` has fallen.
 */
#include "library/catalogue/PresetScanner.h"

#include <filesystem>
#include <type_traits>

namespace Kivo {
namespace {

constexpr int handOverLookIntervalMs = 100;
constexpr int handOverLooks = 10;
constexpr int stopWaitMs = -1; ///< without a limit: the thread looks for the request often

namespace fs = std::filesystem;

juce::File fileOf(const fs::directory_entry& entry) {
    return juce::File(juce::String::fromUTF8(entry.path().c_str()));
}

bool isHidden(const fs::path& path) {
    return path.filename().native().starts_with('.');
}

/// What cannot be listed counts as empty. A `fs::directory_iterator` follows symbolic links; a
/// `fs::recursive_directory_iterator` goes into the sub-folders too, but through no link, which
/// could lead in circles.
template <typename Iterator, typename Visit>
void forEachEntry(const juce::File& folder, Visit visit) {
    // With an error code a folder that fails to open or to advance ends the walk instead of
    // throwing; entries visited before stay.
    std::error_code error;
    for (Iterator it(folder.getFullPathName().toStdString(),
                     fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        if (isHidden(it->path())) {
            if constexpr (std::is_same_v<Iterator, fs::recursive_directory_iterator>)
                it.disable_recursion_pending();
        } else if (!visit(*it)) {
            return;
        }
    }
}

} // namespace

PresetNameCache::PresetScanner::PresetScanner(PresetNameCache& owner)
    : juce::Thread("PresetNameCache"), owner(owner) {}

PresetNameCache::PresetScanner::~PresetScanner() {
    // The thread goes first, since it could still post an update; cancelling before that could
    // leave a call to a destroyed object.
    stopThread(stopWaitMs);
    cancelPendingUpdate();
}

void PresetNameCache::PresetScanner::start(Folders toScan) {
    // `folders` is read by the thread without a lock, so it may change only once the last run has
    // ended.
    waitForThreadToExit(stopWaitMs);
    folders = std::move(toScan);
    startThread(juce::Thread::Priority::low);
}

bool PresetNameCache::PresetScanner::waitForHandOver() {
    // At most 10 looks of 100 ms, about a second. The limit matters: `start` may be blocking the
    // message thread until this run ends, and the hand-over needs that same thread.
    for (int look = 0; look < handOverLooks && pending; ++look)
        sleep(handOverLookIntervalMs);
    return !pending;
}

void PresetNameCache::PresetScanner::run() {
    if (!waitForHandOver())
        return;

    if (contentCount == 0) {
        // Nothing of an earlier run is content, so its user presets must not count as such.
        results.clear();
        counts[juce::String(PresetKind::user) + PresetNames::userFolder] = 0;
        counts[juce::String(PresetKind::history) + PresetNames::historyFolder] = 0;
        forEachEntry<fs::directory_iterator>(folders.presetRoot,
                                             [this](const fs::directory_entry& entry) {
                                                 if (threadShouldExit())
                                                     return false;
                                                 std::error_code error;
                                                 if (entry.is_directory(error))
                                                     scanFolder(fileOf(entry), PresetKind::content);
                                                 return true;
                                             });
        contentCount = results.size();
    }
    // Cuts off the user presets of the last run: with 500 content and 20 user entries, 500 stay.
    // The minimum keeps a shorter list from being padded with blank entries.
    results.resize(std::min(results.size(), contentCount));

    if (folders.userFolder != juce::File()) {
        const auto userPresets = folders.userFolder.getChildFile(PresetNames::userFolder);
        if (userPresets.createDirectory() && !threadShouldExit())
            scanFolder(userPresets, PresetKind::user);
    }

    if (threadShouldExit())
        return;
    // Raised before the update is posted; the other way round, the hand-over could clear it first
    // and leave it raised for good.
    pending = true;
    triggerAsyncUpdate();
}

void PresetNameCache::PresetScanner::scanFolder(const juce::File& folder, const char* kind) {
    const auto key = kind + folder.getFileName();
    // Starts again from 0, so a repeated scan does not add to the old count.
    int& count = counts[key] = 0;
    const auto visit = [&](const fs::directory_entry& entry) {
        if (threadShouldExit())
            return false;
        std::error_code error;
        const auto& path = entry.path();
        if (PresetNames::isPresetFileName(juce::String::fromUTF8(path.filename().c_str())) &&
            entry.is_regular_file(error)) {
            const auto stem = juce::String::fromUTF8(path.stem().c_str());
            // The id holds no sub-folder: a user preset in "Pads" is listed as if it lay directly
            // in the user folder.
            results.emplace_back(key + "/" + PresetPath::catalogueName(stem));
            ++count;
        }
        return true;
    };
    // The user may sort presets into folders of their own; they are listed together.
    if (juce::String(kind) == PresetKind::user)
        forEachEntry<fs::recursive_directory_iterator>(folder, visit);
    else
        forEachEntry<fs::directory_iterator>(folder, visit);
}

void PresetNameCache::PresetScanner::handleAsyncUpdate() {
    owner.takeScanResult(results, counts);
    // Lowered last, as a waiting run starts to overwrite the results once it sees this.
    pending = false;
}

} // namespace Kivo
