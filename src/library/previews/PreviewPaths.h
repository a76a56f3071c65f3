/// Where the preview of a preset lies: beside a user preset, and in the content library's "NKS"
/// folder for the others. Text and file-name operations for any thread but the audio thread.
#pragma once

#include <juce_core/juce_core.h>

namespace Kivo {

/// The two folders below which previews lie.
struct PreviewFolders {
    juce::File userPresets; ///< the user presets, each preview beside its preset
    juce::File nks;         ///< the content previews, in "<folder>/.previews"

    /// The folders that the settings chose.
    static PreviewFolders current();
};

/// The preview of a preset named by its relative path, "User presets/<name>" or
/// "<folder>/<name>". The first that exists of the name as listed and the name as its file is
/// named, else the latter; the empty file when the path leads out of the folders.
juce::File findPreviewFile(const PreviewFolders& folders, const juce::String& relativePath);

/// The preview of a preset named by its folder and item name, as it will be named.
juce::File previewFileFor(const PreviewFolders& folders, const juce::String& folder,
                          const juce::String& itemName);

/// The preview that is rendered beside a user preset file.
juce::File userPreviewFileFor(const juce::File& preset);

/// The folder of the previews of one content folder.
juce::File contentPreviewFolder(const PreviewFolders& folders, const juce::String& folder);

/// The preview that is rendered for a preset file in a content folder.
juce::File contentPreviewFileFor(const PreviewFolders& folders, const juce::File& preset);

/// The file name of the preset that a content preview belongs to, without its extension; empty
/// for a file that is no content preview.
juce::String presetNameOfContentPreview(const juce::File& preview);

/// Patterns that find previews in a folder.
inline constexpr char userPreviewPattern[] = "*.ogg";
inline constexpr char contentPreviewPattern[] = "*.nksf.ogg";

} // namespace Kivo
