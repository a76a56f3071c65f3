// The arpeggiator thumbnail: which notes it draws where, which are lit under the play position,
// the range of a sequence, and damaged counts and lengths.

#include "ui/graphics/Colours.h"
#include "ui/widgets/patterns/GUI_ArpOverview.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kivo::test {
namespace {

struct ArpThumbnail : testing::Test {
    ArpThumbnail() {
        arp.enabled = 1;
        arp.length = 4;
        // Four steps over 120 pixels make a step 30 pixels wide; the positions and widths expected
        // below rest on that.
        thumbnail.setBounds(0, 0, 120, 45);
        thumbnail.setColour(Colour::secondary, juce::Colours::black);
        thumbnail.setColour(Colour::text, juce::Colours::white);
        thumbnail.setColour(Colour::green, juce::Colours::lime);
    }
    juce::Image picture() {
        return thumbnail.createComponentSnapshot(thumbnail.getLocalBounds(), false, 1.0f);
    }

    // The thumbnail gets plain pointers to these presets, so it is declared after them and
    // destroyed before them. It reads them afresh: a change made after setPattern() shows in the
    // next getBars() or picture().
    ARP_PRESET arp;
    std::unique_ptr<ARP_PATTERN_PRESET> pattern = std::make_unique<ARP_PATTERN_PRESET>();
    std::unique_ptr<SEQUENCE_PRESET> sequence = std::make_unique<SEQUENCE_PRESET>();
    GUI_ArpOverview thumbnail{"arp"};
};

TEST_F(ArpThumbnail, DrawsEachStepWhereItsNoteLiesAndLightsTheOneThatPlays) {
    // A length of 32 fills one step and a bar stops a pixel short: 32 gives 30 - 1 = 29 pixels, 16
    // gives 15 - 1 = 14. Step 2 stays as constructed, which is a rest.
    pattern->steps[0] = {.length = 32, .octave = 0, .semitone = -36};
    pattern->steps[1] = {.length = 16, .octave = 3, .semitone = 8};
    pattern->steps[3] = {.length = 64, .octave = 1, .semitone = 0};
    thumbnail.setPattern(&arp, pattern.get(), sequence.get(), 0);
    thumbnail.setPlayPosition(1.0f);
    const auto bars = thumbnail.getBars();
    ASSERT_EQ(bars.size(), 3u) << "the rest draws nothing";
    EXPECT_EQ(bars[0].area, juce::Rectangle<float>(0, 40, 29, 1)) << "the lowest note";
    EXPECT_EQ(bars[1].area.getY(), 4.0f) << "the highest note";
    EXPECT_EQ(bars[1].area.getWidth(), 14.0f);
    EXPECT_FALSE(bars[0].current) << "a note that ends at the play position is over";
    EXPECT_TRUE(bars[1].current) << "a note that starts there plays";
    EXPECT_FALSE(bars[2].current);

    // A step of the smallest length still shows; the pattern wins over the sequence.
    pattern->steps[2] = {.length = 1, .octave = 0, .semitone = 0};
    // A length of 1 would come to 30 / 32 - 1, less than nothing, so the minimum width of 2.5
    // applies. Step 2 is a bar now and takes the third place.
    EXPECT_EQ(thumbnail.getBars()[2].area.getWidth(), 2.5f);
}

TEST_F(ArpThumbnail, SpansASequenceOverAtLeastAnOctaveAndFindsItsNotesByTheirStarts) {
    sequence->count = 3;
    // A delta counts from the start of the note before, so the starts are 0, 64 and 64. The last
    // two notes begin together at step 64 / 32 = 2, which is pixel 60.
    sequence->notes[0] = {.delta = 0, .length = 32, .pitch = 60};
    sequence->notes[1] = {.delta = 64, .length = 32, .pitch = 64};
    sequence->notes[2] = {.delta = 0, .length = 16, .pitch = 62};
    thumbnail.setPattern(&arp, nullptr, sequence.get(), 0);
    // The pitches 60 to 64 span four semitones; widened to twelve around their middle, 62, they
    // give 56 to 68.
    EXPECT_EQ(thumbnail.getLowNote(), 56);
    EXPECT_EQ(thumbnail.getHighNote(), 68);
    thumbnail.setPlayPosition(2.0f);
    const auto bars = thumbnail.getBars();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[1].area.getX(), 60.0f) << "starts add up";
    EXPECT_EQ(bars[2].area.getX(), 60.0f);
    EXPECT_FALSE(bars[0].current);
    EXPECT_TRUE(bars[1].current && bars[2].current);
}

TEST_F(ArpThumbnail, DrawsNothingWhileOffOnlyTheBackgroundWithoutStepsAndSurvivesDamage) {
    arp.enabled = 0;
    thumbnail.setPattern(&arp, pattern.get(), nullptr, 0);
    EXPECT_EQ(picture().getPixelAt(60, 22).getAlpha(), 0) << "off: not even the background";
    arp.enabled = 1;
    arp.length = 0;
    EXPECT_EQ(picture().getPixelAt(60, 22), juce::Colours::black) << "no steps: the background";
    EXPECT_TRUE(thumbnail.getBars().empty());

    // Counts, lengths and notes far outside what a pattern may hold.
    arp.length = 30000;
    sequence->count = 30000;
    // With one pitch throughout, the lowest and the highest note coincide, and a height scaled by
    // their bare distance would divide by zero. That is why the positions are checked for being
    // finite.
    for (auto& note : sequence->notes)
        note = {.delta = 65535, .length = 65535, .pitch = 7};
    thumbnail.setPattern(&arp, nullptr, sequence.get(), 0);
    EXPECT_EQ(thumbnail.getLength(), 256);
    const auto bars = thumbnail.getBars();
    EXPECT_EQ(bars.size(), 1024u);
    for (const auto& bar : bars)
        EXPECT_TRUE(std::isfinite(bar.area.getY()) && std::isfinite(bar.area.getX()));
    thumbnail.setPlayPosition(3.0f);
    picture();
}

} // namespace
} // namespace Kivo::test
