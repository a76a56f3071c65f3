/*
 * Loads files whose framing and chunk ids are valid but whose records are random, and checks that
 * what arrives is playable. The chunk lists of the real builders supply ids and sizes,
 * randomRecords swaps the contents, scrambledPartFile wraps them under an older version's tag, and
 * the decoder's result goes to the checks. One generator runs through all rounds, so the bytes
 * depend on the order of the calls.
 */
#include "presets/StateFixture.h"

#include "presets/PartLists.h"
#include "presets/parts/ArpPresets.h"
#include "presets/parts/EffectPresets.h"
#include "presets/parts/TranceGatePresets.h"
#include "presets/upgrade/RecordRepairs.h"

#include <random>

using namespace Kivo;
using namespace Kivo::test;

namespace {

/// The chunks of a list with random bytes in place of each record, none of them zero, so that no
/// text in them ends.
Chunks randomRecords(const MoraChunkList& list, std::mt19937& random) {
    Chunks chunks;
    const auto plain = list.toBytes();
    // Walks the list's unscrambled bytes: 12 of id, 4 of size, then data padded to 16. An empty id
    // is the only way out of the loop.
    for (ByteReader reader(plain);;) {
        const std::string id(reader.readText(12));
        if (id.empty())
            break;
        Bytes data(reader.read<uint32_t>());
        // The remainder is 0 to 254, so the bytes run from 1 to 255.
        for (auto& byte : data)
            byte = static_cast<uint8_t>(1 + random() % 255);
        reader.skip(roundUpTo(data.size(), 16));
        chunks.emplace_back(id, std::move(data));
    }
    return chunks;
}

// The random text holds no zero byte, so a terminator found at the end of a name was put there by
// the loader.
void expectPlayable(const FX_CHAIN_PRESET& chain) {
    EXPECT_GE(chain.properties.count, 0);
    EXPECT_LE(chain.properties.count, FX_CHAIN_PROP::maxLength);
    for (const auto& insert : chain.inserts) {
        EXPECT_TRUE(isValid(insert.properties.type));
        EXPECT_EQ(insert.name.chars.back(), '\0');
    }
    EXPECT_TRUE(checkTrancegatePreset(chain.tranceGate));
    EXPECT_EQ(chain.impulse.name.chars.back(), '\0');
}

} // namespace

TEST(PartRecordBytes, AnyRecordBytesInAValidFileLoadSafeToPlay) {
    // The fixed seed gives the same bytes on each run.
    std::mt19937 random(7);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        auto group = std::make_unique<FX_GROUP_PRESET>();
        MoraChunkList rack;
        OSHelpers::FX::buildRackChunkList(rack, *group);
        ASSERT_TRUE(OSHelpers::FX::decodeRackPreset(
            scrambledPartFile("LUMAR4.0 FXRackP", randomRecords(rack, random)), *group, "Noise"));
        expectPlayable(group->chain);
        EXPECT_EQ(group->properties.name.chars.back(), '\0');

        // The units load one after another into the group that already holds the noise rack, so
        // each check sees the whole chain and not just the new unit.
        for (const auto unit : OSHelpers::FX::getAllFXIds()) {
            MoraChunkList single;
            auto source = std::make_unique<FX_GROUP_PRESET>();
            OSHelpers::FX::buildFXChunkList(single, *source, unit, "CH ");
            auto chunks = randomRecords(single, random);
            // The builder's ids carry a slot index that single effect files do not have. An empty
            // result means there is nothing to replace, and the id stays.
            for (auto& [id, data] : chunks)
                if (const auto stored = removeIndexFromFXChunkName(id); !stored.empty())
                    id = stored;
            const auto file = scrambledPartFile("LUMAR2.3 FXPrese", chunks);
            ASSERT_TRUE(OSHelpers::FX::decodeFXPreset(file, *group, unit, "CH "));
            expectPlayable(group->chain);
        }

        TG_PRESET gate;
        // The group index given to the list must be the one given to the decoder below, 3 here and
        // 5 for the arp.
        auto gateList = makeTranceGatePartList(gate, 3);
        ASSERT_TRUE(OSHelpers::Trancegate::decodePreset(
            scrambledPartFile("LUMAR2.3 TGPrese", randomRecords(gateList, random)), gate, 3, "TG"));
        EXPECT_TRUE(checkTrancegatePreset(gate));

        auto arp = std::make_unique<OSHelpers::Arp::ArpRecords>();
        auto arpList = makeArpPartList(arp->arp, arp->pattern, arp->sequence, 5);
        ASSERT_TRUE(OSHelpers::Arp::decodePreset(
            scrambledPartFile("LUMAR3.0 ArpPres", randomRecords(arpList, random)), *arp, 5, "Arp"));
        EXPECT_TRUE(checkArpPreset(arp->arp));
    }
}
