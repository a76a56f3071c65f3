/*
 * Checks how the text of a scale file becomes a pitch in semitones for each MIDI note. tune()
 * splits the decoded text into lines and puts the root on note 60; it gives either a failure or a
 * list of pitches, which is empty if the text holds no steps.
 */
#include "base/product/Resources.h"
#include "base/text/Text.h"
#include "engine/midi/ScaleTuning.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

auto tune(std::string_view scale) {
    return pitchesFromScale(juce::StringArray::fromLines(decodeText(scale)), 60);
}

TEST(ScaleTuning, RepeatsTheScaleUpAndDownFromTheRoot) {
    // With the fifths, note 63 lies one period of two steps and one more step up: 60 + 12 + 7 =
    // 79. Note 57 is two periods down and one step up: 60 - 24 + 7 = 43.
    const struct {
        const char* scale;
        int note;
        float pitch;
    } cases[] = {
        {"! comment\nfifths\n2\n!\n 700.0\n 2/1\n\n", 60, 60.0f},
        {"fifths\n2\n700.0\n2/1", 63, 79.0f},
        {"fifths\n2\n700.0\n2/1", 57, 43.0f},
        {"tritave\n1\n3", 61, 79.01955f},
        {"! no description\n\n2\n3/2 the 5th. degree\n2/1", 61, 67.01955f},
        {"stretched\r\n1\r\n1210.\tcents\r\n", 0, 60 - 60 * 12.1f},
    };
    for (const auto& [scale, note, pitch] : cases)
        EXPECT_NEAR((*tune(scale))[note], pitch, 1e-4) << scale;

    for (const char* equal : {"", "name", "name\n0\n"})
        EXPECT_TRUE(tune(equal)->empty());
    for (const char* pitch : {"0/1", "3/0", "-3/2", "-3/-2", "fifth", "1.0e300", "1.0e999"})
        EXPECT_FALSE(tune(std::string("name\n1\n") + pitch)) << pitch;
}

TEST(ScaleTuning, EveryBuiltInScaleRisesToAnOctaveInAsManyStepsAsItDeclares) {
    const auto scales = getResourcesWithExtension(".scl");
    EXPECT_EQ(scales.size(), 28u);
    for (const auto& scale : scales) {
        SCOPED_TRACE(scale.fileName);
        const auto pitches = *tune(scale.text());
        const int steps = juce::StringArray::fromLines(decodeText(scale.text()))[3].getIntValue();
        EXPECT_EQ(std::ranges::adjacent_find(pitches, std::greater_equal()), pitches.end());
        EXPECT_NEAR(pitches[60 + steps], 72.0f, 0.55f);
    }
}

} // namespace
} // namespace Kivo::test
