/// Step-modulator (".step") and modulation-envelope (".env") files: the raw record, no tag.
/// Functions between their bytes and a record, for any thread that owns the record.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"
#include "model/Modulators.h"

namespace OSHelpers::Modulators {

Kivo::Bytes encodeStepPreset(const STEPSEQUENCER_PRESET& step);
Kivo::Bytes encodeEnvelopePreset(const MULTISTAGE_ENV_PRESET& envelope);

/// At most the record's size is read over the default record, an envelope of an old revision is
/// brought up to date, and every field is kept to what the engine plays. An empty file is refused
/// with "fx_unknown_format".
Kivo::Result<STEPSEQUENCER_PRESET> decodeStepPreset(Kivo::ByteSpan file);
Kivo::Result<MULTISTAGE_ENV_PRESET> decodeEnvelopePreset(Kivo::ByteSpan file);

} // namespace OSHelpers::Modulators
