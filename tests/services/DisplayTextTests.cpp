/*
 * Dial values are turned into the texts shown for them and back again, and the texts of generated
 * menus are compared. The way back can be no more exact than the text, so its tolerance follows
 * the rounding.
 */
#include "services/DisplayTexts.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

TEST(DisplayTexts, DelayTimes) {
    // Unsynced, 0 to 127 covers 1 to 5000 ms evenly: 25 gives 1 + 25 * 4999 / 127 = 985 ms.
    const std::tuple<bool, double, const char*> cases[] = {
        {false, 0, "1 ms"},    {false, 25, "985 ms"}, {false, 26, "1.0 s"},
        {false, 127, "5.0 s"}, {true, 7, "1/32"},     {true, 8, "1/16"},
        {true, 64, "1/4 T"},   {true, 127, "1/1 D"},  {true, 200, ""},
    };
    for (const auto& [synced, value, text] : cases)
        EXPECT_EQ(getTimeText(synced, value), text);

    EXPECT_EQ(getTimeValueFromText("1/16", true), 8);
    EXPECT_TRUE(std::isnan(getTimeValueFromText("1/3", true))) << "no division: the dial stays";
    EXPECT_NEAR(getTimeValueFromText("500ms", false), 12.677, 0.001);
    for (int value = 0; value <= 127; ++value) // a tenth of a second is 2.54 steps
        EXPECT_NEAR(getTimeValueFromText(getTimeText(false, value), false), value,
                    value < 26 ? 0.03 : 1.28);
}

TEST(DisplayTexts, Pan) {
    // 64 is the centre and fractions are cut off, so 64.9 still reads "C".
    for (const auto& [value, text] : {std::pair{64.9, "C"}, {70.0, "+6"}, {60.0, "-4"}}) {
        EXPECT_EQ(getPanText(value), text);
        EXPECT_EQ(getPanValueFromText(text), std::floor(value));
    }
}

TEST(DisplayTexts, GeneratedMenus) {
    EXPECT_EQ(getLayerCategoryMenu("fxgrp2"),
              "fxgrp2|-|claps|crash|drums|fx|hihats|kick|noise|percussion|ride|snaps|snare|^|arp|"
              "bass|bells|brass|chords|flute|guitar|lead|organ|pads|piano|pluck|strings|sub-bass|"
              "synth|vocal");

    auto notes = juce::StringArray::fromTokens(getNoteNameMenuString(2), "|", {});
    // 128 notes in columns of twelve need ten "^" between them; without those, the index is the
    // note number.
    EXPECT_EQ(notes.size(), 128 + 10);
    EXPECT_EQ(notes[12], "^");
    notes.removeString("^");
    EXPECT_EQ(notes[61], "C#2");
    EXPECT_EQ(notes[127], "G7");
}

} // namespace
} // namespace Kivo
