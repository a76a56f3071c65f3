/*
 * Checks the sources of modulation and what is read from the routes that use them. Names and menu
 * items are turned into stored numbers and back, with one set of names for the whole preset and
 * others for layers and effect groups. The route queries search the rows of a preset and add up
 * live values from the modulation table, and the last test covers the short captions of
 * parameters.
 */
#include "modulation/RouteQueries.h"
#include "modulation/ShortLabels.h"
#include "modulation/SourceMenu.h"
#include "modulation/Sources.h"

#include <gmock/gmock.h>

#include <memory>

namespace Kivo {
namespace {

// Macros count from 24 and followers from 28, so f10 is 28 + 9 = 37. The text behind a colon is
// only a label and does not count. There is no f17: by the same sum it would be 44, the number of
// fm:main, so it gives 0 like other unknown names. Case matters here: LFO3 is found, lfo1 is not.
TEST(Sources, NamesAndMenuItemsGiveTheirNumbers) {
    const std::pair<const char*, int> cases[] = {
        {"aftertouch", 3}, {"LFO3", 47},   {"fm:main", 44},  {"au8", 21},     {"cc16", 6},
        {"m3", 26},        {"m3:Cut", 26}, {"macro1", 24},   {"f1", 28},      {"f16", 43},
        {"f10:Bass", 37},  {"f1:0", 28},   {"follow05", 32}, {"f17", 0},      {"lfo1", 0},
        {"-", -1},         {"^", 0},       {"", 0},          {"mod wheel", 1}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(getModSourceNumber(name), number) << name;

    // Covers the range of a signed byte. Names exist from -1, the divider, to 48, apart from the
    // four gaps.
    for (int number = -128; number < 128; ++number) {
        const bool isGap = number == 2 || number == 4 || number == 45 || number == 46;
        EXPECT_EQ(globalModSourceName(number).has_value(), number >= -1 && number <= 48 && !isGap);
    }
    EXPECT_EQ(globalModSourceName(-1), "-");
}

// A missing local name gives -1 and not 0, because 0 is a real source in both places: vel in a
// layer and lfo1 in a group. The same name has different numbers in the two, such as 10 and 0 for
// lfo1.
TEST(Sources, LocalNamesIgnoreCase) {
    const std::tuple<const char*, int, int> cases[] = {
        {"VEL", 0, -1},    {"Env3", 6, -1},  {"step2", 9, -1}, {"lfo1", 10, 0}, {"LFO2", 11, 1},
        {"func5", 16, -1}, {"env5", -1, -1}, {"LFO3", -1, -1}, {"", -1, -1}};
    for (const auto& [name, inLayer, inGroup] : cases) {
        EXPECT_EQ(findLayerModSource(name), inLayer) << name;
        EXPECT_EQ(findModSource(name), inGroup) << name;
    }
}

TEST(Sources, MenuItemsStayInPlaceWhateverTheNames) {
    const auto preset = std::make_unique<OS_PRESET>();
    // The name holds a bar and the names of two other sources. The bar must not split the item,
    // and the item must still lead to macro 1. An empty name leaves the bare "m3", and a follower
    // takes its label from the effect group of the same index.
    preset->macros[0].name.assign("macro2|follow01");
    preset->macros[2].name.clear();
    preset->fxGroups[3].properties.name.assign("Bass");

    const auto menu = buildModSourceMenu(*preset);
    EXPECT_THAT(
        menu.toStdString(),
        AllOf(testing::StartsWith("--- | - | mod wheel | aftertouch | pitch bend | - | "
                                  "m1:macro2/follow01 | m2:Macro 2 | m3 | m4:Macro 4 | - | "
                                  "LFO1 | LFO2 | LFO3 | LFO4 | ^ | f1 | f2 | f3 | f4:Bass"),
              testing::EndsWith("cc23 | - | au1 | au2 | au3 | au4 | au5 | au6 | au7 | au8")));

    const auto items = juce::StringArray::fromTokens(menu, "|", "");
    ASSERT_EQ(items.size(), 52);
    // The position advances for the dividers too, which keeps the source table and the menu's
    // pieces in step.
    for (int position = 0; const auto& [number, name] : modSourceItems()) {
        const auto& item = items[position++];
        if (number >= 0) {
            // The pieces keep the blanks around them, and the single item has to match them
            // exactly; they are trimmed only for the number lookup.
            EXPECT_EQ(getModSourceMenuItem(*preset, number), item);
            EXPECT_EQ(getModSourceNumber(item.trim().toStdString()), number);
        }
    }
    // Number 2 is one of the gaps and has no item.
    EXPECT_EQ(getModSourceMenuItem(*preset, 2), "");
}

TEST(RouteQueries, FindATextInsideAnyRowsDestination) {
    const auto preset = std::make_unique<OS_PRESET>();
    preset->modSlots[5] = {.source = 28, .destination = "x2ch1Dry"};
    preset->mainGroup().modSlots[7].destination.assign("tol1Pan");
    preset->layers[15].modSlots[13].destination.assign("Cut");

    EXPECT_TRUE(isModDestUsedInMatrix(*preset, "ch1Dry"));
    // The matrix is the preset's own rows. The main group's row is seen only by the query for that
    // group, or by the one that covers them all.
    EXPECT_FALSE(isModDestUsedInMatrix(*preset, "tol1Pan"));
    EXPECT_TRUE(isModDestUsedInFxGroup(*preset, mainFxGroup, "tol1Pan"));
    // The matrix row aims at the second group, but it is not one of that group's own rows.
    EXPECT_FALSE(isModDestUsedInFxGroup(*preset, 1, "ch1Dry"));
    // The empty text is part of any destination and so counts as used.
    for (const auto* used : {"ch1Dry", "tol1Pan", "Cut", ""})
        EXPECT_TRUE(isModDestUsed(*preset, used)) << used;
    EXPECT_FALSE(isModDestUsed(*preset, "cut"));
    EXPECT_TRUE(isFollowerUsed(*preset, 28));
    EXPECT_FALSE(isFollowerUsed(*preset, 29));
}

TEST(RouteQueries, LiveValuesAddTheDisplayVoiceForLayersOnly) {
    const auto preset = std::make_unique<OS_PRESET>();
    preset->modSlots[0].destination.assign("l3Cut");
    preset->layers[2].modSlots[1].destination.assign("Cut");
    preset->fxGroups[2].modSlots[2].destination.assign("dlyMix");

    ModulationTable table;
    table.write(destIndex(2, LayerDest::filter1Cutoff), ModulationTable::voiceIndependent, 0.25f);
    table.write(destIndex(2, LayerDest::filter1Cutoff), 7, 0.5f);
    table.write(destIndex(2, GroupDest::delayMix), ModulationTable::voiceIndependent, -0.5f);

    std::optional<int> voice = 7;
    // The callback names the voice on display for a layer. It reads the variable by reference, so
    // the reset further down takes effect without building this again.
    const LiveModulation live{*preset, table, [&](int layer) { return layer == 2 ? voice : 0; }};
    // The matrix id l3Cut and layer 2's own Cut lead to the same index, so both give 0.25 shared +
    // 0.5 of voice 7 = 0.75. A group has no voices and shows its shared value alone.
    EXPECT_EQ(getGlobalSlotModValue(live, 0), 0.75f);
    EXPECT_EQ(getLayerSlotModValue(live, 2, 1), 0.75f);
    EXPECT_EQ(getFxGroupSlotModValue(live, 2, 2), -0.5f);
    // This row has no destination and therefore reads 0.
    EXPECT_EQ(getLayerSlotModValue(live, 2, 0), 0.0f);
    voice.reset();
    // Without a voice on display only the shared part is left.
    EXPECT_EQ(getGlobalSlotModValue(live, 0), 0.25f);
}

// The whole name decides, including case and blanks; anything else is returned unchanged.
// ResonanceQ therefore becomes "Q" and not a form of "Res".
TEST(ShortLabels, OnlyExactNamesAreShortened) {
    const std::pair<const char*, const char*> cases[] = {{"Acceleration", "Acc"},
                                                         {"Width", "Wdt"},
                                                         {"Resonance", "Res"},
                                                         {"ResonanceQ", "Q"},
                                                         {"Low-Cut", "Lct"},
                                                         {"Low", "Low"},
                                                         {"attack", "attack"},
                                                         {"Attack ", "Attack "},
                                                         {"Grainlength", "G len"},
                                                         {"Zither", "Zither"},
                                                         {"", ""}};
    for (const auto& [name, caption] : cases)
        EXPECT_EQ(getShortParameterLabel(name), caption);
}

} // namespace
} // namespace Kivo
