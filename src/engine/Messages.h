/// The action messages with which the engine tells the editor what has happened. They arrive on
/// the message thread.
#pragma once

namespace Kivo::Message {

// From the processor.
inline constexpr char bankLoaded[] = "bankLoaded";
inline constexpr char presetLoaded[] = "presetLoaded"; ///< also from `AsyncPresetIO`
inline constexpr char undo[] = "undo";                 ///< more has changed than single controls
inline constexpr char undoState[] = "undo_state";      ///< what can be undone or redone may differ
inline constexpr char clearMidiLearn[] = "clearMidiLearn";
inline constexpr char chainChanged[] = "chainChanged"; ///< a unit came into or left a group

// From `AsyncPresetIO`.
inline constexpr char showProgress[] = "showProgress";
inline constexpr char hideProgress[] = "hideProgress";
inline constexpr char undoFinished[] = "undoFinished";

// These are followed by the file's name without its extension.
inline constexpr char saveSuccess[] = "preset_save_success:";
inline constexpr char saveError[] = "preset_save_error:";
inline constexpr char contentSaveSuccess[] =
    "exp_preset_save_success:"; ///< outside the user folder
inline constexpr char contentSaveError[] = "exp_preset_save_error:";

/// Followed by the sentences that tell the user why the file did not load, to be shown as they are.
inline constexpr char loadError[] = "preset_load_error:";

} // namespace Kivo::Message
