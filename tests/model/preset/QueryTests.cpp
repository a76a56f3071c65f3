/*
 * Tests the read-only queries over a preset: which oscillator slots, layers and effect groups are
 * in use, in what order layers are listed, and which labels are shown. The fixture owns one
 * default preset on the heap, and each test switches on the layers it needs before asking. Key
 * zones are tested apart, with a preset of their own.
 */
#include "model/preset/Queries.h"
#include "model/tables/DisplayNames.h"

#include <gmock/gmock.h>

using namespace OSHelpers;
using testing::ElementsAre;

namespace {

struct Queries : testing::Test {
    // Switches the layer on and marks the slots it plays. Marks from earlier calls stay, and the
    // layer is returned so that a test can go on to change it.
    LAY_PRESET& addLayer(size_t index, std::initializer_list<size_t> slots = {}) {
        auto& layer = preset.layers[index];
        layer.properties.enabled = 1;
        for (const auto slot : slots)
            layer.sources.plays[slot] = 1;
        return layer;
    }

    // Must stay declared before the reference below: members are initialised in this order, and
    // the reference is bound to the object that this pointer owns.
    std::unique_ptr<OS_PRESET> image = std::make_unique<OS_PRESET>();
    OS_PRESET& preset = *image;
};

// Spells out the separator as UTF-8 bytes: hair space, bullet, hair space.
juce::String label(const char* number, const char* word) {
    return number + juce::String::fromUTF8("\xE2\x80\x8A\xE2\x80\xA2\xE2\x80\x8A") + word;
}

} // namespace

TEST_F(Queries, OnlyEnabledLayersKeepASlotInUse) {
    addLayer(0, {5, 63});
    addLayer(2, {0, 5});
    addLayer(3, {5, 7}).properties.enabled = 0;

    // Slot 7 is played only by the disabled layer 3 and therefore counts as free; 64 slots less 0,
    // 5 and 63 leave 61. Asking for the slots of one layer ignores its switch, so layer 3 still
    // reports 5 and 7.
    EXPECT_THAT(OSC::getUsedOscillators(preset), ElementsAre(0, 5, 63));
    EXPECT_THAT(OSC::getFreeOscillators(preset),
                testing::AllOf(testing::SizeIs(61), testing::Contains(7)));
    EXPECT_THAT(Layer::getOscillators(preset, 3), ElementsAre(5, 7));
    EXPECT_THAT(Layer::getLayersUsingOscillator(preset, 5), ElementsAre(0, 2));
    EXPECT_EQ(Layer::getFreeLayers(preset).front(), 1);
}

TEST_F(Queries, LayersAreListedByColour) {
    EXPECT_THAT(Layer::getArpLayers(preset), ElementsAre(0));

    addLayer(0).keyZone = 10;
    addLayer(1).keyZone = LAY_PRESET::noKeyZone;
    addLayer(2).keyZone = 8;
    addLayer(3, {9}).keyZone = 8;
    addLayer(4, {4, 20}).keyZone = 8;
    addLayer(5).keyZone = -100; // only a damaged file has this

    // Layers 2, 3 and 4 share a colour and keep their index order here, but getLayerList gives 4,
    // 3, 2, whose lowest slots are 4, 9 and none. The arpeggiator list is a 0 followed by the
    // sorted layers counted from 1, so 5, 2, 3 become 6, 3, 4.
    EXPECT_THAT(Layer::getSortedLayers(preset), ElementsAre(5, 2, 3, 4, 1, 0));
    EXPECT_THAT(Layer::getLayerList(preset), ElementsAre(5, 4, 3, 2, 1, 0));
    EXPECT_THAT(Layer::getArpLayers(preset), ElementsAre(0, 6, 3, 4, 5, 2, 1));
}

TEST_F(Queries, OnlyRealGroupsCountAsUsed) {
    size_t layer = 0;
    // Only 0 to 15 are groups; 16 stands for the main effects, and -1 and 17 are out of range. The
    // 7 that occurs twice is listed once, at its first place.
    for (const int8_t group : {7, 16, 2, 7, -1, 17})
        addLayer(layer++).properties.fxGroup = group;
    // This layer is not switched on, so group 0 remains free.
    preset.layers[9].properties.fxGroup = 0;

    EXPECT_EQ(Layer::getUsedFxGroups(preset), juce::Array<int>(7, 2));
    EXPECT_EQ(FX::getFreeFxGroups(preset),
              juce::Array<int>(0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15));
}

TEST_F(Queries, ALayerCanGetAGroupUnlessItHasOneToItself) {
    const struct {
        std::array<int8_t, 3> groups;
        bool firstLayerCan;
    } cases[]{
        {{16, 16, 16}, true}, {{16, 1, 2}, true}, {{5, 5, 1}, true},
        {{0, 1, 2}, false},   {{0, 1, 1}, false}, {{0, 16, 16}, false},
    };
    // A layer that shares its group, as in 5, 5, 1, or goes to 16 can still get its own. With 0,
    // 1, 1 the first layer is already alone in group 0.
    for (const auto& [groups, firstLayerCan] : cases) {
        for (size_t layer = 0; layer < groups.size(); ++layer)
            addLayer(layer).properties.fxGroup = groups[layer];
        EXPECT_EQ(FX::canGetOwnFxGroup(preset, 0), firstLayerCan) << testing::PrintToString(groups);
    }
}

TEST_F(Queries, NamesCarryTheNumberOnce) {
    // A trailing number is dropped only if it equals the layer's own, which is 3 for index 2:
    // "layer3" becomes "Layer", but "layer4" keeps its 4.
    const std::pair<const char*, const char*> cases[]{
        {"layer3", "Layer"},
        {"layer4", "Layer4"},
        {"LAYER3", "Layer3"},
        {"layer17", "layer17"},
        {"hihats", "Hi-Hats"},
        {"My pad", "My pad"},
        {"", ""},
    };
    for (const auto& [stored, shown] : cases) {
        preset.layers[2].properties.name.assign(stored);
        EXPECT_EQ(Layer::getLayerName(preset, 2), label("3", shown));
    }

    preset.fxGroups[0].properties.name.assign("fxgrp4");
    preset.fxGroups[3].properties.name.assign("fxgrp4");
    EXPECT_EQ(FX::getFxGroupName(preset, 0), label("1", "FXGrp4"));
    EXPECT_EQ(FX::getFxGroupName(preset, 3), label("4", "FXGrp"));
    EXPECT_EQ(FX::getFxGroupName(preset, 16), "Main FX");
}

TEST(KeyZones, TheEnabledOnesAreListedWidestFirst) {
    const auto preset = std::make_unique<OS_PRESET>();
    // Zone 2 spans 60 keys and zone 0 only 13, so 2 comes first. Zone 1 is the widest but
    // disabled, and so left out.
    preset->keyZones.zones = {{{1, 60, 72}, {0, 0, 127}, {1, 0, 59}}};
    const auto indexesWith = [&](int8_t count) {
        preset->keyZones.count = count;
        std::vector<int> indexes;
        for (const auto& zone : Kivo::getActiveKeyZones(*preset))
            indexes.push_back(zone.index);
        return indexes;
    };
    EXPECT_EQ(indexesWith(3), (std::vector{2, 0}));
    EXPECT_EQ(indexesWith(-1).size(), 0u);
    // A count that is too large is cut to the zones that exist. Those not set above are enabled by
    // default, so only the disabled zone 1 is missing.
    EXPECT_EQ(indexesWith(127).size(), 15u);
}
