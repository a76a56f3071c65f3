/// The user's choices that belong to no preset and no project, "preferences.json", shared by all
/// plug-in instances of the process. Changed on the message thread; the audio thread reads only the
/// atomic switches.
#pragma once

#include "base/files/JsonFile.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

/// Change a field, then save().
class Preferences final : public Kivo::JsonFile {
    /// Every new instance loads the file again, on whichever thread the host builds it.
    std::recursive_mutex mutex;

public:
    /// A field that is more than a number, and so is only ever copied in or out under the lock.
    template <typename T>
    class Guarded {
    public:
        explicit Guarded(std::recursive_mutex& lock, T initial = {})
            : mutex(lock), value(std::move(initial)) {}

        T get() const {
            const std::scoped_lock lock(mutex);
            return value;
        }

        void set(T newValue) {
            const std::scoped_lock lock(mutex);
            value = std::move(newValue);
        }

    private:
        std::recursive_mutex& mutex;
        T value;
    };

    /// A new object has read no file.
    static std::shared_ptr<Preferences> getInstance();

    /// Takes the folder that holds the file, and loads it.
    void setFile(const juce::File& folder) override;
    void load() override;
    bool save() override;

    // MIDI
    std::atomic<bool> midiPresetSelect = true;     ///< controllers may step through presets
    std::atomic<bool> midiVolumeExpression = true; ///< controllers 7 and 11 scale the output
    std::atomic<bool> midiCC = true;               ///< controllers are learned and mapped
    int middleCOctave = 2;                         ///< the octave shown for note 60
    Guarded<Kivo::Json> midiMap{mutex, nullptr};   ///< applied over the built-in MIDI-learn map

    // Librarians
    bool confirmFileOps = true; ///< ask before overwriting or deleting
    bool splitMetaData = true;
    bool sortByName = true; ///< in the retro librarian
    bool singleClickPresetLoad = false;
    Guarded<juce::String> librarianHeaderOrder{mutex};
    Guarded<juce::StringArray> favoriteEditorExpansions{mutex};

    // How a new instance starts
    bool defaultPreview = true;
    int8_t defaultPreviewVolume = 64;
    int8_t defaultGroupExpanded = -1; ///< a bit for each folder group
    int8_t defaultGroupIcons = 0;
    int8_t arpMode = 0;
    bool startRetro = false;
    bool keyboardExpanded = false;
    Guarded<juce::String> defaultSkin{mutex, "---"};
    Guarded<juce::String> defaultRetroSkin{mutex, "white"};
    Guarded<juce::String> defaultPreset{mutex}; ///< a preset id, or empty

    // Editor input
    int8_t keyHookMode = 1; ///< shortcuts: below 0 none, 0 the basic set, above 0 all
    bool unboundedMouse = true;
    bool accessibleKeyboard = false;

    // Only kept and written back
    uint8_t colourSelectorParam = 0;
    float overlayAlpha = 0.0f;

private:
    void readDocument();
};
