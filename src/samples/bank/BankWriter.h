/// Codes samples and lays them out as a bank of any generation. Any thread but the audio thread.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"
#include "samples/bank/BankFormat.h"

#include <string>
#include <vector>

namespace Kivo {

/// A sample on its way into a bank.
struct BankSample {
    SampleRecord record;
    Bytes left, right; ///< coded; `right` is empty for mono
};

using BankVariation = std::vector<BankSample>;

/// Codes the audio for banks of that version, proves that it decodes again, and completes the
/// record with the length, the stereo flag and the sizes. `right` is empty or as long as `left`.
/// The caller leaves out a sample that fails `checkSampleRecord`. Throws `std::bad_alloc`.
Result<BankSample> codeSample(SampleRecord record, std::span<const int16_t> left,
                              std::span<const int16_t> right, uint32_t contentVersion);

/// What becomes of a variation without samples, which no reader takes as it is.
enum class EmptyVariations {
    leftOut,
    kept, ///< as a block whose only record ends its list at once, so that the others keep their
          ///< numbers
};

/// `sampleName` is the name by which oscillators will ask for the bank. At least one variation must
/// have samples. Throws `std::bad_alloc`.
Bytes encodeBank(std::span<const BankVariation> variations, uint32_t contentVersion,
                 std::string_view sampleName, EmptyVariations empty = EmptyVariations::leftOut);

} // namespace Kivo
