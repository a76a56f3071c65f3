/*
 * Turns the raw bytes of an untagged state into its two fixed records. Both readers copy the bytes
 * into a zero-filled record and swap two 16-bit fields if one of them falls outside its plausible
 * range. The preset is unscrambled between those steps, because its probe field lies under the
 * mask; the settings behind it are read as they are.
 */
#include "presets/legacy/UntaggedRecord.h"

#include "base/codec/ByteReader.h"

#include <bit>

namespace Kivo::legacy {
namespace {

template <typename Record>
Record readPadded(ByteSpan stored) {
    std::array<uint8_t, sizeof(Record)> bytes{};
    overlay(bytes, stored);
    return std::bit_cast<Record>(bytes);
}

/// The mask is the key in each of its 32 rotations, big-endian, repeated and offset by the key.
void unscramble(MutableByteSpan bytes, uint32_t key) {
    constexpr int bytesPerWord = 4;
    constexpr uint32_t maskLength = 32 * bytesPerWord;

    // The start is the key modulo 128, and 128 divides 2^32, so `position` may wrap without a
    // break in the mask. A zero key gives a zero mask, which changes nothing.
    auto position = key;
    for (auto& byte : bytes) {
        const auto inMask = static_cast<int>(position++ % maskLength);
        const auto word = std::rotl(key, inMask / bytesPerWord);
        byte ^= static_cast<uint8_t>(word >> 8 * (bytesPerWord - 1 - inMask % bytesPerWord));
    }
}

/// Nothing marks a file from a big-endian machine but that `probe` makes no sense.
void repairByteOrder(int16_t& probe, int lowest, int highest, int16_t& other) {
    if (probe >= lowest && probe <= highest)
        return;
    std::ranges::reverse(mutableBytesOf(probe));
    std::ranges::reverse(mutableBytesOf(other));
}

} // namespace

UntaggedPreset readUntaggedPreset(ByteSpan state) {
    constexpr int lowestShelfHz = 30;
    constexpr int highestShelfHz = 400;

    auto preset = readPadded<UntaggedPreset>(state);
    unscramble(mutableBytesOf(preset).first(offsetof(UntaggedPreset, scrambleKey)),
               ByteReader(preset.scrambleKey).readBigEndian<uint32_t>());
    // A shelf of 110 Hz in the wrong order reads as 28160, which triggers the swap.
    repairByteOrder(preset.equaliser.lowFrequency, lowestShelfHz, highestShelfHz,
                    preset.equaliser.midGain);
    return preset;
}

UntaggedBankSettings readUntaggedBankSettings(ByteSpan state) {
    constexpr int lowestTuningHz = 390;
    constexpr int highestTuningHz = 490;

    // The clamp keeps the offset of `subspan` legal when the state ends within the preset.
    auto settings = readPadded<UntaggedBankSettings>(
        state.subspan(std::min(state.size(), sizeof(UntaggedPreset))));
    repairByteOrder(settings.masterTuning, lowestTuningHz, highestTuningHz, settings.polyphony);
    return settings;
}

} // namespace Kivo::legacy
