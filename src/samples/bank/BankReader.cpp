/*
 * Turns the bytes of a bank into a multisample or a wavetable. For each variation `readRecords`
 * must run first and `readSamples` next, because the coded channels are found only through the
 * sizes in the records before them. The tag chooses the record type and the coder; the tag and the
 * pack's version together decide whether records are scrambled. The spans in `CodedSample` point
 * into the bank, which must stay alive until `decode` has run on them.
 */
#include "samples/bank/BankReader.h"

#include "base/codec/ByteReader.h"
#include "samples/bank/BankScrambler.h"
#include "samples/bank/BitPacker.h"
#include "samples/bank/KlpBlock.h"

#include <optional>

namespace Kivo {
namespace {

/// The very first banks open with this many records, and have no count.
constexpr uint32_t numUncountedRecords = 21;

struct CodedSample {
    SampleRecord record;
    ByteSpan left, right; ///< `right` is empty for mono
};

/// Walks through a bank's structure, and decodes nothing until it is asked to.
class BankParser {
public:
    BankParser(ByteSpan bank, uint32_t contentVersion, std::string_view name)
        : reader(bank), scrambler(name), isKlp(asText(bank).starts_with(klpBankTag)),
          isScrambled(isKlp || contentVersion >= firstScrambledVersion) {
        // Both tags are 16 bytes long, so one skip serves either. A bank without a tag stores no
        // number of variations and keeps the default of 1.
        if (isKlp || asText(bank).starts_with(packedBankTag)) {
            reader.skip(klpBankTag.size());
            numVariations = reader.read<uint32_t>();
        }
    }

    /// 0 when the bank states an impossible number.
    uint32_t getNumVariations() const {
        return numVariations <= maxBankVariations ? numVariations : 0;
    }

    /// The next variation's records, if all is well with them.
    std::optional<std::vector<SampleRecord>> readRecords() {
        const uint32_t count = readCount();
        const size_t recordSize = isKlp ? sizeof(SampleRecord) : sizeof(SampleHeader);
        if (count < 1 || count > maxSamplesPerVariation)
            return std::nullopt;

        // The whole block is taken even if the list ends early, so the reader then stands at the
        // first coded channel.
        const auto stored = reader.readBytes(count * recordSize);
        Bytes plain(stored.begin(), stored.end());
        if (isScrambled)
            scrambler.scrambleRecords(plain);

        std::vector<SampleRecord> records;
        for (ByteReader list(plain); !list.atEnd();) {
            SampleRecord record;
            // An older record fills only the header at the front; the name stays empty and the
            // velocities keep their full range of 0 to 127.
            std::ranges::copy(list.readBytes(recordSize), mutableBytesOf(record).begin());
            // Comes before the record test, which would accept an all-zero record as valid.
            if (record.header.endsTheList())
                break;
            if (!checkSampleRecord(record.header))
                return std::nullopt;
            records.push_back(record);
        }
        return reader.ok() ? std::optional(records) : std::nullopt;
    }

    /// The coded channels that follow the records, unless the bank ends too soon. A record without
    /// a left channel is left out.
    std::optional<std::vector<CodedSample>> readSamples(std::span<const SampleRecord> records) {
        std::vector<CodedSample> samples;
        // The braces matter: their elements are evaluated from left to right, so the left channel
        // is read before the right one, as they are stored. Plain function arguments have no such
        // order.
        for (const auto& record : records)
            if (const auto& header = record.header; header.leftSize != 0)
                samples.push_back({record, reader.readBytes(header.leftSize),
                                   reader.readBytes(header.isStereo() ? header.rightSize : 0)});
        return reader.ok() ? std::optional(samples) : std::nullopt;
    }

    bool decode(ByteSpan channel, std::span<int16_t> frames) const {
        return isKlp ? decodeKlpBlock(channel, frames) : BitPacker::decode(channel, frames);
    }

    bool storesNames() const { return isKlp; }

private:
    // An unscrambled word above 128 is no count but the first record's sample rate, say 44100,
    // since a valid rate is at least 8000. The reader then goes back to the start, so that this
    // word is read again as part of the records. A stored 0 is returned as it is, and
    // `readRecords` rejects it.
    uint32_t readCount() {
        const auto word = reader.read<uint32_t>();
        if (isScrambled && word != 0)
            return scrambler.scrambleCount(word);
        if (word <= maxSamplesPerVariation)
            return word;
        reader.seek(0);
        return numUncountedRecords;
    }

