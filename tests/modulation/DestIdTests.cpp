/*
 * Pins the numbering of the modulation destinations and the table that holds their values under
 * those numbers. Landmarks fix where the blocks of oscillators, layers and effect groups lie, and
 * a sweep over the whole range checks that each id leads back to its index, also through the
 * lookups local to a layer or group. The table tests write and read through the same indices, so
 * they rely on that numbering.
 */
#include "base/text/Text.h"
#include "modulation/DestIds.h"
#include "modulation/ModulationTable.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using testing::ElementsAre;

// A block that moves or changes its size fails here. Oscillators take 72 numbers each from 29,
// layers 117 each from 4637 and groups 901 each from 6509: osc64RetRate is 29 + 63 * 72 + 71 =
// 4636, and x2lfo1s is 6509 + 901 = 7410. Units count from 0, so lfo1Depth with unit 3 is lfo4Dpt.
TEST(DestIds, LandmarksHaveTheirStoredNumbers) {
    const struct {
        const char* id;
        int number;
        int named;
    } landmarks[] = {
        {"---", 0, noDest},
        {"volume", 10, destIndex(GlobalDest::volume)},
        {"lfo4Dpt", 28, destIndex(forUnit(GlobalDest::lfo1Depth, 3))},
        {"osc1Vol", 29, destIndex(0, OscDest::volume)},
        {"osc1Fm1Sus", 56, destIndex(0, OscDest::fm1Decay)},
        {"osc1Fm4Phs", 86, destIndex(0, forUnit(OscDest::fm1Phase, 3))},
        {"osc64RetRate", 4636, destIndex(63, OscDest::retroRate)},
        {"l1lfo2d", 4659, destIndex(0, forUnit(LayerDest::lfo1Depth, 1))},
        {"l1env4s", 4666, destIndex(0, forUnit(LayerDest::env1Speed, 3))},
        {"l1stp2c", 4673, destIndex(0, forUnit(LayerDest::step1Contour, 1))},
        {"l1FltRnd2", 4693, destIndex(0, forUnit(LayerDest::filter1Random, 1))},
        {"l2Fm1Dcy", 4840, destIndex(1, LayerDest::fm1Decay)},
        {"l16Fm4Phs", 6508, destIndex(15, forUnit(LayerDest::fm1Phase, 3))},
        {"x1lfo2s", 6511, destIndex(0, forUnit(GroupDest::lfo1Speed, 1))},
        {"x1eq4FrqNew", 6570, destIndex(0, forUnit(GroupDest::eq1Frequency, 3))},
        {"x1prtPre", 6619, destIndex(0, GroupDest::particlePreDelay)},
        {"x1ch2Dry", 6778, destIndex(0, 1, InsertDest::chorusDry)},
        {"x2lfo1s", 7410, destIndex(1, GroupDest::lfo1Speed)},
        {"xMtol5Pan", 21825, destIndex(mainFxGroup, 4, InsertDest::toolPan)},
        {"arpGate", 21826, destIndex(ArpGateDest::arpGate)},
        {"tgSpd", 21833, destIndex(ArpGateDest::gateSpeed)},
    };
    for (const auto& [id, number, named] : landmarks) {
        EXPECT_EQ(modDestId(number), id);
        EXPECT_EQ(named, number) << id;
    }
    // Valid numbers run from 0 to 21833, the last of the arpeggiator and gate block; outside them
    // there is no id.
    EXPECT_FALSE(modDestId(-1));
    EXPECT_FALSE(modDestId(21834));
}

