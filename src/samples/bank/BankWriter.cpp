/*
 * Codes the audio of single samples, then lays the finished records and blocks out as one bank.
 * Each sample goes through `codeSample` first, and `encodeBank` copies the resulting sizes and
 * audio as they are. Both must get the same content version, since it picks the coder, the form of
 * the records, the tag and whether the records are masked.
 */
#include "samples/bank/BankWriter.h"

#include "base/Logging.h"
#include "base/codec/ByteWriter.h"
#include "model/preset/Oscillator.h"
#include "samples/ContentPacks.h"
#include "samples/bank/BankScrambler.h"
#include "samples/bank/BitPacker.h"
#include "samples/bank/KlpBlock.h"

#include <optional>

namespace Kivo {
namespace {

// Decodes each block straight after coding it and compares the result with the input. A difference
// gives no block, so that it fails the sample here instead of reaching a bank.
std::optional<Bytes> codeChannel(std::span<const int16_t> frames, uint32_t contentVersion) {
    const bool isKlp = contentVersion >= firstKlpVersion;
    auto coded = isKlp ? encodeKlpBlock(frames) : BitPacker::encode(frames);

    std::vector<int16_t> decoded(frames.size());
    const bool decodes = isKlp ? decodeKlpBlock(coded, decoded) : BitPacker::decode(coded, decoded);
    if (!decodes || !std::ranges::equal(decoded, frames))
        return std::nullopt;
    return coded;
}

/// As much of the name as an oscillator can hold.
OSC_NAME_PRESET asOscillatorName(std::string_view sampleName) {
    OSC_NAME_PRESET name;
    name.path.assign(sampleName);
    if (name.path != sampleName)
        Logging::log("Samplename " + decodeText(sampleName) +
                         " has more than 127 characters. It will be truncated and may not be "
                         "unique anymore! ",
                     LogLevel::warning);
    return name;
}

void writeSampleBlock(const BankVariation& samples, uint32_t contentVersion,
                      const BankScrambler& scrambler, ByteWriter& bank) {
    const auto recordOf = [&](const SampleRecord& record) {
        return contentVersion >= firstKlpVersion ? bytesOf(record) : bytesOf(record.header);
    };
    ByteWriter list;
    for (const auto& sample : samples)
        list.writeBytes(recordOf(sample.record));
    if (samples.empty())
        list.writeBytes(recordOf(SampleRecord{})); // of rate 0, so it ends the list
    auto records = list.take();
    // An empty variation still counts 1, for the closing record written above.
    auto count = uint32_t(std::max<size_t>(samples.size(), 1));
    if (contentVersion >= firstScrambledVersion) {
        // Works on the finished list, so nothing may be added to it afterwards. The audio that
        // follows stays unmasked.
        scrambler.scrambleRecords(records);
        count = scrambler.scrambleCount(count);
    }

    bank.write(count);
    bank.writeBytes(records);
    for (const auto& sample : samples) {
        bank.writeBytes(sample.left);
        bank.writeBytes(sample.right);
    }
}

} // namespace

Result<BankSample> codeSample(SampleRecord record, std::span<const int16_t> left,
                              std::span<const int16_t> right, uint32_t contentVersion) {
    auto codedLeft = codeChannel(left, contentVersion);
    // An empty channel must not be coded: either coder would return at least its leading bytes,
    // and the right size would not be 0.
    auto codedRight = right.empty() ? Bytes() : codeChannel(right, contentVersion);
    if (!codedLeft || !codedRight)
        return Error{"was corrupted while compressing!"};

    auto& header = record.header;
    record.end = header.length = uint32_t(left.size());
    header.flags &= ~SampleHeader::stereoFlag;
    header.flags |= right.empty() ? 0 : SampleHeader::stereoFlag;

    // Silence codes smaller than the record test allows. The decoders ignore the padding.
    codedLeft->resize(std::max<size_t>(codedLeft->size(), header.minLeftSize()));
    // Taken after the padding, because the right block follows the padded left one directly.
    header.leftSize = uint32_t(codedLeft->size());
    header.rightSize = uint32_t(codedRight->size());
    return BankSample{record, std::move(*codedLeft), std::move(*codedRight)};
}

Bytes encodeBank(std::span<const BankVariation> variations, uint32_t contentVersion,
                 std::string_view sampleName, EmptyVariations empty) {
    const auto name = asOscillatorName(sampleName);
    const auto isWritten = [&](const BankVariation& samples) {
        return !samples.empty() || empty == EmptyVariations::kept;
    };
    // Of three variations with the middle one empty, `leftOut` counts 2 and `kept` counts 3. The
    // loop below uses the same test, so the count matches the blocks.
    const auto numVariations = uint32_t(std::ranges::count_if(variations, isWritten));

    // Without a tag there is nowhere to count variations.
    ByteWriter bank;
    if (contentVersion >= firstTaggedVersion || numVariations > 1 ||
        name.source().starts_with(variationsMarker)) {
        bank.writeBytes(asBytes(contentVersion >= firstKlpVersion ? klpBankTag : packedBankTag));
        bank.write(numVariations);
    }

    // The keys come from the name as cut to what an oscillator holds, since that is the form it
    // can ask with.
    const BankScrambler scrambler(name.path.view());
    for (const auto& samples : variations)
        if (isWritten(samples))
            writeSampleBlock(samples, contentVersion, scrambler, bank);
    return bank.take();
}

} // namespace Kivo
