/// The one table of codes and display texts behind all ids, lists and menus. Any thread.
#pragma once

#include "modulation/DestIndex.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace Kivo {

/// What one destination is called, without the prefix of its block. For an insert slot both texts
/// hold "{}" in place of the slot's number.
struct DestName {
    std::string_view code; ///< stored in presets, so never changed
    std::string_view text; ///< shown to the user; UTF-8
};

/// The names of one block, in the order of its enum.
template <class Dest>
std::span<const DestName> destNames();

template <>
std::span<const DestName> destNames<GlobalDest>();
template <>
std::span<const DestName> destNames<ArpGateDest>();
template <>
std::span<const DestName> destNames<OscDest>();
template <>
std::span<const DestName> destNames<LayerDest>();
template <>
std::span<const DestName> destNames<GroupDest>();
template <>
std::span<const DestName> destNames<InsertDest>();

/// Builds a block's table; a row that is missing or out of step with the enum fails to compile.
template <class Dest>
consteval auto inIndexOrder(const std::pair<Dest, DestName> (&rows)[destCount<Dest>]) {
    std::array<DestName, destCount<Dest>> names;
    for (int i = 0; i < destCount<Dest>; ++i) {
        if (positionOf(rows[i].first) != i)
            throw std::logic_error("destination table out of step with its enum");
        names[static_cast<size_t>(i)] = rows[i].second;
    }
    return names;
}

} // namespace Kivo
