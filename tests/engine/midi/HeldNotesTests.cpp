#include "engine/midi/HeldNotes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>

namespace Kivo::test {
namespace {

/// Messages are written "time:what": "+60" is a note-on, "-60" a note-off, "P" and "p" the pedal
/// going down and up, and "X" all notes off.
std::string play(HeldNotes& notes, bool hold, const std::string& messages) {
    juce::MidiBuffer midi;
    std::istringstream text(messages);
    int time = 0, note = 0;
    for (char colon, what; text >> time >> colon >> what;) {
        using Message = juce::MidiMessage;
        if (what == '+' || what == '-')
            text >> note;
        midi.addEvent(what == '+'   ? Message::noteOn(2, note, uint8_t{90})
                      : what == '-' ? Message::noteOn(2, note, uint8_t{0})
                      : what == 'X' ? Message::allNotesOff(2)
                                    : Message::controllerEvent(2, 64, what == 'P' ? 127 : 0),
                      time);
    }
    midi.addEvent(juce::MidiMessage::midiClock(), 0);

    std::string result;
    for (const auto& message : notes.updateHeldNotes(midi, hold)) {
        EXPECT_EQ(message.channel(), 1);
        result += fmt::format("{}{}:", result.empty() ? "" : " ", message.time);
        if (message.type() == MidiStatus::controlChange)
            result += message.data1 != 64 ? "X" : message.data2 > 0 ? "P" : "p";
        else
            result += fmt::format("{}{}", message.isNoteOn() ? '+' : '-', message.data1);
    }
    return result;
}

struct Block {
    bool hold;
    const char *in, *out;
};

TEST(HeldNotes, PutOffNoteOffsAndNeverLoseOne) {
    const std::pair<const char*, std::vector<Block>> stories[] = {
        {"a key struck twice", {{false, "1:+60 2:+60 3:-60", "1:+60 2:-60 2:+60 3:-60"}}},
        {"the pedal spares a key that is down again",
         {{false, "0:P 1:+60 1:+64 2:-60 2:-64 3:+64", "0:P 1:+60 1:+64 3:+64"},
          {false, "5:p 6:-64", "5:-60 5:p 6:-64"}}},
        {"a new chord replaces the held one",
         {{true, "1:+60 2:-60", "1:+60"},
          {true, "3:P 9:+64 9:+67 10:-64 11:+69 12:-67 12:-69", "0:-60 3:P 9:+64 9:+67 11:+69"},
          {false, "", "0:-64 0:-67 0:-69"}}},
        {"a note that is replaced in its own block",
         {{true, "5:+60 6:-60 9:+64", "5:+60 9:-60 9:+64"}}},
        {"the pedal comes up under Hold",
         {{true, "0:P 1:+60 2:-60 3:p", "0:P 1:+60 3:p"},
          {false, "4:+62 5:-62", "0:-60 4:+62 5:-62"}}},
        {"a second note-off", {{true, "1:+60 2:-60 3:-60", "1:+60"}, {false, "", "0:-60"}}},
        {"all notes off",
         {{true, "1:+60 1:+62 2:-60 3:X 4:+64 5:-64", "1:+60 1:+62 3:X 4:+64"},
          {true, "7:+65", "0:-64 7:+65"}}},
    };
    for (const auto& [story, blocks] : stories) {
        const auto notes = std::make_unique<HeldNotes>();
        for (const auto& [hold, in, out] : blocks)
            EXPECT_EQ(play(*notes, hold, in), out) << story;
    }
}

TEST(HeldNotes, StrikeWhatSoundsAgainWhenAsked) {
    const auto notes = std::make_unique<HeldNotes>();
    play(*notes, true, "1:+60 1:+64 2:-60");
    EXPECT_EQ(notes->countHeldKeys(), 1);
    notes->requestResend();
    EXPECT_EQ(play(*notes, true, ""), "0:+64 0:+60");
    EXPECT_EQ(play(*notes, true, ""), "");
}

} // namespace
} // namespace Kivo::test
