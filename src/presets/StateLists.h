/// Which records a state chunk holds, under which ids and in which order. The caller keeps other
/// writers away from the records.
#pragma once

#include "base/codec/ByteWriter.h"
#include "model/preset/Instance.h"
#include "model/preset/Preset.h"

namespace Kivo {

/// Appends the records that make up the sound, without an end marker. Oscillators, layers and
/// effect groups that are not in use are left out, and so are empty patterns and sequences.
void writePresetList(const OS_PRESET& image, ByteWriter& payload);
void writeBankList(const InstanceRecords& records, ByteWriter& payload);

/// Copies a validated payload's records into an image that `resetPreset` has prepared, taking in
/// the ids and layouts of earlier formats too.
void readPresetList(ByteSpan payload, OS_PRESET& image);

/// Likewise, into records that hold their defaults. `readVersion` is that of the image just read.
void readBankList(ByteSpan payload, InstanceRecords& records, uint32_t readVersion);

} // namespace Kivo
