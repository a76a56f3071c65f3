// The rules of the key-zone editor on the image alone: adding, removing, moving edges and
// choosing notes, also over stored bytes that no editor would write.

#include "ui/pages/layers/KeyZoneEdits.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kivo::test {
namespace {

namespace KZ = KeyZones;

// The lowest and highest key of a zone, both included: {0, 59} and {60, 127} meet without a gap.
struct Zone {
    int low, high;
};

// Builds a record whose count matches the list. Only the edges are written, so the other fields
// keep their defaults. The list must fit the record's array, and the notes must fit int8_t.
KEYZONE_PRESET zonesOf(std::initializer_list<Zone> zones) {
    KEYZONE_PRESET record;
    record.count = static_cast<int8_t>(zones.size());
    int i = 0;
    for (const auto& [low, high] : zones) {
        record.zones[size_t(i)].low = static_cast<int8_t>(low);
        record.zones[size_t(i)].high = static_cast<int8_t>(high);
        ++i;
    }
    return record;
}

TEST(KeyZoneEdits, AddingTakesTheLowestFreeKeysOrSplitsTheLastZone) {
    // In the third row the last zone, 60 to 127, is split after key 93, the rounded-down middle,
    // giving 60 to 93 and 94 to 127 with 34 keys each. A zone of one key cannot be divided, so in
    // the fourth row the new zone shares key 127 with it.
    const struct {
        const char* what;
        std::initializer_list<Zone> before;
        Zone added, lastBefore;
    } cases[] = {
        {"keys above are free", {{0, 59}}, {60, 127}, {0, 59}},
        {"a gap between zones", {{0, 20}, {40, 127}}, {21, 39}, {40, 127}},
        {"all covered: the upper half", {{0, 59}, {60, 127}}, {94, 127}, {60, 93}},
        {"all covered, the last zone one key", {{0, 126}, {127, 127}}, {127, 127}, {127, 127}},
    };
    for (const auto& [what, before, added, lastBefore] : cases) {
        auto zones = zonesOf(before);
        // Kept from before the call: the new zone lands at this index, and the zone that may have
        // been shortened is the one before it.
        const int count = zones.count;
        ASSERT_TRUE(KZ::addKeyZone(zones)) << what;
        EXPECT_EQ(zones.count, count + 1) << what;
        const auto& made = zones.zones[size_t(count)];
        EXPECT_EQ(made.low, added.low) << what;
        EXPECT_EQ(made.high, added.high) << what;
        EXPECT_EQ(zones.zones[size_t(count - 1)].low, lastBefore.low) << what;
        EXPECT_EQ(zones.zones[size_t(count - 1)].high, lastBefore.high) << what;
    }
}

TEST(KeyZoneEdits, StoredCountsAndNotesAreReadWithinTheRecord) {
    // Counts from damaged presets bound every loop; notes index the 128 keys.
    const struct {
        int8_t stored;
        int count;
    } counts[] = {{-5, 0}, {0, 0}, {3, 3}, {16, 16}, {100, 16}};
    // Reading accepts up to 16 zones, although adding stops at eight, so a stored count between
    // the two is still read as it stands.
    for (const auto& [stored, count] : counts) {
        KEYZONE_PRESET zones;
        zones.count = stored;
        EXPECT_EQ(KZ::zoneCount(zones), count) << int(stored);
    }
    EXPECT_EQ(KZ::noteOf(-1), 0);
    EXPECT_EQ(KZ::noteOf(int8_t(-128)), 0);
    EXPECT_EQ(KZ::noteOf(127), 127);

    auto full = zonesOf({{0, 127}});
    // Only the count is raised, which shows that the limit goes by the count and not by what the
    // zones hold.
    full.count = 8;
    EXPECT_FALSE(KZ::addKeyZone(full)) << "eight zones are the most";
    full.count = 100;
    EXPECT_FALSE(KZ::addKeyZone(full));
    EXPECT_EQ(full.count, 100) << "nothing written";

    // A count of -3 is read as zero, so the new zone goes to index 0, covers all the keys, and the
    // count becomes 1 rather than -2.
    auto negative = zonesOf({});
    negative.count = -3;
    ASSERT_TRUE(KZ::addKeyZone(negative));
    EXPECT_EQ(negative.count, 1);
    EXPECT_EQ(negative.zones[0].low, 0);
    EXPECT_EQ(negative.zones[0].high, 127);
}

TEST(KeyZoneEdits, RemovingMovesTheLayersOfTheLastZoneAndKeepsOne) {
    auto preset = std::make_unique<OS_PRESET>();
    preset->keyZones = zonesOf({{0, 59}, {60, 127}});
    preset->layers[2].keyZone = 1;
    preset->layers[5].keyZone = 1;
    preset->layers[7].keyZone = 0;
    // The result lists the layers that were moved, here 2 and 5, which played the removed zone 1.
    // Layer 7 was on zone 0 already and is not listed.
    EXPECT_EQ(KZ::removeKeyZone(*preset), (std::vector<int>{2, 5}));
    EXPECT_EQ(preset->keyZones.count, 1);
    EXPECT_EQ(preset->layers[2].keyZone, 0);
    EXPECT_EQ(preset->layers[7].keyZone, 0);
    EXPECT_TRUE(KZ::removeKeyZone(*preset).empty());
    EXPECT_EQ(preset->keyZones.count, 1) << "the only zone stays";
}

TEST(KeyZoneEdits, EdgesNeverCrossAndMenusOfferOnlyWhatKeepsTheOrder) {
    KEYZONE_ZONE zone{.enabled = 1, .low = 36, .high = 72};
    // The rows build on one another, as the same zone is moved throughout. A low edge sent to 90
    // stops at the high edge 72, leaving a single key. A high edge sent to 10 then stops at 72 as
    // well, while 200 and -4 are held to 127 and 0.
    const struct {
        int note;
        bool low;
        int expectLow, expectHigh;
    } moves[] = {{40, true, 40, 72},
                 {90, true, 72, 72},
                 {10, false, 72, 72},
                 {200, false, 72, 127},
                 {-4, true, 0, 127}};
    for (const auto& [note, low, expectLow, expectHigh] : moves) {
        KZ::moveZoneEdge(zone, note, low);
        EXPECT_EQ(zone.low, expectLow) << note;
        EXPECT_EQ(zone.high, expectHigh) << note;
    }
    // A fresh zone, since the moves above have left the other at 0 to 127. The low menu offers
    // notes up to 72 and the high menu notes from 36, each including the opposite edge, so a zone
    // of one key can be chosen.
    const KEYZONE_ZONE menu{.enabled = 1, .low = 36, .high = 72};
    EXPECT_TRUE(KZ::isNoteChoosable(menu, 0, true));
    EXPECT_TRUE(KZ::isNoteChoosable(menu, 72, true));
    EXPECT_FALSE(KZ::isNoteChoosable(menu, 73, true));
    EXPECT_FALSE(KZ::isNoteChoosable(menu, 35, false));
    EXPECT_TRUE(KZ::isNoteChoosable(menu, 36, false));
    EXPECT_TRUE(KZ::isNoteChoosable(menu, 127, false));
}

} // namespace
} // namespace Kivo::test
