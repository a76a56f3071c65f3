/// The installed content: every folder in the library's "Samples" folder is a pack. Looks at the
/// disk on each call, so a new pack is known at once. Any thread but the audio thread.
#pragma once

#include "model/preset/PresetSections.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace Kivo {

/// The top folder in the names of the user's own sample sets.
inline constexpr const char* userSamplesName = "User Samples";

/// The folder in a pack that holds the audio files from which its banks are made.
inline constexpr const char* sourceFolderName = "wav";

/// The first character of a wavetable's name, and of the name of a multisample with variations.
inline constexpr char wavetableMarker = '&';
inline constexpr char variationsMarker = '+';

struct ContentPack {
    juce::File folder;
    /// Chooses the generation of the pack's banks. A folder says nothing else about itself.
    uint32_t requiredVersion = currentFormatVersion;
    /// Whose list of installed files the banks are checked against.
    int32_t productId = 0;
};

/// The name may be in any letter case.
std::optional<ContentPack> findContentPack(const juce::String& name);

/// In natural order.
juce::StringArray getContentPackNames();

/// The files or folders in a folder, but for those that start with a dot, in natural order.
juce::Array<juce::File> listInNaturalOrder(const juce::File& folder,
                                           juce::File::TypesOfFileToFind types);

} // namespace Kivo
