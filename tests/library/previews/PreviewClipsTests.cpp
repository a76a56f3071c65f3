/*
 * Checks which MIDI clip a preset gets and how the clip's notes become sample positions.
 * choosePreviewClip is tried with each source: a file beside the preset, the patterns of a
 * configuration, and the category code in the name with its default. previewEvents turns clip
 * bytes into a buffer, which eventsOf reduces to positions and on/off flags for comparison. The
 * clips come from builtIn or from midiFile, which writes small files with chosen timings.
 */
#include "library/previews/PreviewClips.h"

#include "base/product/Resources.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Kivo {
namespace {

using testing::ElementsAre;

Bytes builtIn(const char* name) {
    // EXPECT doesn't leave the function, so a missing resource fails the test and then gives empty
    // bytes instead of being dereferenced.
    const auto* resource = findResource(name);
    EXPECT_NE(resource, nullptr) << name;
    return resource == nullptr ? Bytes()
                               : Bytes(resource->bytes().begin(), resource->bytes().end());
}

/// A format-0 file with one note: division, delta ticks before its note-on, and its length.
Bytes midiFile(uint16_t division, uint32_t startTicks, uint32_t lengthTicks) {
    // Writes a MIDI variable-length number: seven bits a byte, highest first, with the top bit set
    // on all but the last byte. 480 = 3 * 128 + 96 becomes 0x83 0x60.
    const auto variable = [](uint32_t value) {
        std::vector<uint8_t> data{static_cast<uint8_t>(value & 0x7F)};
        for (value >>= 7; value != 0; value >>= 7)
            data.insert(data.begin(), static_cast<uint8_t>((value & 0x7F) | 0x80));
        return data;
    };
    std::vector<uint8_t> track = variable(startTicks);
    track.insert(track.end(), {0x90, 60, 100});
    const auto length = variable(lengthTicks);
    track.insert(track.end(), length.begin(), length.end());
    track.insert(track.end(), {0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});

    Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
    file.push_back(static_cast<uint8_t>(division >> 8));
    file.push_back(static_cast<uint8_t>(division & 0xFF));
    // One byte is enough for the length: with tick counts of up to four bytes each, the track has
    // at most 4 + 3 + 4 + 7 = 18 bytes.
    file.insert(file.end(), {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<uint8_t>(track.size())});
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

struct Event {
    int position;
    bool on;

    bool operator==(const Event&) const = default;
};

// Anything but a note-on counts as off, so an extra event of another kind would also break a
// comparison.
std::vector<Event> eventsOf(const juce::MidiBuffer& buffer) {
    std::vector<Event> events;
    for (const auto metadata : buffer)
        events.push_back({metadata.samplePosition, metadata.getMessage().isNoteOn()});
    return events;
}

TEST(PreviewClips, choosesByCategoryCodeInTheNameWithTheDefaultLast) {
    struct Case {
        const char* name;
        const char* clip;
    };
    // The second name contains DR as well, yet gets the C2 clip, so finding DR doesn't settle the
    // choice.
    for (const auto& [name, clip] :
         {Case{"Heavy DR Kit", "NksDR.mid"}, Case{"SQ Arp DR Kit", "C2 - 1 bar.mid"},
          Case{"OC Strings", "NksOC.mid"}, Case{"Warm Pad", "C3 - 1 bar.mid"}}) {
        EXPECT_EQ(categoryClipName(name), clip) << name;
        // With no file beside the preset and no configuration, only the name decides.
        EXPECT_EQ(choosePreviewClip(juce::File("/nowhere/x.fxp"), {"Bank", name}, {}),
                  builtIn(clip))
            << name;
    }
}

TEST(PreviewClips, takesAFileBesideThePresetFirstThenTheConfiguration) {
    test::TempFolder folder;
    const auto preset = folder.file("BA Deep.fxp");
    const auto configuration = folder.file("config.json");
    // In JSON a double backslash is a single one, so the patterns cover bank and name joined by a
    // backslash, here Some Bank\BA Deep.
    configuration.replaceWithText(R"({"midi_overrides": {
        "Other\\*": "C2 - 1 bar.mid", "Some Bank\\BA *": "NksDR.mid", "Some Bank\\Z*": "NksOC.mid",
        "Some Bank\\Zap": "NksCEF3.mid"}})");
    const PresetIdentity identity{"Some Bank", "BA Deep"};
    EXPECT_EQ(choosePreviewClip(preset, identity, configuration), builtIn("NksDR.mid"));
    EXPECT_EQ(choosePreviewClip(preset, {"some bank", "ba deep"}, configuration),
              builtIn("NksDR.mid"));
    // The patterns are tried in the order of their texts.
    EXPECT_EQ(choosePreviewClip(preset, {"Some Bank", "Zap"}, configuration), builtIn("NksOC.mid"));
    EXPECT_EQ(choosePreviewClip(preset, {"New Bank", "BA Deep"}, configuration),
              builtIn("C3 - 1 bar.mid"));
    EXPECT_EQ(choosePreviewClip(preset, identity, {}), builtIn("C3 - 1 bar.mid"));

