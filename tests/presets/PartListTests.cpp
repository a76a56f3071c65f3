/*
 * Checks which chunk ids the part lists of an insert slot, a trance gate and an arpeggiator write,
 * in what order, and how an index is taken out of an effect's id or put into one. Each list is
 * turned into bytes, and idsOf walks those bytes to collect the ids, so the tests compare what
 * would really be stored.
 */
#include "StateFixture.h"

#include "presets/PartLists.h"

using namespace Kivo;
using namespace Kivo::test;
using testing::ElementsAre;

namespace {

std::vector<std::string> idsOf(const MoraChunkList& list) {
    std::vector<std::string> ids;
    // The renaming runs on a copy in bytes, so whatever it does with the empty answers never
    // reaches the list.
    auto sequence = list.toBytes();
    MoraChunkList::renameChunks(sequence, [&](std::string_view id) {
        ids.emplace_back(id);
        return std::string();
    });
    return ids;
}

} // namespace

// The slot index, here 2, goes into each id. "AP2" opens two types at once, 6 and J, while an
// opening that matches no type leaves just the two ids common to all four cases.
TEST(PartLists, AnEffectFileHoldsTheTypesThatItsNameOpensWith) {
    const auto chain = std::make_unique<FX_CHAIN_PRESET>();
    const auto idsFor = [&](std::string_view fileName) {
        MoraChunkList list;
        addInsertSlotChunks(list, *chain, 2, fileName);
        return idsOf(list);
    };
    EXPECT_THAT(idsFor("ANA Wide"), ElementsAre("PRESET_FX2", "PRESET_FX2_O", "PRESET_FX2_N"));
    EXPECT_THAT(idsFor("AP2 Slow"),
                ElementsAre("PRESET_FX2", "PRESET_FX2_6", "PRESET_FX2_J", "PRESET_FX2_N"));
    EXPECT_THAT(idsFor("AF Jet"), ElementsAre("PRESET_FX2", "PRESET_FX2_I", "PRESET_FX2_N"));
    EXPECT_THAT(idsFor("ch lower case"), ElementsAre("PRESET_FX2", "PRESET_FX2_N"));
}

TEST(PartLists, AnEffectsIdsLoseTheirIndexAndGainAnother) {
    EXPECT_EQ(removeIndexFromFXChunkName("PRESET_FX2_3"), "PRESET_FX_3");
    EXPECT_EQ(removeIndexFromFXChunkName("OUTPUT_EQ2"), "OUTPUT_EQ");
    // An id that is not recognised gives an empty string, in both directions.
    EXPECT_EQ(removeIndexFromFXChunkName("MASTER_DLY"), "");
    EXPECT_EQ(addIndexToFXChunkName("PRESET_FX_3", 4), "PRESET_FX4_3");
    EXPECT_EQ(addIndexToFXChunkName("OUTPUT_EQ", 1), "OUTPUT_EQ1");
    EXPECT_EQ(addIndexToFXChunkName("MASTER_DLY", 1), "");
}

TEST(PartLists, GateAndArpeggiatorIdsNameTheirOwner) {
    TG_PRESET gate;
    EXPECT_THAT(idsOf(makeTranceGatePartList(gate, mainFxGroup)), ElementsAre("PRESET_TG"));
    EXPECT_THAT(idsOf(makeTranceGatePartList(gate, 10)), ElementsAre("FXGA_TG"));

    LAY_PRESET layer;
    const auto listFor = [&](int owner) {
        return makeArpPartList(layer.arp, layer.arpPattern, layer.sequence, owner);
    };
    EXPECT_THAT(idsOf(listFor(mainArpeggiator)),
                ElementsAre("PRST_ARP_PAR", "PRST_ARP_PAT", "PRESET_SEQ"));
    // The owner is one hexadecimal digit in the id: 15 gives LAYF here, as 10 gave FXGA above.
    EXPECT_THAT(idsOf(listFor(15)), ElementsAre("LAYF_ARP_PAR", "LAYF_ARP_PAT", "LAYF_SEQ"));

    // The list refers to the layer's own records, so reading through a temporary list still fills
    // layer.arp. When a sequence holds both the older id LAYF_ARP and LAYF_ARP_PAR, the older one
    // decides.
    listFor(15).read(
        sequenceOf({{"LAYF_ARP", {'o', 'l', 'd', 0}}, {"LAYF_ARP_PAR", {'n', 'e', 'w', 0}}}));
    EXPECT_EQ(layer.arp.name, "old");
}
