/// The names of the samples in each expansion and of the user's own sample sets. Safe on any thread
/// but the audio thread; scans usually run on the pool's.
#pragma once

#include "base/SharedInstance.h"
#include "framework/caches/FilenameCache.h"

#include <map>
#include <mutex>

/// Folder 0 is the library's sample folder, folder 1 the user's. A category is an expansion's name
/// or one of the two below.
class SampleNameCache final : public Kivo::FilenameCache {
public:
    static constexpr char oscillatorCategory[] = "OSC"; ///< the virtual-analog waveforms
    static constexpr char userCategory[] = "User Samples";

    SampleNameCache() : FilenameCache({}) {}

    static auto getInstance() { return Kivo::sharedInstance<SampleNameCache>(); }

    /// Reads the user's sets every time, and the expansions until it has once found some.
    void scan() override;

    /// Makes the next scan read the expansions again, after content has been installed.
    void forgetExpansions();

    /// In no particular order; empty for an unknown category.
    juce::StringArray getNames(const juce::String& category) const;

    /// Whether the category holds wavetables, whose names start with "&".
    bool hasMarkerEntry(const juce::String& category) const;

    /// The file as it is spelled on disk, for presets made where letter case does not count.
    static juce::File getCaseCorrectName(const juce::File& file);

private:
    void scanExpansions();
    void store(const juce::String& category, juce::StringArray names);
    void reportUntrimmedNames() const;

    bool expansionsScanned = false; ///< under `scanLock`

    mutable std::mutex mutex;
    std::map<juce::String, juce::StringArray> categories;
};