    const auto own = midiFile(480, 0, 480);
    // The configuration still matches this preset, so the result shows that the file beside it
    // comes first.
    preset.withFileExtension(".mid").replaceWithData(own.data(), own.size());
    EXPECT_EQ(choosePreviewClip(preset, identity, configuration), own);
}

TEST(PreviewClips, logsAndGivesNothingForAClipOrConfigurationThatDoesNotRead) {
    test::TempFolder folder;
    struct Case {
        const char* configuration;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"midi_overrides": {"*": "x/y/Clip.mid"}})", "MIDI file not found: x/y/Clip.mid"},
        {R"({"midi_overrides": {"*": "Missing.mid"}})", "MIDI file not found: Missing.mid"},
        {R"({"midi_overrides": [1, 2]})", "Error parsing: config.json"},
        {R"({"midi_overrides": {"*": 3}})", "Error parsing: config.json"},
        {R"({"other": {}})", "Error parsing: config.json"},
        {"{ not json", "Error parsing: config.json"},
    };
    for (const auto& [text, logged] : cases) {
        const auto configuration = folder.file("config.json");
        configuration.replaceWithText(text);
        const test::LogCapture log;
        // A configuration that is given but doesn't read yields no clip at all, whereas an empty
        // File falls through to the choice by name.
        EXPECT_TRUE(choosePreviewClip(folder.file("A.fxp"), {"B", "A"}, configuration).empty());
        EXPECT_THAT(log.errors(), ElementsAre(logged)) << text;
    }
}

TEST(PreviewClips, placesNotesAtOneHundredAndTwentyBeatsPerMinute) {
    EXPECT_THAT(eventsOf(previewEvents(builtIn("C3 - 1 bar.mid"))),
                ElementsAre(Event{0, true}, Event{88200, false}));
    // At 120 beats a minute a quarter lasts 0.5 s, or 22050 samples. With 96 ticks a quarter, 48
    // ticks come to 11025 samples, and 96 more end the note at 33075.
    EXPECT_THAT(eventsOf(previewEvents(midiFile(96, 48, 96))),
                ElementsAre(Event{11025, true}, Event{33075, false}));
    for (const char* clip : {"C2 - 1 bar.mid", "NksCDEF1.mid", "NksCEF3.mid", "NksDL_ThatHiHat.mid",
                             "NksDR.mid", "NksDR_GM.mid", "NksOC.mid"})
        EXPECT_FALSE(previewEvents(builtIn(clip)).isEmpty()) << clip;
}

TEST(PreviewClips, givesNoEventsForTimingsThatCannotBePlaced) {
    struct Case {
        const char* what;
        Bytes clip;
        std::vector<Event> expected;
    };
    // Zero ticks would mean dividing by zero, and the set top bit of 0xE728 marks ticks counted in
    // frames. At 480 ticks a quarter, 0x0FFFFFFF ticks are about 12 billion samples, more than a
    // 32-bit int holds. The fourth case keeps its note-on and loses only the note's end.
    const Case cases[] = {
        {"no ticks per quarter", midiFile(0, 0, 480), {}},
        {"frames per second", midiFile(0xE728, 0, 480), {}},
        {"beyond the preview", midiFile(480, 0x0FFFFFFF, 480), {}},
        {"ending beyond it", midiFile(480, 0, 0x0FFFFFFF), {{0, true}}},
        {"not a file", Bytes{'M', 'T', 'h', 'd', 1, 2}, {}},
        {"nothing", Bytes{}, {}},
    };
    for (const auto& [what, clip, expected] : cases)
        EXPECT_EQ(eventsOf(previewEvents(clip)), expected) << what;
}

} // namespace
} // namespace Kivo
