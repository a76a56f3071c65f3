/// Where a user's sample set lives and how oscillators name it: the set N is the folder N in "User
/// Samples", holding N.sample beside its audio files, and plays as "User Samples/N". Any thread
/// but the audio thread.
#pragma once

#include "model/preset/Preset.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace OSHelpers::Samples {

inline constexpr const char* userSamplesPrefix = "User Samples/";
/// What an oscillator that plays no user set names.
inline constexpr const char* noUserSample = "User Samples/---";
inline constexpr const char* setFileExtension = ".sample";

juce::File userSamplesFolder();

/// The set file of a set folder: Folder/Folder.sample.
juce::File setFileOf(const juce::File& folder);

/// "User Samples/" + the set file's name without its extension.
juce::String sampleNameOf(const juce::File& setFile);

/// The set file that an oscillator's sample name points at, in "User Samples"; none for a name
/// without a set (empty, without "/", "---", or one that leaves the folder).
juce::File setFileOfSampleName(const juce::String& sampleName);

/// The oscillator slots whose sample is this name.
std::vector<int> slotsPlaying(const OS_PRESET& preset, const juce::String& sampleName);

} // namespace OSHelpers::Samples
