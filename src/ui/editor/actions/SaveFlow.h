/// The one way in which the editor saves something under a name that the user gave: the name is
/// checked, the user is asked before a file is overwritten, and every failure shows a dialog and
/// leaves the files as they were. For the message thread.
#pragma once

#include "base/Result.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace Kivo {

class DialogService;

/// The characters that no file name may hold, in the order in which the dialogs list them.
inline constexpr char illegalNameCharacters[] = "\"#@,;:<>*^|?\\/";

/// Not empty, and unchanged by the rules of legal file names: none of the characters above and
/// at most 128 characters.
bool isLegalSaveName(const juce::String& name);

/// A save as the flow runs it.
struct SaveTarget {
    juce::String name; ///< as the user gave it, for the questions
    juce::File file;
    /// Content folders are written over without a question; the user's own folder asks.
    bool askBeforeOverwrite = true;
    /// The text key of the dialog for an illegal name; empty for the preset name's own.
    juce::String illegalNameKey;
    /// Starts or makes the write. A failure's text is the key of its dialog; a write that runs
    /// on elsewhere reports its own failure.
    std::function<Result<>(const juce::File&)> write;
};

/// Shows the write's own dialog when it fails. `confirmFileOperations` is the user's preference;
/// without it the overwrite question answers itself.
void save(DialogService& dialogs, bool confirmFileOperations, const SaveTarget& target);

/// A part preset (an effect, a rack, a trance gate, a MIDI map) saved under `name` with this
/// extension into the "User presets" folder, with the same questions and dialogs.
void savePartPreset(DialogService& dialogs, bool confirmFileOperations, const juce::String& name,
                    const juce::String& extension,
                    std::function<Result<>(const juce::File&)> write);

/// The dialog for a failed save.
void showSaveError(DialogService& dialogs);

/// The text key of that dialog.
inline constexpr char saveErrorKey[] = "fx_save_error";

} // namespace Kivo
