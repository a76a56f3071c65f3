/*
 * Checks the texts that describe one zone of a sample set: root, key range, length and loop, or an
 * error in their place. The zones are built from plain zone infos, and the note names come from a
 * function passed in, so no audio is loaded.
 */
#include "ui/parts/oscillators/browser/GUI_SampleInfoPanel.h"

#include <gtest/gtest.h>

namespace OSHelpers::Samples {
namespace {

// The last argument makes note 60 "C3", which is what the expected texts count on.
juce::String noteName(int note) {
    return juce::MidiMessage::getMidiNoteName(note, true, true, 3);
}

std::vector<Kivo::Zone> zonesOf(std::vector<Kivo::ZoneInfo> infos) {
    std::vector<Kivo::Zone> zones;
    for (auto info : infos) {
        // A case that gives no length still gets a zone of one frame.
        info.length = std::max(info.length, 1);
        zones.emplace_back(info);
    }
    return zones;
}

TEST(SampleInfo, DurationTexts) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Below two seconds the text is in whole milliseconds, cut and not rounded (1.9999 gives
    // 1999). From 2.0 on it is in seconds, rounded to a tenth (61.26 gives 61.3).
    for (const auto& c : {Case{0.0, "0 secs"}, Case{1.0, "1000 ms"}, Case{1.9999, "1999 ms"},
                          Case{2.0, "2.0 s"}, Case{61.26, "61.3 s"}})
        EXPECT_EQ(getDurationText(c.seconds), c.text) << c.seconds;
}

TEST(SampleInfo, FourColumnsOfTheShownSample) {
    const auto zones = zonesOf({{.length = 44100, .rootKey = 60, .keyLow = 60, .keyHigh = 60},
                                {.sampleRate = 22050,
                                 .length = 88200,
                                 .looped = true,
                                 .loopStart = 100,
                                 .loopEnd = 22150,
                                 .rootKey = 64,
                                 .keyLow = 61,
                                 .keyHigh = 70}});
    const auto first = describeSample(zones, 0, noteName);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->error.isEmpty());
    EXPECT_EQ(first->columns[0], "Root: C3");
    EXPECT_EQ(first->columns[1], "Keys: C3");
    EXPECT_EQ(first->columns[2], "Len: 1000 ms");
    EXPECT_EQ(first->columns[3], "Loop: n/a");

    // Both times use the zone's own rate: 88200 / 22050 is 4 s, and the loop of 22150 - 100 =
    // 22050 frames is 1 s.
    const auto second = describeSample(zones, 1, noteName);
    EXPECT_EQ(second->columns[1], juce::String::fromUTF8("Keys: C#3 \u2022 A#3"));
    EXPECT_EQ(second->columns[2], "Len: 4.0 s");
    EXPECT_EQ(second->columns[3], "Loop: 1000 ms");

    // Index 2 is just past the two zones. An index outside gives no description at all, not an
    // empty one.
    for (const int outside : {-1, 2, 128})
        EXPECT_FALSE(describeSample(zones, outside, noteName));
}

TEST(SampleInfo, SharedRootKeysShowOnlyTheError) {
    const auto zones = zonesOf({{.rootKey = 60}, {.rootKey = 60}, {.rootKey = 64}});
    // Zone 2 has a root of its own, yet it shows the error, because the roots of the whole set are
    // compared. The shared root is named once.
    const auto texts = describeSample(zones, 2, noteName);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->error, "ERROR: duplicate root notes: C3 ");
}

} // namespace
} // namespace OSHelpers::Samples
