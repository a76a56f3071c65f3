/// The stored form of a sample bank, which its reader and its writer share. Any thread but the
/// audio thread.
///
///     tag, number of variations      (not in the two oldest generations)
///     for each variation:
///         number of samples          scrambled
///         one record per sample      scrambled, in ascending order of root keys
///         each sample's coded left channel, then its right one
///
/// The version that a pack requires chooses the generation of its banks:
///
///     from   tag                records        coder       scrambled
///     0      none               SampleHeader   bit packer  no
///     2.2.1  none               SampleHeader   bit packer  yes
///     2.5.0  "LUMAR2.5 Sample"  SampleHeader   bit packer  yes
///     4.5.5  "LUMAR4.5 Sample"  SampleRecord   KLP1        yes
#pragma once

#include "model/preset/PresetSections.h"

#include <string_view>

namespace Kivo {

inline constexpr const char* bankExtension = ".lmr";

inline constexpr uint32_t firstScrambledVersion = packFormatVersion(2, 2, 1);
inline constexpr uint32_t firstTaggedVersion = packFormatVersion(2, 5, 0);
inline constexpr uint32_t firstKlpVersion = packFormatVersion(4, 5, 5);

/// Every wavetable bank is of this generation, whatever its pack requires.
inline constexpr uint32_t wavetableBankVersion = firstTaggedVersion;

inline constexpr std::string_view packedBankTag{"LUMAR2.5 Sample\0", 16};
inline constexpr std::string_view klpBankTag{"LUMAR4.5 Sample\0", 16};

inline constexpr size_t minBankSize = 32;
inline constexpr uint32_t maxBankVariations = 128;
inline constexpr uint32_t maxSamplesPerVariation = 128;
inline constexpr uint32_t maxBankSampleLength = 13'631'488; ///< frames

/// The whole record of the older generations.
struct SampleHeader {
    static constexpr uint8_t loopFlag = 0x01; ///< from the loop start to the end
    static constexpr uint8_t stereoFlag = 0x02;
    static constexpr uint8_t wavetableFlag = 0x20; ///< the loop is one frame long
    static constexpr uint8_t invalidFlag = 0x40;

    bool isLooped() const { return (flags & loopFlag) != 0; }
    bool isStereo() const { return (flags & stereoFlag) != 0; }

    /// No record from this one on counts.
    bool endsTheList() const { return sampleRate == 0 || length == 0; }

    /// The fewest bytes that the record test believes the left channel can be coded in.
    uint32_t minLeftSize() const;

    uint32_t sampleRate = 0; ///< Hz
    uint32_t length = 0;     ///< frames
    int32_t loopStart = 0;
    int8_t rootKey = 0, keyLow = 0, keyHigh = 0;
    uint8_t flags = 0;
    uint32_t leftSize = 0, rightSize = 0; ///< bytes of the coded channels
    Reserved<4> reserved{};
};
static_assert(isStoredAs<SampleHeader>(28));

struct SampleRecord {
    SampleHeader header;
    FixedText<64> name;
    uint32_t end = 0; ///< written for other readers; a sample always ends at its length
    uint8_t velocityLow = 0, velocityHigh = 127;
    Reserved<6> reserved{};
};
static_assert(isStoredAs<SampleRecord>(104));
static_assert(offsetof(SampleRecord, end) == 92);

/// Whether a bank may hold this record. Logs every fault that it finds.
bool checkSampleRecord(const SampleHeader& header);

} // namespace Kivo
