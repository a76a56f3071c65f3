/// The preset menu's own work: the nine built-in templates, the resets, and the author name that
/// a new sound is signed with. For the message thread.
#pragma once

#include <juce_core/juce_core.h>

#include <span>

class AsyncPresetIO;
class OS;

namespace Kivo {

struct PresetTemplate {
    const char* menuText;
    const char* resource; ///< an embedded preset file
    bool separatorBefore = false;
};

/// In menu order.
std::span<const PresetTemplate> getPresetTemplates();

/// The account's full name, or empty when it has none.
juce::String getUserDisplayName();
/// A name of 16 characters or more becomes its initial, a full stop and what follows its first
/// blank, so that it fits the author field.
juce::String shortenAuthorName(const juce::String& name);

/// The user's default preset file, or none when the preference names none or it is gone.
juce::File getDefaultPresetFile(const juce::String& presetId);

/// Each does nothing, and returns false, while the preset worker is busy. A template keeps the
/// current preset file, so that "Reload preset" goes back to the sound before it.
bool resetToSawInit(OS& engine, AsyncPresetIO& worker);
bool loadPresetTemplate(OS& engine, AsyncPresetIO& worker, const PresetTemplate& entry);

} // namespace Kivo
