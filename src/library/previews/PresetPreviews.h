/// Makes the short audio previews that the librarians play: a preset is loaded into a private
/// processor, played a MIDI clip for 5 s off-line, levelled to -19 LUFS, saved as Ogg Vorbis and
/// tagged by its sound. Shared by the plug-in instances of the process. Renders run on the thread
/// that asks for them, or on the manager's own low-priority thread; renames and deletes on the
/// message thread.
#pragma once

#include "library/PresetPath.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace Kivo {

class PresetNameCache;

class PresetPreviews final : private juce::Timer {
public:
    /// What the manager needs of the plug-in that it renders with.
    struct Hooks {
        /// A new processor with the preset loaded, or null when it does not load.
        std::function<std::unique_ptr<juce::AudioProcessor>(const juce::File& preset)> load;
        /// The loaded preset's bank and the name it is shown by.
        std::function<std::pair<juce::String, juce::String>(juce::AudioProcessor&)> identify;
        /// The text stored as the comment of a WAV render; may be empty.
        std::function<juce::String(juce::AudioProcessor&)> describe;
    };

    PresetPreviews(Hooks hooks, std::shared_ptr<PresetNameCache> catalogue);
    /// Interrupts a queued render and waits for it.
    ~PresetPreviews() override;

    /// Renders into the preview file and tags the preset; the old preview stays when anything
    /// fails, which is logged. An existing `configuration` file replaces the built-in choice of
    /// clips by bank and name.
    bool renderPresetPreview(const juce::File& preset, const juce::File& preview,
                             const juce::File& configuration = {});
    /// The same on the manager's thread, one at a time. Returns at once.
    void renderPresetPreviewAsync(const juce::File& preset, const juce::File& preview,
                                  const juce::File& configuration = {});

    /// Tags the preview by its sound and stores the digits as the user tags of the key.
    void generatePreviewTags(const juce::String& key, const juce::File& preview);

    /// Moves or deletes the preview of a preset, and its user tags, after the preset was renamed
    /// or deleted. For the message thread.
    void renamePreview(const PresetPath& from, const PresetPath& to);
    void deletePreview(const PresetPath& preset);

    static bool encodeOgg(const juce::AudioBuffer<float>& audio, const juce::File& target,
                          const juce::String& comment);

    /// Renders what previews are missing in the user presets and the content folders that the
    /// catalogue does not know, and deletes previews whose preset has gone. Nothing schedules it.
    void maintainPreviews();

    /// Where the preview of an id lies (see `findPreviewFile`); the empty file for a kind without
    /// previews.
    static juce::File previewFileOf(const juce::String& id);

private:
    void timerCallback() override;
    /// The key under which the user tags of a rendered preset are stored; empty for a preset of
    /// a content folder that the catalogue lists, whose tags come from the content.
    juce::String tagKeyOf(const juce::File& preset) const;
    bool renderOrLog(const juce::File& preset, const juce::File& preview,
                     const juce::File& configuration);

    const Hooks hooks;
    const std::shared_ptr<PresetNameCache> catalogue;
    juce::ThreadPool pool;
};

} // namespace Kivo
