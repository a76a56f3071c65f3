/*
 * Gathers sample names from disk into a map with one list per category, and answers queries from
 * that map. A scan holds `scanLock` from start to end, so scans and forgetExpansions() never
 * overlap. The map has its own mutex, which is not held while folders are read, so getNames() does
 * not wait for the disk. Where both locks are needed, `scanLock` is taken first. The oscillator
 * category bypasses the map and needs no scan.
 */
#include "framework/caches/SampleNameCache.h"

#include "base/Logging.h"
#include "base/files/Paths.h"
#include "base/text/Text.h"
#include "dsp/generators/analog/AnalogWaveforms.h"
#include "framework/caches/ExpansionNameCache.h"

#include <algorithm>

using namespace Kivo;

namespace {

constexpr int libraryFolderIndex = 0;
constexpr int userFolderIndex = 1;
constexpr char wavetableMarker = '&';

/// Hidden entries too; nothing for a folder that is missing.
juce::Array<juce::File> list(const juce::File& folder, int whatToLookFor, bool recursive = false) {
    if (!folder.isDirectory())
        return {};
    // Links are not followed, so a recursive walk cannot go round in circles through a link to a
    // parent folder.
    return folder.findChildFiles(whatToLookFor, recursive, "*", juce::File::FollowSymlinks::no);
}

// Only the bare name is kept, so a recursive listing gives two equal entries for files of one name
// in different subfolders.
juce::StringArray listNames(const juce::File& folder, const char* extension, bool recursive) {
    juce::StringArray names;
    for (const auto& file : list(folder, juce::File::findFiles, recursive))
        if (file.hasFileExtension(extension))
            names.add(file.getFileNameWithoutExtension());
    return names;
}

/// The banks, and what lies unconverted in "wav": a folder for each sample, or a wavetable file.
juce::StringArray listExpansion(const juce::File& folder) {
    // A bank "Pad.lmr" and a folder "wav/Pad" give the single name "Pad". "wav/&Saw.wav" gives
    // "&Saw", while "wav/Saw.wav" is passed over for want of the marker.
    auto names = listNames(folder, ".lmr", false);
    for (const auto& entry : list(folder.getChildFile("wav"), juce::File::findFilesAndDirectories))
        if (entry.isDirectory() ||
            (entry.getFileName().startsWithChar(wavetableMarker) && entry.hasFileExtension(".wav")))
            names.addIfNotAlreadyThere(entry.getFileNameWithoutExtension());
    return names;
}

} // namespace

void SampleNameCache::scan() {
    const juce::ScopedLock scanning(scanLock);
    if (!expansionsScanned)
        scanExpansions();
    // An empty File leaves the stored user list as it was. A folder that is set but gone from disk
    // gives an empty list, which replaces the old one.
    if (const auto folder = getFolder(userFolderIndex); folder != juce::File())
        store(userCategory, listNames(folder, ".sample", true));
    reportUntrimmedNames();
}

// The caller must hold `scanLock`, which guards `expansionsScanned`.
void SampleNameCache::scanExpansions() {
    const auto samples = getFolder(libraryFolderIndex);
    const auto expansions = ExpansionNameCache::getInstance()->getResults();
    for (const auto& name : expansions) {
        // Leaving here skips the flag below, so the next scan starts again from the first
        // expansion. Lists stored so far stay in use.
        if (juce::Thread::currentThreadShouldExit())
            return;
        if (const auto folder = childInside(samples, name))
            store(name, listExpansion(*folder));
    }
    // With no expansion names yet the flag stays false, so a later scan tries again.
    expansionsScanned = !expansions.isEmpty();
}

void SampleNameCache::forgetExpansions() {
    // Waits for a running scan, which could otherwise set the flag again after it is cleared here.
    const juce::ScopedLock scanning(scanLock);
    expansionsScanned = false;

    const std::scoped_lock lock(mutex);
    std::erase_if(categories, [](const auto& entry) { return entry.first != userCategory; });
}

// Replaces the whole list, so names of files that have been deleted go with it.
void SampleNameCache::store(const juce::String& category, juce::StringArray names) {
    const std::scoped_lock lock(mutex);
    categories[category] = std::move(names);
}

// Looks at every stored category, not just those read by this scan, so a name such as "Kick " is
// logged again after each scan.
void SampleNameCache::reportUntrimmedNames() const {
    const std::scoped_lock lock(mutex);
    for (const auto& [category, names] : categories)
        for (const auto& name : names)
            if (name != name.trim())
                Logging::log("Sample \"" + category + ": " + name +
                                 "\" starts or ends with a space. Please rename sample",
                             LogLevel::error);
}

juce::StringArray SampleNameCache::getNames(const juce::String& category) const {
    if (category == oscillatorCategory) {
        juce::StringArray names;
        for (const auto& waveform : getAnalogWaveforms())
            names.add(decodeText(waveform.name));
        return names;
    }

    // The list is returned as a copy, so the caller can go on using it while a scan stores a new
    // one.
    const std::scoped_lock lock(mutex);
    const auto entry = categories.find(category);
    return entry != categories.end() ? entry->second : juce::StringArray();
}

bool SampleNameCache::hasMarkerEntry(const juce::String& category) const {
    return std::ranges::any_of(getNames(category), [](const juce::String& name) {
        return name.startsWithChar(wavetableMarker);
    });
}

juce::File SampleNameCache::getCaseCorrectName(const juce::File& file) {
    return withCaseOnDisk(file);
}
