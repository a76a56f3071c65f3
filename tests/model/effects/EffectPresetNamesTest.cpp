/*
 * Checks how effect preset files are matched to a unit and how their names are turned into display
 * names and back. An extension identifies the kind of unit, and inserts, which share one
 * extension, also need the prefix of the insert type.
 */
#include "model/effects/EffectPresetNames.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

TEST(EffectPresetNames, EachUnitListsOnlyItsOwnFiles) {
    struct Case {
        FXId unit;
        InsertType type;
        const char* file;
        bool listed;
    };
    // For inserts the prefix decides, so "FL Wide.lfx" is refused for a chorus. Other units go by
    // extension alone, and their chorus entry is only filler. Extensions match whole and without
    // regard to case: "LFX" passes, but "bucket_delay" is not a "delay". The number 99 names no
    // unit and so lists nothing.
    const Case cases[] = {
        {FXId::insert1, InsertType::chorus, "CH Wide.lfx", true},
        {FXId::insert3, InsertType::chorus, "FL Wide.lfx", false},
        {FXId::insert2, InsertType::flanger, "FL Wide.LFX", true},
        {FXId::insert1, InsertType::chorus, "XFX Something.lfx", false},
        {FXId::insert1, InsertType::chorus, "CH Wide.insert", false},
        {FXId::eq2, InsertType::chorus, "Warm.eq", true},
        {FXId::eq1, InsertType::chorus, "Warm.lfx", false},
        {FXId::delay, InsertType::chorus, "Tape.delay", true},
        {FXId::delay, InsertType::chorus, "Tape.bucket_delay", false},
        {FXId::bucketDelay, InsertType::chorus, "Tape.bucket_delay", true},
        {FXId::filter, InsertType::chorus, "Ah.vowel_filter", false},
        {FXId::vowelFilter, InsertType::chorus, "Ah.vowel_filter", true},
        {FXId::reverb, InsertType::chorus, "Hall", false},
        {FXId(99), InsertType::chorus, "Hall.reverb", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            OSHelpers::FX::isPresetOf(c.unit, c.type, juce::File("/presets").getChildFile(c.file)),
            c.listed)
            << c.file;
}

TEST(EffectPresetNames, SavesAndShowsNamesOfTheirKind) {
    EXPECT_EQ(OSHelpers::FX::getPresetExtension(FXId::insert4), "lfx");
    EXPECT_EQ(OSHelpers::FX::getPresetExtension(FXId::eq3), "eq");
    EXPECT_EQ(OSHelpers::FX::getPresetExtension(FXId::bucketDelay), "bucket_delay");
    EXPECT_EQ(OSHelpers::FX::getPresetPrefix(FXId::insert1, InsertType::chorus), "CH ");
    EXPECT_EQ(OSHelpers::FX::getPresetPrefix(FXId::delay, InsertType::chorus), "");

    using OSHelpers::FX::toPresetDisplayName;
    // Both the prefix and the 0 in front of "Default" are removed for display. A delay has an
    // empty prefix, so "CH Wide" stays as it is there.
    EXPECT_EQ(toPresetDisplayName(FXId::insert1, InsertType::chorus, "CH 0Default"), "Default");
    EXPECT_EQ(toPresetDisplayName(FXId::insert1, InsertType::chorus, "CH Wide"), "Wide");
    EXPECT_EQ(toPresetDisplayName(FXId::delay, InsertType::chorus, "0Default"), "Default");
    EXPECT_EQ(toPresetDisplayName(FXId::delay, InsertType::chorus, "CH Wide"), "CH Wide");
    // The way back restores the prefix that the display name lost, here the one of the phaser.
    EXPECT_EQ(OSHelpers::FX::fromPresetDisplayName(FXId::insert1, InsertType::phaser, "Slow"),
              "PH Slow");
}

} // namespace
} // namespace Kivo::test
