/// A typed field of the engine's memory that a control shows and edits: its address and the type
/// word from which the binder knows how to read and write it. Plain values, for any thread.
#pragma once

#include "model/FixedText.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace Kivo {

/// What kind of field an address points to: bits 16 to 23 of a type word.
enum class FieldKind : uint8_t {
    none,
    float32,
    int8,
    uint8,
    int16,
    int32,
    onOff,      ///< a byte of which only zero or not zero counts
    text,       ///< a zero-padded UTF-8 text of `extra` bytes
    block,      ///< a record that the control reads and writes itself
    proportion, ///< a float from 0 to 1, spread over the control's range
    float64,
    string, ///< a `std::string` holding UTF-8
};

/// Bits 0 to 15 carry the extra: what a plain toggle stores when on, or a text's or block's size.
/// Bits 24 to 31 are flags, kept with a binding and otherwise unused.
namespace TypeWord {
inline constexpr int kindShift = 16;
inline constexpr uint32_t extraMask = 0xFFFF, kindMask = 0xFF, flagsShift = 24;

constexpr uint32_t make(FieldKind kind, uint32_t extra = 0) {
    return (static_cast<uint32_t>(kind) << kindShift) | (extra & extraMask);
}
constexpr FieldKind kindOf(uint32_t word) {
    return static_cast<FieldKind>((word >> kindShift) & kindMask);
}
constexpr uint32_t extraOf(uint32_t word) {
    return word & extraMask;
}
constexpr uint32_t flagsOf(uint32_t word) {
    return word >> flagsShift;
}

/// The kind that a field of type T has unless told otherwise.
template <typename T>
constexpr FieldKind kindFor() {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_enum_v<Plain>)
        return kindFor<std::underlying_type_t<Plain>>();
    else if constexpr (std::is_same_v<Plain, float>)
        return FieldKind::float32;
    else if constexpr (std::is_same_v<Plain, double>)
        return FieldKind::float64;
    else if constexpr (std::is_same_v<Plain, bool>)
        return FieldKind::onOff;
    else if constexpr (std::is_same_v<Plain, int8_t>)
        return FieldKind::int8;
    else if constexpr (std::is_same_v<Plain, uint8_t>)
        return FieldKind::uint8;
    else if constexpr (std::is_same_v<Plain, int16_t>)
        return FieldKind::int16;
    else if constexpr (std::is_same_v<Plain, int32_t>)
        return FieldKind::int32;
    else if constexpr (std::is_same_v<Plain, std::string>)
        return FieldKind::string;
    else
        static_assert(sizeof(T) == 0, "no control can show a field of this type");
}
} // namespace TypeWord

/// Made from the field itself, so that its type decides the type word:
///
///     {.control = &volume, .name = "Volume", .field = layer.amp.volume}
///
/// The named constructors cover what a field's type cannot say; there is no other way to make one.
class BoundField {
public:
    void* address = nullptr;

    constexpr BoundField() = default;

    template <typename T>
        requires(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>)
    constexpr BoundField(T& field)
        : address(&field), word(TypeWord::make(TypeWord::kindFor<T>())) {}

    template <std::size_t Size>
    constexpr BoundField(FixedText<Size>& field)
        : address(field.chars.data()), word(TypeWord::make(FieldKind::text, Size)) {
        static_assert(Size <= TypeWord::extraMask);
    }

    /// A byte that is only on or off.
    template <typename T>
        requires(sizeof(T) == 1)
    static constexpr BoundField onOff(T& field) {
        return {&field, TypeWord::make(FieldKind::onOff)};
    }

    /// An integer field whose plain toggle stores `onValue` when switched on.
    template <typename T>
    static constexpr BoundField toggleStoring(T& field, uint16_t onValue) {
        return {&field, TypeWord::make(TypeWord::kindFor<T>(), onValue)};
    }

    /// A float from 0 to 1 that the control shows across its own range.
    static constexpr BoundField proportion(float& field) {
        return {&field, TypeWord::make(FieldKind::proportion)};
    }

    /// A 16-bit count that no control shows but whose refreshes views follow.
    static constexpr BoundField counter(uint16_t& field) {
        return {&field, TypeWord::make(FieldKind::int16)};
    }

    /// A zero-padded UTF-8 text of `size` bytes within a larger record.
    static constexpr BoundField text(char* chars, std::size_t size) {
        return {chars, TypeWord::make(FieldKind::text, uint32_t(size))};
    }

    /// A whole record that a `MoraDirectMemoryCallback` control reads and writes.
    template <typename Record>
    static constexpr BoundField block(Record& record) {
        static_assert(sizeof(Record) <= TypeWord::extraMask);
        return {&record, TypeWord::make(FieldKind::block, sizeof(Record))};
    }

    /// The first `size` bytes of a record, which such a control reads and writes.
    template <typename Record>
    static constexpr BoundField leadingBytes(Record& record, std::size_t size) {
        return {&record, TypeWord::make(FieldKind::block, uint32_t(size))};
    }

    constexpr FieldKind kind() const { return TypeWord::kindOf(word); }
    /// What a plain toggle stores when on, or a text's or block's size; 0 for the default.
    constexpr uint32_t extra() const { return TypeWord::extraOf(word); }
    constexpr uint32_t flags() const { return TypeWord::flagsOf(word); }
    constexpr bool isSet() const { return address != nullptr; }

private:
    constexpr BoundField(void* fieldAddress, uint32_t typeWord)
        : address(fieldAddress), word(typeWord) {}

    uint32_t word = 0;
};

} // namespace Kivo
