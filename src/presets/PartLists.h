/// The chunk ids of the files that hold one part of a sound: an insert effect, a trance gate or an
/// arpeggiator. A list refers to the records that it was given and must not outlive them.
#pragma once

#include "base/codec/ChunkList.h"
#include "model/effects/FxGroupPreset.h"
#include "model/preset/Arpeggiator.h"

#include <optional>
#include <string>

namespace Kivo {

/// The last character of the id of an insert type's settings.
constexpr char insertTypeLetter(InsertType type) {
    return static_cast<char>('0' + static_cast<int>(type));
}

void addInsertBlock(MoraChunkList& list, INSERT_FX_PRESET& insert, InsertType type,
                    std::string_view id);

/// Registers an insert slot under the "PRESET_FX" ids. Given a file name, only the types whose tag
/// opens that name bring their settings.
void addInsertSlotChunks(MoraChunkList& list, FX_CHAIN_PRESET& chain, int slot,
                         std::optional<std::string_view> fileName = {});

/// For `MoraChunkList::renameChunks`. An effect file's ids carry no slot or band index, so that it
/// can be loaded into any slot.
std::string removeIndexFromFXChunkName(std::string_view id);
std::string addIndexToFXChunkName(std::string_view id, int index);

/// "PRESET_TG" for the main effects, "FXG3_TG" for group 3.
std::string tranceGateChunkId(int group);
MoraChunkList makeTranceGatePartList(TG_PRESET& gate, int group);

/// Stands for the preset's own arpeggiator where a layer is asked for.
inline constexpr int mainArpeggiator = -1;

/// The records of an arpeggiator, as its files name them.
enum class ArpChunk { settings, pattern, oldRecord, sequence };

/// "PRST_ARP_PAR" for the preset's own arpeggiator, "LAYA_ARP_PAR" for layer 10.
std::string arpChunkId(ArpChunk chunk, int layer);

/// Also reads the single record of early files, which then wins.
MoraChunkList makeArpPartList(ARP_PRESET& arp, ARP_PATTERN_PRESET& pattern,
                              SEQUENCE_PRESET& sequence, int layer);

} // namespace Kivo
