/// Trance-gate files: one group's gate, loadable into any group. Functions between their bytes and
/// a gate record, for the message thread or any thread that owns the record.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"
#include "model/effects/UnitPresets.h"

#include <string_view>

namespace OSHelpers::Trancegate {

/// The gate of `group` (0..15, or 16 for the main effects) as a file.
Kivo::Bytes encodePreset(const TG_PRESET& gate, int group);

/// Reads a file of any version and names the gate after it. The error text is the key of the
/// message for the user ("tg_old_format", "tg_unknown_format"), and the gate is then unchanged.
Kivo::Result<> decodePreset(Kivo::ByteSpan file, TG_PRESET& gate, int group,
                            std::string_view fileName);

} // namespace OSHelpers::Trancegate
