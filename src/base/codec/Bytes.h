/// Byte buffers, and views of records and texts as bytes. For any thread.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Kivo {

static_assert(std::endian::native == std::endian::little,
              "Stored records are little-endian and are copied byte for byte");

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;
using MutableByteSpan = std::span<uint8_t>;

/// A type whose bytes in memory are its stored form.
template <typename T>
concept StoredRecord = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> &&
                       !std::ranges::enable_borrowed_range<std::remove_cv_t<T>>;

inline ByteSpan asBytes(const void* data, size_t size) {
    return {static_cast<const uint8_t*>(data), size};
}

inline ByteSpan asBytes(std::string_view text) {
    return asBytes(text.data(), text.size());
}

inline std::string_view asText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <StoredRecord T>
ByteSpan bytesOf(const T& record) {
    return asBytes(&record, sizeof record);
}

template <StoredRecord T>
MutableByteSpan mutableBytesOf(T& record) {
    return {reinterpret_cast<uint8_t*>(&record), sizeof record};
}

/// The smallest multiple of `step` that is not below `size`.
constexpr size_t roundUpTo(size_t size, size_t step) {
    return (size + step - 1) / step * step;
}

} // namespace Kivo
