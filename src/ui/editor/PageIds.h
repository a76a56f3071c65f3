/// The seven pages of the front panel, by the number that the header, the routing canvas and the
/// active-time counter use, and by the name that the instance state stores as a hash. Constants,
/// for any thread.
#pragma once

#include <array>
#include <string_view>

enum class PageId : int { librarian, routing, modulation, arpeggiator, instance, layers, retro };

inline constexpr int numPages = 7;

/// In the order of the ids; the names are also the pages' component names.
inline constexpr std::array<std::string_view, numPages> pageNames{
    "librarian", "routing", "modulation", "arpeggiator", "instance", "layers", "retro"};

constexpr bool isPageId(int id) {
    return id >= 0 && id < numPages;
}
constexpr std::string_view pageNameOf(PageId id) {
    return pageNames[size_t(id)];
}
