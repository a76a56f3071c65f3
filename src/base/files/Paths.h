/// Where everything lives on disk, by the XDG variables and their usual defaults. Nothing here
/// creates a folder. For any thread but the audio thread.
#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace Kivo {
namespace Paths {

/// Data that the maker's products share: layer names, the companion application's cache.
juce::File sharedDataFolder();
/// Holds the settings, config and version files, and is the default user folder.
juce::File productDataFolder();
/// The content library when the settings name none.
juce::File defaultLibraryFolder();
/// Files placed here replace the embedded fonts, icons and noise loops of the same name.
juce::File assetFolder();
/// Holds the log folder and the log window's settings.
juce::File stateFolder();
juce::File logFolder();
/// Where processes leave notifications for each other; empty in a session without a runtime folder.
juce::File notificationFolder();

/// The two folders that the settings choose. The first plug-in instance of the process sets them;
/// they are empty until then.
juce::File libraryFolder();
juce::File userFolder();
void setLibraryFolder(const juce::File& folder);
void setUserFolder(const juce::File& folder);

enum class InLibrary {
    nks,
    samples,
    impulses,
    presets,
    skins,
    arpPresets,
    tranceGatePresets,
    effectPresets,
    midiMaps,
};

enum class InUserFolder { presets, samples };

/// A standard sub-folder; empty while the folder that holds it is not set.
juce::File folder(InLibrary which);
juce::File folder(InUserFolder which);

} // namespace Paths

/// What childInside() does with a ".." that stays inside the folder.
enum class ParentSteps { refuse, resolve };

/// Joins a relative name from outside (a preset, a list file, the host) to a folder. Gives nothing
/// when the name is absolute or leaves the folder, or when the folder is empty. Unlike
/// juce::File::getChildFile it takes "~" literally. Only the text is judged: links that the user
/// placed in the folder are followed.
std::optional<juce::File> childInside(const juce::File& folder, const juce::String& name,
                                      ParentSteps parentSteps = ParentSteps::refuse);

/// The file as it is spelt on disk, when some of its path is in another letter case: presets made
/// on other systems name their files in any case. A file that does not exist comes back unchanged.
juce::File withCaseOnDisk(const juce::File& file);

/// The file at a path from outside; the empty file unless the path is absolute.
juce::File fileAtAbsolutePath(const juce::String& path);

} // namespace Kivo
