/*
 * Checks the labels of oscillator slots, the waveform menu and the FM diagrams. A label is built
 * from the slot's number, counted from 1, and a word that depends on the oscillator type and the
 * stored source path. The menu and diagram tests check properties that hold across the whole table
 * instead of repeating its contents.
 */
#include "model/tables/DisplayNames.h"
#include "model/tables/FmDiagrams.h"
#include "model/tables/OscillatorNames.h"

#include <gtest/gtest.h>

namespace OSHelpers::OSC {
namespace {

using Kivo::OscillatorType;

juce::String label(int number, const char* word) {
    return makeOscillatorName(number, juce::String::fromUTF8(word));
}

TEST(OscillatorNames, AreTheNumberABulletInHairSpacesAndTheWord) {
    const auto name = makeOscillatorName(12, "Bass");
    EXPECT_EQ(name, juce::String::fromUTF8("12\u200A\u2022\u200A") + "Bass");
    // Without a word the number and the separator remain.
    EXPECT_TRUE(makeOscillatorName(3, {}).endsWith(juce::String::fromUTF8("\u200A\u2022\u200A")));
}

struct DisplayCase {
    OscillatorType type;
    const char* source;
    const char* shown; ///< after the number and the bullet; null for an empty label
};

TEST(OscillatorNames, ShowWhatTheSlotPlays) {
    // Virtual analog sources must match a known waveform id exactly, including case, or the label
    // is empty. Sources with a folder and a name show the name; if either part is missing, the
    // type's abbreviation takes its place. A wavetable shows what follows its last &, and FM
    // ignores the source.
    const DisplayCase cases[]{
        {OscillatorType::virtualAnalog, "OSC/BASIC_SAW", "Saw"},
        {OscillatorType::virtualAnalog, "OSC/MORPH_SAWSQR", "Saw -> Square"},
        {OscillatorType::virtualAnalog, "OSC/basic_saw", nullptr},
        {OscillatorType::virtualAnalog, "OSC/HYPER_SAW", nullptr},
        {OscillatorType::sample, "Strings/Violin A", "Violin A"},
        {OscillatorType::sample, "Strings/", "SMP"},
        {OscillatorType::retro, "Strings", "RET"},
        {OscillatorType::timeStretch, "/Loop", "TS"},
        {OscillatorType::wavetable, "Tables/&Glass", "Glass"},
        {OscillatorType::wavetable, "Tables/&Glass&Metal", "Metal"},
        {OscillatorType::fm, "Strings/Violin A", "FM"},
        {OscillatorType::fm, "", "FM"},
        {OscillatorType{8}, "OSC/BASIC_SAW", nullptr},
    };
    auto image = std::make_unique<OS_PRESET>();
    for (const auto& [type, source, shown] : cases) {
        // The same slot serves every case, so type and source are both set again each time. Index
        // 4 is shown as number 5.
        image->oscillators[4].type = type;
        image->oscillatorNames[4].path.assign(source);
        EXPECT_EQ(getDisplayName(*image, 4), shown ? label(5, shown) : juce::String())
            << source << " as type " << int(type);
    }
}

TEST(OscillatorNames, NameTheTypeByItsAbbreviation) {
    auto image = std::make_unique<OS_PRESET>();
    const std::pair<OscillatorType, const char*> types[]{{OscillatorType::virtualAnalog, "OSC"},
                                                         {OscillatorType::timeStretch, "TS"},
                                                         {OscillatorType::grain, "GRN"},
                                                         {OscillatorType{200}, ""}};
    // Unlike getDisplayName, this keeps the number and bullet for an unknown type: type 200 in the
    // last slot gives 64 with an empty word.
    for (const auto& [type, word] : types) {
        image->oscillators[63].type = type;
        EXPECT_EQ(getOscillatorName(*image, 63), label(64, word));
    }
    EXPECT_STREQ(getTypeWords(3).iconKey, "wavetable");
    EXPECT_STREQ(getTypeWords(8).iconKey, "");
}

TEST(OscillatorNames, TheWaveformMenuListsEveryWaveformOnceInItsOwnOrder) {
    std::vector<std::string> items;
    for (const auto& section : getWaveformMenu())
        items.insert(items.end(), section.items.begin(), section.items.end());
    // Equal sizes, together with each waveform being found exactly once, prove that the menu has
    // no missing, repeated or unknown entry.
    ASSERT_EQ(items.size(), getWaveforms().size());
    for (const auto& waveform : getWaveforms())
        EXPECT_EQ(std::ranges::count(items, std::string(waveform.displayName)), 1) << waveform.id;
    // Pins one pair of the menu's order, which the counts above cannot see.
    EXPECT_LT(std::ranges::find(items, "Saw -> Square"),
              std::ranges::find(items, "Triangle -> Saw"));
}

TEST(FmDiagrams, HaveFourBoxesThatModulateOnlyBoxesAfterThemselves) {
    for (int algorithm = 0; algorithm < Kivo::FMPreset::numAlgorithms; ++algorithm) {
        // Letters run against the box order: the index is 3 minus the letter's distance from A.
        // The first box of algorithm 3 modulates B and C, which are boxes 2 and 1, both greater
        // than 0. Since targets only lie further on, no chain of boxes can lead back to its start.
        const auto diagram = getFmAlgorithmDiagram(algorithm);
        ASSERT_EQ(diagram.size(), 4u);
        // A box names the one it modulates by letter: A is the fourth, C the second.
        for (size_t box = 0; box < diagram.size(); ++box)
            for (const char target : diagram[box].modulates())
                EXPECT_GT(size_t(3 - (target - 'A')), box) << "algorithm " << algorithm;
        EXPECT_TRUE(diagram.back().modulates().empty()) << "the last box goes to the output";
    }
    EXPECT_EQ(getFmAlgorithmDiagram(3).front().modulates(), "BC");
    // A number outside the algorithms gives an empty diagram, so a caller has to expect one
    // without boxes.
    EXPECT_TRUE(getFmAlgorithmDiagram(11).empty());
    EXPECT_TRUE(getFmAlgorithmDiagram(-1).empty());
}

} // namespace
} // namespace OSHelpers::OSC
