/// Converts the untagged presets and banks of the earliest versions. For any thread that owns the
/// targets.
#pragma once

#include "base/codec/Bytes.h"
#include "model/preset/Instance.h"
#include "model/preset/Preset.h"
#include "presets/formats/StateFormats.h"

namespace Kivo::legacy {

/// Turns an image that `resetPreset` has prepared into one of format 2000; a bank also fills
/// `sound`. Returns the version that the state was stored in, from 1000 to 1410.
uint32_t readUntaggedLegacyData(ByteSpan state, StateKind kind, OS_PRESET& image,
                                INSTANCE_SOUND_PRESET& sound);

} // namespace Kivo::legacy
