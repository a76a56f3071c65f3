/// The names that an import gives the sets and files it makes, always folders and files directly
/// inside "User Samples" and the set's folder. Any thread but the audio thread.
#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace OSHelpers::Samples {

/// So that "User Samples/" and the name fit an oscillator's sample name.
inline constexpr int longestSetName = 114; ///< bytes of UTF-8

/// A name proposed for a set made of these files: the one file's name, else what the names share,
/// else the name of their folder, else "Sample".
juce::String getBaseName(const juce::Array<juce::File>& files);

/// The longest run of leading characters that all share; case counts.
juce::String commonPrefix(const juce::StringArray& names);

/// A name that stays a direct child of a folder: no leading "~", none of "", "." or "..", no path
/// separator or control character, and at most `longestBytes` of UTF-8, cut between characters.
/// Every other character stays, "#", "&" and "'" among them: these are the names of files that
/// exist, not names typed for new ones.
juce::String safeChildName(const juce::String& name, const juce::String& fallback,
                           int longestBytes);

/// The first of Name, "Name 1", "Name 2", ... whose folder is not there yet.
std::optional<juce::File> findFreeSetFolder(const juce::File& userSamples, const juce::String& base,
                                            const juce::String& prefix = {});

/// Where a copy of the file goes in the folder: its own name, unless a different file holds it;
/// then with " 1", " 2", ... before the extension. A file there that has the same bytes is used
/// as it is.
std::optional<juce::File> copyDestination(const juce::File& folder, const juce::File& source);

} // namespace OSHelpers::Samples
