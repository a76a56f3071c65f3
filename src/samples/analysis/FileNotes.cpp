/*
 * Reads the root key and loop of an audio file. The key comes from the metadata if it states a
 * usable one, otherwise from the file's name, whose tokens are tried from left to right. A token
 * is first turned into a note number by its prefix and trailing digits, then accepted only if that
 * number's name spells the whole token.
 */
#include "samples/analysis/FileNotes.h"

#include "samples/sources/AudioHeaders.h"
#include "samples/sources/SourceFiles.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace OSHelpers::Samples {
namespace {

struct NoteName {
    const char* name;
    int semitone;
};

/// The two-letter names come first, so that the longest match wins.
constexpr NoteName noteNames[] = {
    {"c#", 1}, {"db", 1}, {"d#", 3},  {"eb", 3},  {"f#", 6}, {"gb", 6},
    {"g#", 8}, {"ab", 8}, {"a#", 10}, {"bb", 10}, {"c", 0},  {"d", 2},
    {"e", 4},  {"f", 5},  {"g", 7},   {"a", 9},   {"b", 11},
};
constexpr const char* separators = " _-[](){}";
constexpr int middleCOctave = 4;

/// The digits at the end, negative after a minus inside the token; 0 without digits.
int64_t trailingNumber(const juce::String& token) {
    int digitsFrom = token.length();
    while (digitsFrom > 0 && juce::CharacterFunctions::isDigit(token[digitsFrom - 1]))
        --digitsFrom;
    // Twelve digits keep the value, and its product with 12, well inside 64 bits.
    const auto digits = token.substring(digitsFrom).substring(0, 12);
    const int64_t value = digits.getLargeIntValue();
    return digitsFrom > 0 && token[digitsFrom - 1] == '-' ? -value : value;
}

bool isNoteToken(const juce::String& token, int64_t note) {
    // Has to come before the conversions to int, as the number may be far larger than an int.
    if (note < 0 || note > 127)
        return false;
    // Comparing the whole token rejects words that merely begin like a note: "clap2" computes to
    // 36, but 36 is "c2". A bare "c" computes to 12, which is "c0", and fails as well.
    return token == juce::MidiMessage::getMidiNoteName(int(note), true, true, middleCOctave)
                        .toLowerCase() ||
           token == juce::MidiMessage::getMidiNoteName(int(note), false, true, middleCOctave)
                        .toLowerCase();
}

} // namespace

int rootNoteFromName(const juce::String& nameWithoutExtension) {
    juce::StringArray tokens;
    tokens.addTokens(nameWithoutExtension, separators, "");
    for (const auto& token : tokens) {
        const auto lower = token.toLowerCase();
        const auto* match = std::ranges::find_if(
            noteNames, [&](const NoteName& entry) { return lower.startsWith(entry.name); });
        if (match == std::end(noteNames))
            continue;
        // Octave 0 starts at note 12, so "f#2" gives 12 + 6 + 24 = 42.
        const int64_t note = 12 + match->semitone + 12 * trailingNumber(lower);
        if (isNoteToken(lower, note))
            return int(note);
    }
    return -1;
}

int rootNoteFromFile(const juce::File& file) {
    if (const auto reader = Kivo::openAudioFile(file)) {
        const auto unity = reader->metadataValues["MidiUnityNote"];
        // An absent value is an empty string, which would read as 0 and pass for note 0.
        if (unity.isNotEmpty() && unity.getIntValue() >= 0 && unity.getIntValue() <= 127)
            return unity.getIntValue();
    }
    // Also reached when the file cannot be opened, since the name alone may be enough.
    return rootNoteFromName(file.getFileNameWithoutExtension());
}

LoopPoints readLoopMetadata(const juce::File& file) {
    const auto reader = Kivo::openAudioFile(file);
    if (reader == nullptr)
        return {};
    const auto header = readLoopInfo(*reader);
    if (!header || !header->looped)
        return {};
    return {int(header->loopStart), int(header->loopEnd)};
}

} // namespace OSHelpers::Samples
