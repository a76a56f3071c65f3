/// Reads what a user installed under one skin name: a folder, a single JSON file or a zip archive.
/// For any thread but the audio thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace Kivo {

struct SkinFiles {
    std::optional<juce::String> document; ///< the text of "skin.json"
    juce::Image background, overlay;
};

/// The name comes from the host's state, so it must not lead out of the family's folder.
bool isUserSkinName(const juce::String& name);

/// A file that is missing is passed over in silence, one that is unreadable or too large with a
/// line in the log.
SkinFiles readSkinFiles(const juce::File& familyFolder, const juce::String& name);

} // namespace Kivo
