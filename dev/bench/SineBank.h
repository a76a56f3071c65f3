/// A bank variation of plain sine zones for the benchmark's bank decoding and extraction rows.
#pragma once

#include "samples/bank/BankWriter.h"

#include <cstdint>

namespace Kivo::bench {

/// `zones` zones of `frames` frames of the same stereo sine, each an octave above the last from
/// `firstKey` and spanning that octave, coded for banks of `contentVersion`.
BankVariation sineZones(int zones, uint32_t frames, int firstKey, uint32_t contentVersion);

} // namespace Kivo::bench
