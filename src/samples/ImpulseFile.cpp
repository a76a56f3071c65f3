/*
 * Converts impulses between samples in memory and their file form: a tag and a variation count, a
 * scrambled sample count, a 28-byte header, then one bit-packed block per channel. The impulse's
 * name feeds the scrambler, so a file decodes only under the name with which it was encoded.
 * Reading goes strictly front to back, and the header supplies the block sizes and the frame count
 * that the channel reads depend on.
 */
#include "samples/ImpulseFile.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "model/FixedText.h"
#include "samples/BankScrambler.h"
#include "samples/BitPacker.h"

#include <optional>

namespace Kivo {
namespace {

// The length is given because the tag includes its final zero: 15 characters and the zero make 16.
// A view made from the pointer alone would stop before it.
constexpr std::string_view tag{"LUMAR2.5 Sample\0", 16};

struct Header {
    static constexpr uint8_t stereoFlag = 2;

    // A file with the flag but an empty right block is read as mono.
    bool isStereo() const { return (flags & stereoFlag) != 0 && rightSize != 0; }

    /// Whether a block of this size can hold the frames: a flags byte, then two bits or more each.
    bool fitsInto(uint32_t blockSize) const { return frames <= 4 * (int64_t(blockSize) - 1); }

    bool isPlausible() const {
        constexpr uint32_t lowestRate = 8000, highestRate = 384000;
        // With 11 bytes a block holds at most 40 frames; with 0 bytes the limit is -4, so even one
        // frame is refused.
        return sampleRate >= lowestRate && sampleRate <= highestRate && frames >= 1 &&
               fitsInto(leftSize) && (!isStereo() || fitsInto(rightSize));
    }

    uint32_t sampleRate = 0;
    int32_t frames = 0;
    int32_t loopStart = 0;
    int8_t rootKey = 60, lowestKey = 0, highestKey = 127;
    uint8_t flags = 0;
    uint32_t leftSize = 0, rightSize = 0; ///< bytes of the packed blocks
    uint32_t reserved = 0;
};
// The struct is read and written as raw bytes, so the order and size of its fields are the file
// format.
static_assert(sizeof(Header) == 28);

/// The oldest files have neither a tag nor a variation count, and may have a plain header.
std::optional<Header> readHeader(ByteReader& reader, std::string_view name) {
    if (asText(reader.rest()).starts_with(tag)) {
        reader.skip(tag.size());
        if (const auto variations = reader.read<int32_t>(); variations > 1)
            return std::nullopt;
    }

    const BankScrambler scrambler(name);
    // encodeImpulse passes the count through the same call, so applying it twice has to give the
    // count back. The result also tells the header's form: 1 means scrambled, 0 means plain.
    const auto sampleCount = int32_t(scrambler.scrambleCount(reader.read<uint32_t>()));
    auto header = reader.read<Header>();
    if (sampleCount == 1)
        scrambler.scrambleRecords(mutableBytesOf(header));

    // One check covers all the reads above; nothing read leaves this function before it.
    if (!reader.ok() || sampleCount > 1 || !header.isPlausible())
        return std::nullopt;
    return header;
}

bool readChannel(ByteReader& reader, uint32_t blockSize, int32_t frames,
                 std::vector<int16_t>& samples) {
    const auto block = reader.readBytes(blockSize);
    // Checked before the resize, so a false frame count cannot claim memory for a block that the
    // file does not hold.
    if (!reader.ok())
        return false;
    samples.resize(size_t(frames));
    return BitPacker::decode(block, samples);
}

} // namespace

Result<ImpulseSamples> decodeImpulse(ByteSpan file, std::string_view name) {
    const auto quotedName = "\"" + decodeText(name) + "\"";
    const Error corrupt{"Corrupt: Can't load impulse " + quotedName};

    ByteReader reader(file);
    ImpulseSamples samples;
    const auto header = readHeader(reader, name);
    if (!header || !readChannel(reader, header->leftSize, header->frames, samples.left))
        return corrupt;
    // The only place where a stop is noticed, so ending the thread may wait for one channel to be
    // decoded.
    if (juce::Thread::currentThreadShouldExit())
        return Error{"Loading stopped: " + quotedName};
    if (header->isStereo() &&
        !readChannel(reader, header->rightSize, header->frames, samples.right))
        return corrupt;

    samples.sampleRate = header->sampleRate;
    return samples;
}

Bytes encodeImpulse(const ImpulseSamples& samples, std::string_view name) {
    // The channels are packed first because the header states their packed sizes.
    const auto left = BitPacker::encode(samples.left);
    const auto right = samples.isStereo() ? BitPacker::encode(samples.right) : Bytes();

    // The frame count comes from the left channel and serves for both when reading, so the right
    // one must be equally long.
    Header header{.sampleRate = samples.sampleRate,
                  .frames = int32_t(samples.left.size()),
                  .flags = samples.isStereo() ? Header::stereoFlag : uint8_t(0),
                  .leftSize = uint32_t(left.size()),
                  .rightSize = uint32_t(right.size())};
    const BankScrambler scrambler(name);
    scrambler.scrambleRecords(mutableBytesOf(header));

    constexpr uint32_t variations = 1, sampleCount = 1;
    ByteWriter writer;
    writer.writeBytes(asBytes(tag));
    writer.write(variations);
    writer.write(scrambler.scrambleCount(sampleCount));
    writer.write(header);
    writer.writeBytes(left);
    writer.writeBytes(right);
    return writer.take();
}

} // namespace Kivo
