/*
 * Unmasks, checks and decodes a bank of one sample, and builds such a file. Decoding takes one
 * reader through the optional tag, the count, the header, the left block and the right block, so
 * the steps must keep this order. Both directions need the same name, as it makes the keys for
 * count and header. The header's values are tested before they size a buffer.
 */
#include "samples/bank/ImpulseFile.h"

#include "base/codec/ByteReader.h"
#include "base/codec/ByteWriter.h"
#include "model/FixedText.h"
#include "samples/bank/BankFormat.h"
#include "samples/bank/BankScrambler.h"
#include "samples/bank/BitPacker.h"

#include <optional>

namespace Kivo {
namespace {

// A stereo flag with a right size of 0 counts as mono.
bool hasRightChannel(const SampleHeader& header) {
    return header.isStereo() && header.rightSize != 0;
}

// Bounds the length by the block size before memory is reserved for it: 101 bytes leave 100 after
// the flags byte, room for at most 400 frames. A size of 0 gives a negative limit, which no length
// passes.
bool isPlausible(const SampleHeader& header) {
    // A block is a flags byte, then two bits or more for each frame.
    const auto fitsInto = [&](int64_t blockSize) { return header.length <= 4 * (blockSize - 1); };
    constexpr uint32_t lowestRate = 8000, highestRate = 384000;
    return header.sampleRate >= lowestRate && header.sampleRate <= highestRate &&
           header.length >= 1 && fitsInto(header.leftSize) &&
           (!hasRightChannel(header) || fitsInto(header.rightSize));
}

/// The oldest files have neither a tag nor a variation count, and may have a plain header.
std::optional<SampleHeader> readHeader(ByteReader& reader, std::string_view name) {
    if (asText(reader.rest()).starts_with(packedBankTag)) {
        reader.skip(packedBankTag.size());
        if (const auto variations = reader.read<int32_t>(); variations > 1)
            return std::nullopt;
    }

    const BankScrambler scrambler(name);
    const auto sampleCount = int32_t(scrambler.scrambleCount(reader.read<uint32_t>()));
    auto header = reader.read<SampleHeader>();
    // Only a count that unmasks to exactly 1 marks the header as masked; otherwise the header is
    // kept as read. A count above 1 fails below, while one with its top bit set is negative here
    // and passes that test.
    if (sampleCount == 1)
        scrambler.scrambleRecords(mutableBytesOf(header));

    if (!reader.ok() || sampleCount > 1 || !isPlausible(header))
        return std::nullopt;
    return header;
}

bool readChannel(ByteReader& reader, uint32_t blockSize, uint32_t frames,
                 std::vector<int16_t>& samples) {
    const auto block = reader.readBytes(blockSize);
    if (!reader.ok())
        return false;
    samples.resize(frames);
    return BitPacker::decode(block, samples);
}

} // namespace

Result<ImpulseSamples> decodeImpulse(ByteSpan file, std::string_view name) {
    const auto quotedName = "\"" + decodeText(name) + "\"";
    const Error corrupt{"Corrupt: Can't load impulse " + quotedName};

    ByteReader reader(file);
    ImpulseSamples samples;
    const auto header = readHeader(reader, name);
    if (!header || !readChannel(reader, header->leftSize, header->length, samples.left))
        return corrupt;
    // A stop takes effect between the two channels, not within one.
    if (juce::Thread::currentThreadShouldExit())
        return Error{"Loading stopped: " + quotedName};
    if (hasRightChannel(*header) &&
        !readChannel(reader, header->rightSize, header->length, samples.right))
        return corrupt;

    samples.sampleRate = header->sampleRate;
    return samples;
}

// `left` needs at least one frame and the rate must lie in the range of `isPlausible`, or
// `decodeImpulse` refuses the file.
Bytes encodeImpulse(const ImpulseSamples& samples, std::string_view name) {
    const auto left = BitPacker::encode(samples.left);
    const auto right = samples.isStereo() ? BitPacker::encode(samples.right) : Bytes();

    SampleHeader header{.sampleRate = samples.sampleRate,
                        .length = uint32_t(samples.left.size()),
                        .rootKey = 60,
                        .keyHigh = 127,
                        .flags = samples.isStereo() ? SampleHeader::stereoFlag : uint8_t(0),
                        .leftSize = uint32_t(left.size()),
                        .rightSize = uint32_t(right.size())};
    const BankScrambler scrambler(name);
    // Comes after both blocks are coded, since their sizes are masked with the rest of the header.
    scrambler.scrambleRecords(mutableBytesOf(header));

    constexpr uint32_t variations = 1, sampleCount = 1;
    ByteWriter writer;
    writer.writeBytes(asBytes(packedBankTag));
    writer.write(variations);
    writer.write(scrambler.scrambleCount(sampleCount));
    writer.write(header);
    writer.writeBytes(left);
    writer.writeBytes(right);
    return writer.take();
}

} // namespace Kivo