    ByteReader reader;
    BankScrambler scrambler;
    // `isScrambled` is initialised from `isKlp`, so it must stay declared after it.
    bool isKlp, isScrambled;
    uint32_t numVariations = 1;
};

// A sample that is flagged as stereo but has no right bytes is described as mono.
ZoneInfo describe(const CodedSample& sample) {
    const auto& header = sample.record.header;
    return {.sampleRate = int(header.sampleRate),
            .length = int(header.length),
            .stereo = !sample.right.empty(),
            .looped = header.isLooped(),
            .loopStart = header.loopStart,
            .rootKey = header.rootKey,
            .keyLow = header.keyLow,
            .keyHigh = header.keyHigh,
            .velocityLow = sample.record.velocityLow,
            .velocityHigh = sample.record.velocityHigh,
            .name = std::string(sample.record.name.view())};
}

LoadedSample decodeVariations(BankParser parser, const LoadJob& job) {
    std::vector<Multisample::Variation> variations(parser.getNumVariations());
    if (variations.empty())
        return {LoadStatus::corrupt};

    for (auto& zones : variations) {
        const auto records = parser.readRecords();
        if (!records)
            return {LoadStatus::corrupt};
        const auto samples = parser.readSamples(*records);
        if (!samples)
            return job.corrupt();

        std::vector<ZoneInfo> infos;
        for (const auto& sample : *samples) {
            auto& info = infos.emplace_back(describe(sample));
            if (!parser.storesNames() && job.context.getNoteName)
                info.name = job.context.getNoteName(info.rootKey).toStdString();
        }

        zones = Zone::makeAll(infos);
        // Zones and samples are paired by position, so `makeAll` must give one zone per info, in
        // the same order.
        for (size_t i = 0; auto& zone : zones) {
            const auto& sample = (*samples)[i++];
            for (int channel = 0; channel < zone.numChannels(); ++channel) {
                if (job.shouldStop())
                    return job.stopped();
                if (!parser.decode(channel == 0 ? sample.left : sample.right,
                                   zone.channel(channel)))
                    return {LoadStatus::corrupt};
            }
        }
    }
    return makeMultisample(std::move(variations));
}

LoadedSample decodeFrames(BankParser parser, const LoadJob& job) {
    const auto records = parser.readRecords();
    if (parser.getNumVariations() == 0 || !records || records->size() != 1)
        return {LoadStatus::corrupt};
    const auto samples = parser.readSamples(*records);
    if (!samples)
        return job.corrupt();
    if (samples->empty())
        return {};

    const auto& header = records->front().header;
    std::vector<int16_t> frames(header.length);
    if (!parser.decode(samples->front().left, frames))
        return {LoadStatus::corrupt};
    if (job.shouldStop())
        return job.stopped();

    // Maps -32768 to -1 and 32767 to just below 1.
    constexpr float fullScale = 32768.0f;
    std::vector<float> audio(frames.size());
    std::ranges::transform(frames, audio.begin(), [](int16_t x) { return x / fullScale; });
    // The loop's length is passed on as the size of one wavetable frame: 65536 frames with a loop
    // start of 63488 give 2048. The record test has already made sure that the start does not
    // exceed the length.
    return makeWavetable(audio, int64_t(header.length) - header.loopStart, job);
}

} // namespace

LoadedSample decodeRomSample(ByteSpan bank, uint32_t contentVersion, const LoadJob& job) {
    if (bank.size() < minBankSize)
        return {LoadStatus::missing};
    return job.guarded([&] { return decodeVariations({bank, contentVersion, job.name}, job); });
}

LoadedSample decodeWavetableSample(ByteSpan bank, const LoadJob& job) {
    if (bank.empty())
        return {LoadStatus::missing};
    // Tested here because the parser itself also takes banks with the newer tag or with none.
    if (!asText(bank).starts_with(packedBankTag))
        return {LoadStatus::corrupt};
    return job.guarded([&] { return decodeFrames({bank, wavetableBankVersion, job.name}, job); });
}

} // namespace Kivo
