/// What a preset browser works with besides its settings: the main librarian and the retro
/// browser are both given one by their page, filled from the editor. For the message thread.
#pragma once

#include <juce_events/juce_events.h>

#include <cstdint>

class Preferences;

namespace Kivo {
class DialogService;
class PresetNameCache;
class PresetPreviews;
} // namespace Kivo

/// What the librarian works with besides its settings; the page fills it from the editor.
struct LibrarianServices {
    Kivo::PresetNameCache& catalogue;
    Kivo::DialogService& dialogs;
    Preferences& preferences;
    /// The editor's broadcaster, whose "sortOrder_changed" and "singleClickPresetLoad_changed" the
    /// librarian hears.
    juce::ActionBroadcaster& editorMessages;
    Kivo::PresetPreviews* previews = nullptr;
    /// The instance's bits of the expanded and the tiled folder groups.
    uint8_t* groupsExpanded = nullptr;
    uint8_t* groupsAsIcons = nullptr;
};
