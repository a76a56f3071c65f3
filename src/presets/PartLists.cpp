/*
 * Ties the parts of a sound that can be filed alone, such as an insert slot or an arpeggiator, to
 * chunk ids and registers their records in chunk lists. The two rename functions convert between
 * ids with a slot or band index and ids without one. The code for whole presets registers its
 * inserts through `addInsertBlock` and `addInsertSlotChunks` too, so an id changed here also
 * affects which stored presets can be read.
 */
#include "presets/PartLists.h"

#include "presets/legacy/OldArpRecord.h"

#include <fmt/format.h>

namespace Kivo {
namespace {

/// The analog flanger's files go by the first two letters of its tag.
std::string_view fileTagOf(const InsertTypeInfo& info) {
    const std::string_view tag = info.tag;
    // A tag without a space is taken whole: `find` then gives `npos`, which `substr` reads as "to
    // the end".
    return info.type == InsertType::analogFlanger ? "AF" : tag.substr(0, tag.find(' '));
}

} // namespace

void addInsertBlock(MoraChunkList& list, INSERT_FX_PRESET& insert, InsertType type,
                    std::string_view id) {
    const auto block = insert.block(type);
    list.add({}, {}, {reinterpret_cast<uint8_t*>(block.data()), block.size()}, id);
}

void addInsertSlotChunks(MoraChunkList& list, FX_CHAIN_PRESET& chain, int slot,
                         std::optional<std::string_view> fileName) {
    // The slot's name took "N" before the types had counted up to it.
    constexpr char nameLetter = 'N';
    constexpr char displacedLetter = 'O';

    auto& insert = chain.inserts[static_cast<size_t>(slot)];
    const auto id = fmt::format("PRESET_FX{}", slot);
    list.addChunk(insert.properties, id);

    for (const auto& info : insertTypes) {
        if (fileName && !fileName->starts_with(fileTagOf(info)))
            continue;
        // Type 30 gives '0' + 30 = 'N', which is the id of the slot's name, so its settings go
        // under 'O'.
        const auto letter = insertTypeLetter(info.type);
        addInsertBlock(list, insert, info.type,
                       fmt::format("{}_{}", id, letter == nameLetter ? displacedLetter : letter));
    }
    list.addChunk(insert.name, fmt::format("{}_{}", id, nameLetter));
}

// "PRESET_FX3_N" becomes "PRESET_FX_N". Just one character is erased, so the index must be a
// single digit. An id without an index, such as "PRESET_FXPR", gives an empty string.
std::string removeIndexFromFXChunkName(std::string_view id) {
    constexpr std::pair<std::string_view, int> indexedKinds[]{{"FX", numInsertSlots},
                                                              {"EQ", numEqBands}};
    for (const auto& [kind, count] : indexedKinds)
        for (int index = 0; index < count; ++index)
            if (const auto at = id.find(fmt::format("{}{}", kind, index)); at != id.npos)
                return std::string(id).erase(at + kind.size(), 1);
    return {};
}

std::string addIndexToFXChunkName(std::string_view id, int index) {
    for (const std::string_view kind : {"PRESET_FX", "OUTPUT_EQ"})
        if (id.starts_with(kind))
            return fmt::format("{}{}{}", kind, index, id.substr(kind.size()));
    return {};
}

std::string tranceGateChunkId(int group) {
    return group == mainFxGroup ? "PRESET_TG" : fmt::format("FXG{:X}_TG", group);
}

MoraChunkList makeTranceGatePartList(TG_PRESET& gate, int group) {
    MoraChunkList list;
    list.addChunk(gate, tranceGateChunkId(group));
    return list;
}

std::string arpChunkId(ArpChunk chunk, int layer) {
    struct Naming {
        std::string_view mainPrefix, suffix;
    };
    // The value of `ArpChunk` picks the row, so the rows must keep the order of the enum. Layer 10
    // with `sequence` gives "LAYA_SEQ", the main arpeggiator "PRESET_SEQ".
    constexpr Naming namings[] = {
        {"PRST", "ARP_PAR"}, {"PRST", "ARP_PAT"}, {"PRESET", "ARP"}, {"PRESET", "SEQ"}};
    const auto& [mainPrefix, suffix] = namings[size_t(chunk)];
    return layer == mainArpeggiator ? fmt::format("{}_{}", mainPrefix, suffix)
                                    : fmt::format("LAY{:X}_{}", layer, suffix);
}

MoraChunkList makeArpPartList(ARP_PRESET& arp, ARP_PATTERN_PRESET& pattern,
                              SEQUENCE_PRESET& sequence, int layer) {
    MoraChunkList list;
    list.addChunk(arp, arpChunkId(ArpChunk::settings, layer));
    list.addChunk(pattern, arpChunkId(ArpChunk::pattern, layer));
    // The old record fills the same settings and pattern, and wins by being registered after them.
    legacy::addOldArpChunk(list, arp, pattern, arpChunkId(ArpChunk::oldRecord, layer));
    list.addChunk(sequence, arpChunkId(ArpChunk::sequence, layer));
    return list;
}

} // namespace Kivo
