/// Single-effect files (one unit of an effect group) and rack files (a whole group): functions
/// between their bytes and a group record. A reader changes the record only once the whole file
/// has been read and checked. For the message thread, or any thread that owns the record.
#pragma once

#include "base/Result.h"
#include "base/codec/ChunkList.h"
#include "model/effects/EffectUnits.h"

#include <string_view>

namespace OSHelpers::FX {

/// The unit's chunks under the ids of the main effects, with the slot or band index. An insert
/// slot brings the settings of the types whose tag opens `fileName`.
void buildFXChunkList(Kivo::MoraChunkList& list, FX_GROUP_PRESET& group, FXId id,
                      std::string_view fileName);

/// Every unit, the chain, the name, the LFOs and the modulation rows of a group.
void buildRackChunkList(Kivo::MoraChunkList& list, FX_GROUP_PRESET& group);

/// A file of the current version. `fileName` is the name without its extension.
Kivo::Bytes encodeFXPreset(const FX_GROUP_PRESET& group, FXId id, std::string_view fileName);
Kivo::Bytes encodeRackPreset(const FX_GROUP_PRESET& group);

/// Reads a file of any version into the unit. The error text is the key of the message for the
/// user ("fx_unknown_format"), and the group is then unchanged.
Kivo::Result<> decodeFXPreset(Kivo::ByteSpan file, FX_GROUP_PRESET& group, FXId id,
                              std::string_view fileName);

/// Replaces the whole group, and names its chain after the file.
Kivo::Result<> decodeRackPreset(Kivo::ByteSpan file, FX_GROUP_PRESET& group,
                                std::string_view fileName);

/// Brings a unit that a file before version 5.0 brought up to date. Only the unit changes.
void upgradeFXRecord(int32_t version, FXId id, FX_GROUP_PRESET& group);

/// The group as a rack load finds it before the rack's chunks arrive.
void resetFXGroupRecord(FX_GROUP_PRESET& group);

} // namespace OSHelpers::FX