TEST(DestIds, EveryIdFitsARowAndLeadsBackToItsIndexInAnyCase) {
    for (int index = 0; index < numModDests; ++index) {
        auto id = modDestId(index).value();
        ASSERT_LE(id.size(), 15u) << id;
        ASSERT_EQ(lookUpModDest(id), index) << id;
        // The id is changed in place, so the messages further down show it in capitals.
        std::ranges::transform(id, id.begin(), toUpperAscii);
        ASSERT_EQ(lookUpModDest(id), index) << id;

        const auto [kind, owner] = ownerOfDest(index);
        // A local id lacks the prefix of its layer or group, so the owner has to be passed along
        // to get back to the same index.
        const auto localId = toLowerCase(localDestId(index));
        if (kind == DestOwner::Kind::layer)
            ASSERT_EQ(OSHelpers::Layer::findModDest(localId, owner), index) << id;
        if (kind == DestOwner::Kind::group)
            ASSERT_EQ(findFxGroupModDest(owner, localId), index) << id;
    }
}

// The global lookup falls back to 0, which is the index of "---", while the local ones give -1.
// Warnings come in the order of the calls and count layers and groups from 0. The lone byte E9 is
// not valid UTF-8, yet is logged as é.
TEST(DestIds, AnUnknownIdIsLoggedAndGivesTheFallback) {
    const test::LogCapture log;
    EXPECT_EQ(findModDest("osc65Vol"), 0);
    EXPECT_EQ(findModDest("\xE9"), 0);
    EXPECT_EQ(OSHelpers::Layer::findModDest("---", 2), -1);
    EXPECT_EQ(findFxGroupModDest(16, "AmpAtk"), -1);
    EXPECT_THAT(log.warnings(), ElementsAre("mod dest not found: osc65Vol", "mod dest not found: é",
                                            "layer (#2) mod dest not found: ---",
                                            "fx-group (#16) mod dest not found: AmpAtk"));
}

TEST(ModulationTable, RoutesAddUpWithinATickAndStartAfreshInTheNext) {
    constexpr int shared = ModulationTable::voiceIndependent;
    const int index = destIndex(3, 2, InsertDest::wahPedal);
    ModulationTable table;

    table.beginTick();
    table.write(index, shared, 0.25f);
    table.write(index, shared, 0.5f);
    EXPECT_EQ(table.insert(3, 2)[InsertDest::wahPedal], 0.75f);

    // However long a value has rested, it is kept meanwhile and then replaced.
    for (const int pause : {1, 256, 65536}) {
        // The pauses are the periods of 8-bit and 16-bit counters. If the age of a value were kept
        // in so few bits, it would look fresh again after such a pause, and the write would add to
        // it: 0.75 + 0.25 = 1 instead of 0.25.
        const float before = table.peek(index);
        for (int tick = 0; tick < pause; ++tick)
            table.beginTick();
        EXPECT_EQ(table.peek(index), before);
        table.write(index, shared, 0.25f);
        EXPECT_EQ(table.peek(index), 0.25f);
    }
}

TEST(ModulationTable, VoicesAndLayersKeepTheirOwnValuesUntilCleared) {
    ModulationTable table;
    // Gives each cell a value of its own that is not 0, such as 4008 for layer 4 and voice 7, so
    // that a mixed-up cell and a cleared one both show. The loops include voiceIndependent, the
    // cell shared by the voices.
    const auto valueFor = [](int layer, int voice) { return float(1 + layer * 1000 + voice); };
    for (int layer = 0; layer < numLayers; ++layer)
        for (int voice = 0; voice <= ModulationTable::voiceIndependent; ++voice)
            table.write(destIndex(layer, LayerDest::fm4Phase), voice, valueFor(layer, voice));

    // Clearing one index empties it for all voices of layer 4 and must leave the neighbouring
    // layers alone.
    table.clear(destIndex(4, LayerDest::fm4Phase));
    for (int layer = 0; layer < numLayers; ++layer)
        for (int voice = 0; voice <= ModulationTable::voiceIndependent; ++voice)
            ASSERT_EQ(table.layer(layer, voice)[LayerDest::fm4Phase],
                      layer == 4 ? 0.0f : valueFor(layer, voice));

    table.clear();
    EXPECT_EQ(table.layer(15, 127)[LayerDest::fm4Phase], 0.0f);
}

} // namespace
} // namespace Kivo
