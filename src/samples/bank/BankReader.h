/// Decodes sample banks of every generation from memory. Any thread but the audio thread.
#pragma once

#include "base/codec/Bytes.h"
#include "samples/LoadJob.h"
#include "samples/bank/BankFormat.h"

namespace Kivo {

// The job's name is the key to the bank's records.

/// A bank as a multisample. `contentVersion` is what the bank's pack requires.
LoadedSample decodeRomSample(ByteSpan bank, uint32_t contentVersion, const LoadJob& job);

/// The one sample of a wavetable bank as a wavetable. For its plain audio, pass the bank to
/// `decodeRomSample` with `wavetableBankVersion`.
LoadedSample decodeWavetableSample(ByteSpan bank, const LoadJob& job);

} // namespace Kivo
