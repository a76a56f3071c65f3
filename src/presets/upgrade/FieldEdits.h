/// Small edits of stored fields that the upgrade's steps share. For the thread that loads.
#pragma once

#include "base/Logging.h"
#include "base/text/Text.h"
#include "model/FixedText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Kivo {

inline constexpr int maxControl = 127;

constexpr int8_t limitedControl(int value) {
    return static_cast<int8_t>(std::clamp(value, 0, maxControl));
}

inline void logBadField(std::string_view field, int value) {
    Logging::log(fmt::format("{} is {}", field, value), LogLevel::error);
}

/// Brings a field to the nearer end of its range, and logs what it held.
template <class Field>
void limitField(Field& field, int low, int high, std::string_view name) {
    const int value = static_cast<int>(field);
    if (value < low || value > high) {
        logBadField(name, value);
        field = static_cast<Field>(std::clamp(value, low, high));
    }
}

/// Replaces an index that lies outside its table, logs what it held and says whether it did.
template <class Field>
bool replaceBadIndex(Field& field, int tableSize, Field fallback, std::string_view name) {
    const int value = static_cast<int>(field);
    if (value >= 0 && value < tableSize)
        return false;
    logBadField(name, value);
    field = fallback;
    return true;
}

inline void replaceNonFinite(float& value, float fallback) {
    if (!std::isfinite(value))
        value = fallback;
}

template <size_t Size>
void replaceNonFinite(std::array<float, Size>& values, const std::array<float, Size>& fallbacks) {
    for (size_t i = 0; i < Size; ++i)
        replaceNonFinite(values[i], fallbacks[i]);
}

template <size_t Size>
void replaceInText(FixedText<Size>& field, std::string_view from, std::string_view to) {
    if (field.view().find(from) != std::string_view::npos)
        field.assign(replaceAll(field.view(), from, to));
}

struct Renaming {
    std::string_view from;
    std::string_view to;
};

/// Looks the text up in any letter case, and says whether the table had it.
template <size_t Size>
bool rename(FixedText<Size>& field, std::span<const Renaming> table) {
    for (const auto& [from, to] : table) {
        if (equalsIgnoringCase(field.view(), from)) {
            field.assign(to);
            return true;
        }
    }
    return false;
}

} // namespace Kivo
