#pragma once
/// What all stored records share: the limits of `Limits.h`, and ways to treat a record as
/// the plain bytes that it is. Any thread.
///
/// A record is stored byte for byte, so its layout is frozen and pinned beside it, and every gap
/// is a named member that starts as zero. A switch is a `uint8_t` and is on for any value but 0.
/// Unless a field says otherwise, an `int8_t` control runs from 0 to 127, or from -127 to 127 when
/// it is bipolar. A file can put any value into any field, enums included: check before indexing.

#include "model/Limits.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "Records are stored little-endian");

namespace Kivo {

inline constexpr int highestNote = 127;
inline constexpr int semitonesPerOctave = 12;

/// Bytes of a record that nothing reads. They travel through load and save unchanged.
template <std::size_t Size>
using Reserved = std::array<uint8_t, Size>;

/// For a `static_assert` beside a record.
template <typename Record>
consteval bool isStoredAs(std::size_t bytes) {
    return sizeof(Record) == bytes && std::is_trivially_copyable_v<Record> &&
           std::is_standard_layout_v<Record>;
}

template <typename Record>
bool sameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

/// Gives a record its defaults in place: the large ones must not pass through the stack.
template <typename Record>
void resetToDefaults(Record& record) {
    std::construct_at(&record);
}

/// A control's byte as 0..1, or -1..1 when it is bipolar.
constexpr float normalised(int8_t control) {
    return static_cast<float>(control) * (1.0f / 127.0f);
}

/// An array of one repeated value, for defaults.
template <std::size_t Size, typename Value>
constexpr std::array<Value, Size> filledWith(Value value) {
    std::array<Value, Size> values{};
    values.fill(value);
    return values;
}

} // namespace Kivo
