/// Banks of format 2 kept all settings of the instance in one record. For any thread that owns the
/// target.
#pragma once

#include "base/codec/Bytes.h"
#include "model/preset/Instance.h"

namespace Kivo::legacy {

/// Spreads that record over the current ones, which must hold their defaults. `readVersion` is the
/// format version of the bank's preset.
void convertLegacyBankProperties(ByteSpan stored, InstanceRecords& records, uint32_t readVersion);

} // namespace Kivo::legacy
