/// A set of oscillator slots that is walked in ascending order at the cost of its members alone.
/// Any thread.
#pragma once

#include <bit>
#include <cstdint>

namespace Kivo {

class SlotMask {
public:
    constexpr SlotMask() = default;
    static constexpr SlotMask only(int slot) { return SlotMask(uint64_t{1} << slot); }

    constexpr void add(int slot) { bits |= only(slot).bits; }
    constexpr bool contains(int slot) const { return (bits & only(slot).bits) != 0; }
    constexpr bool empty() const { return bits == 0; }
    constexpr int size() const { return std::popcount(bits); }

    /// The member at that place, counted from the lowest; `place` is below `size()`.
    constexpr int operator[](int place) const {
        auto member = begin();
        while (place-- > 0)
            ++member;
        return *member;
    }

    constexpr SlotMask operator&(SlotMask other) const { return SlotMask(bits & other.bits); }

    struct Iterator {
        constexpr int operator*() const { return std::countr_zero(rest); }
        constexpr void operator++() { rest &= rest - 1; }
        constexpr bool operator==(const Iterator&) const = default;

        uint64_t rest;
    };
    constexpr Iterator begin() const { return {bits}; }
    constexpr Iterator end() const { return {0}; }

private:
    constexpr explicit SlotMask(uint64_t bits) : bits(bits) {}

    uint64_t bits = 0;
};

} // namespace Kivo
