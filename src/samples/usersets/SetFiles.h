/// The file operations of the sample editor's list of sets: renaming a set, deleting a set and
/// deleting one audio file of a set with the zones cut from it. Each changes the files only when it
/// can finish, and says why when it cannot. For the message thread.
#pragma once

#include "base/Result.h"
#include "samples/sets/SampleSettings.h"

#include <juce_core/juce_core.h>

namespace OSHelpers::Samples {

/// The title of the dialog that refuses a name with characters that file names must not hold.
inline constexpr const char* renameRefusedTitle = "Rename Preset";
inline constexpr const char* illegalNameMessage =
    "Preset names can not contain any of the following characters:\n\n\" # @ , ; : < > * ^ | ? "
    "\\ /";

struct NameCheck {
    enum class Verdict { unchanged, refused, accepted };
    Verdict verdict = Verdict::unchanged;
    juce::String name;    ///< trimmed
    juce::String title;   ///< of the refusal
    juce::String message; ///< of the refusal
};

/// Whether the set folder may take the typed name. An empty name, or the one it has, changes
/// nothing; a name is refused with characters that file names must not hold, as ".", "..", with a
/// leading "~", longer than an oscillator's sample name has room for, or when a file or folder of
/// that name is there already.
NameCheck checkSetName(const juce::File& folder, const juce::String& typed);

/// Moves the folder and its set file to the accepted name; when the set file cannot follow, the
/// folder goes back. Returns the set file under its new name.
Kivo::Result<juce::File> renameSet(const juce::File& folder, const juce::String& name);

/// The folder with all it holds.
Kivo::Result<> deleteSet(const juce::File& folder);

/// Removes the zones of every variation that are cut from the file, lowest variation last.
/// Returns how many went.
int removeZonesOfFile(SAMPLE_SETTINGS& settings, const juce::String& fileName);

/// For a set that is not open in the editor: loads it on its own, takes out the zones of the
/// file, saves it, and only then deletes the file, so that the set on disk never names a missing
/// file.
Kivo::Result<> deleteAudioFileOfSet(const juce::File& audioFile);

} // namespace OSHelpers::Samples
