#include "library/previews/PreviewClips.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "base/product/Resources.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Kivo {
namespace {

constexpr size_t largestClip = 16 * mebibyte;
constexpr char configurationName[] = "PreviewConfig.json";
constexpr char overridesKey[] = "midi_overrides";
constexpr char defaultClip[] = "C3 - 1 bar.mid";
/// A quarter note lasts half a second: 120 beats per minute.
constexpr double samplesPerQuarter = PreviewFormat::sampleRate / 2.0;

struct CategoryClip {
    const char* code; ///< with its space, as preset names begin
    const char* clip;
};

/// Searched in this order; a name that holds two codes gets the first.
constexpr CategoryClip categoryClips[] = {
    {.code = "sq ", .clip = "C2 - 1 bar.mid"},
    {.code = "dr ", .clip = "NksDR.mid"},
    {.code = "oc ", .clip = "NksOC.mid"},
};

void logError(const juce::String& text) {
    Logging::log(text, LogLevel::error);
}

/// The clip name that the configuration gives for the match text, none when no pattern matches,
/// or an error when the configuration is not as it should be.
Result<std::optional<juce::String>> overriddenClipName(const juce::File& configuration,
                                                       const juce::String& matchText) {
    std::string text;
    if (configuration.existsAsFile()) {
        auto bytes = readFile(configuration, largestClip);
        if (!bytes)
            return Error{bytes.error()};
        text = std::string(asText(*bytes));
    } else if (const auto* builtIn = findResource(configurationName)) {
        text = std::string(builtIn->text());
    }

    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains(overridesKey) ||
        !json[overridesKey].is_object())
        return Error{"not a preview configuration"};
    // nlohmann keeps the keys of an object in ascending order.
    for (const auto& [pattern, clip] : json[overridesKey].items()) {
        if (!clip.is_string())
            return Error{"a clip is not named by a text"};
        if (matchText.matchesWildcard(juce::String::fromUTF8(pattern.c_str()), true))
            return std::optional(juce::String::fromUTF8(clip.get<std::string>().c_str()));
    }
    return std::optional<juce::String>();
}

} // namespace

juce::String categoryClipName(const juce::String& displayName) {
    const auto lowerName = displayName.toLowerCase();
    for (const auto& [code, clip] : categoryClips)
        if (lowerName.contains(code))
            return clip;
    return defaultClip;
}

Bytes choosePreviewClip(const juce::File& preset, const PresetIdentity& identity,
                        const juce::File& configuration) {
    const auto beside = preset.withFileExtension(".mid");
    if (beside.getSize() > 0)
        if (auto bytes = readFile(beside, largestClip))
            return std::move(*bytes);

    const auto override =
        overriddenClipName(configuration, identity.bank + "\\" + identity.displayName);
    if (!override) {
        logError("Error parsing: " +
                 (configuration.existsAsFile() ? configuration.getFileName() : configurationName));
        return {};
    }
    const auto name = override->value_or(categoryClipName(identity.displayName));
    // A name with a folder part matches no file name.
    const auto* clip = findResource(name.toStdString());
    if (clip == nullptr) {
        logError("MIDI file not found: " + name);
        return {};
    }
    const auto bytes = clip->bytes();
    return Bytes(bytes.begin(), bytes.end());
}

juce::MidiBuffer previewEvents(ByteSpan clip) {
    juce::MidiBuffer events;
    juce::MemoryInputStream stream(clip.data(), clip.size(), false);
    juce::MidiFile file;
    // Notes left hanging get a matching note-off.
    if (clip.empty() || !file.readFrom(stream, true))
        return events;
    const int ticksPerQuarter = file.getTimeFormat();
    if (ticksPerQuarter <= 0) // SMPTE frames, or no time at all
        return events;

    for (int track = 0; track < file.getNumTracks(); ++track) {
        for (const auto* event : *file.getTrack(track)) {
            const auto& message = event->message;
            if (!message.isNoteOnOrOff())
                continue;
            const double position = message.getTimeStamp() * samplesPerQuarter / ticksPerQuarter;
            if (position >= 0.0 && position < PreviewFormat::length)
                events.addEvent(message, static_cast<int>(position));
        }
    }
    return events;
}

} // namespace Kivo
