/*
 * Builds effect chains in the preset image, edits them through the engine and checks the records
 * that result. The fixture's fill writes a group's chain and then syncs the engine's group with
 * it, and entries reads the order back as names. Edits that succeed are judged by the order and by
 * the settings that travel with a unit. Edits that must be refused are judged by their return
 * value and by records that have not changed.
 */
#include "engine/ProcessorFixture.h"
#include "engine/edits/ChainEdits.h"
#include "model/effects/ChainEditing.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

struct ChainOrder : ProcessorTest {
    FX_GROUP_PRESET& group(int index) { return image.fxGroups[size_t(index)]; }
    void fill(int index, std::initializer_list<FXId> units) {
        auto& record = group(index);
        record.properties.enabled = 1;
        // With the count at zero the units below replace the group's former chain instead of being
        // added to it.
        record.chain.properties.count = 0;
        for (const auto unit : units)
            OSHelpers::FX::addToChain(record.chain, unit);
        // The sync comes last, so that the engine's group sees the finished record.
        engine.getFxGroupForDisplay(index).syncWithPreset();
    }
    std::vector<std::string> entries(int index) {
        std::vector<std::string> names;
        const auto& order = group(index).chain.properties;
        for (int k = 0; k < order.length(); ++k)
            names.emplace_back(order.slotIds[size_t(k)].view());
        return names;
    }
};

TEST_F(ChainOrder, AReorderMovesEachEntryWithItsBandSplit) {
    fill(0, {FXId::insert1, FXId::delay, FXId::reverb});
    group(0).chain.properties.positions[0].split = 1;
    group(0).chain.properties.positions[0].lowSplit = 33;

    // The order lists old positions: {2, 0, 1} puts old entry 2 (reverb) first, then 0 (insert1)
    // and 1 (delay). The split set at position 0 must therefore turn up at position 1.
    ASSERT_TRUE(OSHelpers::FX::reorderChain(engine, 0, std::vector{2, 0, 1}));
    EXPECT_THAT(entries(0), testing::ElementsAre("reverb", "insert1", "delay"));
    EXPECT_EQ(group(0).chain.properties.positions[1].split, 1);
    EXPECT_EQ(group(0).chain.properties.positions[1].lowSplit, 33);
    EXPECT_EQ(group(0).chain.properties.positions[0].split, 0);
}

TEST_F(ChainOrder, AnOrderThatIsNoPermutationChangesNothing) {
    fill(0, {FXId::insert1, FXId::delay, FXId::reverb});
    const auto before = entries(0);
    // For a chain of three these are, in turn, too short, too long, a repeated index, an index
    // past the end and a negative one.
    const std::vector<std::vector<int>> orders = {
        {0, 1}, {0, 1, 2, 3}, {0, 0, 1}, {0, 1, 3}, {-1, 0, 1}};
    for (const auto& order : orders) {
        EXPECT_FALSE(OSHelpers::FX::reorderChain(engine, 0, order)) << order.size();
        EXPECT_EQ(entries(0), before);
    }
}

TEST_F(ChainOrder, AUnitMovesOrCopiesIntoTheFirstFreeSlotOfItsKind) {
    fill(0, {FXId::insert1, FXId::delay});
    group(0).chain.inserts[0].properties.type = InsertType::phaser;
    group(0).chain.inserts[0].phaser.speed = 17;
    fill(1, {FXId::insert1, FXId::insert2});

    // Group 1 already holds insert1 and insert2, so the copy becomes insert3 and its settings land
    // in inserts[2]. The result is the unit's position in the target chain, here the requested 0.
    EXPECT_EQ(OSHelpers::FX::moveToGroup(engine, 0, FXId::insert1, 1, 0, true), 0);
    EXPECT_THAT(entries(1), testing::ElementsAre("insert3", "insert1", "insert2"));
    EXPECT_EQ(group(1).chain.inserts[2].properties.type, InsertType::phaser);
    EXPECT_EQ(group(1).chain.inserts[2].phaser.speed, 17);
    EXPECT_EQ(group(1).chain.inserts[2].properties.enabled, 1);
    EXPECT_THAT(entries(0), testing::ElementsAre("insert1", "delay")) << "a copy keeps it";

    // Position -1 appends: the target has three entries by now, so the delay lands at 3. As a
    // move, it also leaves the source chain and is switched off there.
    EXPECT_EQ(OSHelpers::FX::moveToGroup(engine, 0, FXId::delay, 1, -1, false), 3);
    EXPECT_THAT(entries(0), testing::ElementsAre("insert1"));
    EXPECT_EQ(group(0).chain.delay.enabled, 0);
    EXPECT_EQ(entries(1).back(), "delay");
}

TEST_F(ChainOrder, AMoveThatCannotLandLosesNothing) {
    fill(0, {FXId::insert1, FXId::delay, FXId::reverb});
    fill(1,
         {FXId::delay, FXId::insert1, FXId::insert2, FXId::insert3, FXId::insert4, FXId::insert5});
    fill(2, {});
    // The chain is filled by hand with an id that is not the reverb's, so the move of the reverb
    // is refused for lack of room and not because the target holds one.
    auto& full = group(2).chain.properties;
    full.count = int8_t(FX_CHAIN_PROP::maxLength);
    for (auto& entry : full.slotIds)
        entry.assign("nothing");

    struct Case {
        const char* what;
        FXId unit;
        int to;
    };
    const Case cases[] = {
        {"the target holds the unit", FXId::delay, 1},
        {"every insert slot is taken", FXId::insert1, 1},
        {"the target chain is full", FXId::reverb, 2},
        {"the source lacks the unit", FXId::glitch, 1},
        {"the same group", FXId::reverb, 0},
    };
    for (const auto& c : cases) {
        // The whole preset is compared, so a unit taken out of its source before the target
        // refuses it would show.
        const auto before = std::make_unique<OS_PRESET>(image);
        EXPECT_FALSE(OSHelpers::FX::canMoveToGroup(engine, 0, c.unit, c.to)) << c.what;
        EXPECT_EQ(OSHelpers::FX::moveToGroup(engine, 0, c.unit, c.to, 0, false), -1) << c.what;
        EXPECT_EQ(std::memcmp(before.get(), &image, sizeof image), 0) << c.what;
    }
}

} // namespace
} // namespace Kivo::test
