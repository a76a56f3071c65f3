/// The character tags of presets: those of the factory presets that the account server sends, and
/// those that the automatic tagger computed for the user's own. Loaded on any thread but the audio
/// thread and read on the message thread; a mutex guards the tables.
#pragma once

#include "base/Result.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace Kivo {

namespace TagFileNames {
inline constexpr char factory[] = "tags.csv";
inline constexpr char user[] = "user_tags.csv";
} // namespace TagFileNames

/// Preset key (relative path) → score text, as "user_tags.csv" holds them.
using UserTagScores = juce::HashMap<juce::String, juce::String>;

class TagTables {
public:
    /// One characteristic of a sound: its letter, and the score digit above which it applies.
    struct Characteristic {
        char letter;
        unsigned threshold;
    };

    /// dark, bright, energetic, spiky, stereo, noisy: the order of the score digits.
    static constexpr std::array<Characteristic, 6> characteristics{
        {{'d', 6}, {'b', 3}, {'a', 4}, {'s', 5}, {'w', 6}, {'n', 4}}};

    /// The letters of the characteristics whose digits lie above their thresholds. A character that
    /// is not a digit counts as above; a position past the end of the text counts as not.
    static juce::String decodeTagScores(const juce::String& scores);

    /// The category entry, such as "BA Bass", of a two-letter code (exact case); empty if none.
    static juce::String getCategoryEntry(const juce::String& code);

    /// Replace a table with a file's lines; a missing file empties it.
    void loadFactoryTags(const juce::File& file);
    void loadUserTags(const juce::File& file);

    /// The factory letters of the key, else its user letters, else nothing.
    juce::String getPresetTags(const juce::String& presetKey) const;
    /// The same, but nothing when neither table holds the key.
    std::optional<juce::String> findPresetTags(const juce::String& presetKey) const;

    /// Reads the user tags file, lets `edit` change the scores and writes the file back, replacing
    /// it whole. Calls from different threads take turns. The tables follow when the file watcher
    /// reports the change. A failed write is logged and returned.
    static Result<> updateUserTags(const juce::File& file,
                                   const std::function<void(UserTagScores&)>& edit);

private:
    using Table = std::unordered_map<juce::String, juce::String>;

    mutable std::mutex mutex;
    Table factoryTags, userTags;
};

} // namespace Kivo
