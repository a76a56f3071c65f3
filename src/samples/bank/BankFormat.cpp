/*
 * Judges whether a stored sample header is believable, partly by comparing the coded size of each
 * channel with its raw size of two bytes per frame. `minLeftSize` and `checkSampleRecord` take
 * their lower limit for the left channel from the same constants, so the two agree.
 */
#include "samples/bank/BankFormat.h"

#include "base/Logging.h"

#include <fmt/format.h>

namespace Kivo {
namespace {

constexpr uint32_t lowestRate = 8000, highestRate = 192000; ///< Hz
constexpr uint32_t minLength = 4;

/// Shorter samples may be coded in any number of bytes.
constexpr uint32_t shortestJudgedBySize = 16000;
constexpr int64_t bestLeftRatio = 10, bestRightRatio = 100, worstGrowth = 2;

int64_t rawSizeOf(const SampleHeader& header) {
    return int64_t(header.length) * int64_t(sizeof(int16_t));
}

// For 16000 frames, which are 32000 raw bytes, the left channel may take 3200 to 64000 bytes and
// the right one 320 to 64000. With 15999 frames any size passes.
bool isPlausibleSize(const SampleHeader& header, int64_t size, int64_t bestRatio) {
    return header.length < shortestJudgedBySize ||
           (size >= rawSizeOf(header) / bestRatio && size <= rawSizeOf(header) * worstGrowth);
}

} // namespace

uint32_t SampleHeader::minLeftSize() const {
    return length < shortestJudgedBySize ? 0 : uint32_t(rawSizeOf(*this) / bestLeftRatio);
}

bool checkSampleRecord(const SampleHeader& header) {
    // A record that is zero apart from its reserved bytes passes without a log entry.
    if (sameBytes(header, SampleHeader{.reserved = header.reserved}))
        return true;

    bool valid = true;
    const auto require = [&](bool condition, std::string_view complaint, auto... values) {
        if (!condition)
            Logging::log(fmt::format(fmt::runtime(complaint), int32_t(values)...), LogLevel::error);
        valid &= condition;
    };

    // The keys are signed bytes, so a stored value above 127 reads as negative and fails here too.
    require(header.keyLow >= 0 && header.keyHigh >= 0, "Key range seems wrong {} {}", header.keyLow,
            header.keyHigh);
    require(header.rootKey >= -1, "Root key seems wrong {}", header.rootKey);
    require(header.sampleRate >= lowestRate && header.sampleRate <= highestRate,
            "Sample rate seems wrong {}", header.sampleRate);
    require(header.length >= minLength && header.length <= maxBankSampleLength,
            "Length seems way off {}", header.length);
    require(isPlausibleSize(header, header.leftSize, bestLeftRatio),
            "Left compressed length seems wrong {} vs {}", header.leftSize, rawSizeOf(header));
    require(!header.isStereo() || isPlausibleSize(header, header.rightSize, bestRightRatio),
            "Right compressed length seems wrong {} vs {}", header.rightSize, rawSizeOf(header));
    // A start equal to the length passes, so a loop length taken from the two can be 0, but not
    // negative.
    require(header.loopStart >= 0 && uint32_t(header.loopStart) <= header.length,
            "Loop start seems wrong {} {}", header.loopStart, header.length);
    require((header.flags & SampleHeader::invalidFlag) == 0,
            fmt::format("Flags seem wrong {:X}", uint32_t(int8_t(header.flags))));
    return valid;
}

} // namespace Kivo
