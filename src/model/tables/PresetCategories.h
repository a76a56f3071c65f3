/// The categories whose two-letter code opens a preset's name, as in "BA Deep". Any thread.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace Kivo {

inline constexpr std::array<std::string_view, 28> presetCategories{
    "-- Unknown",    "AR Arpeggio",      "AT Atmosphere", "BA Bass",           "BL Bell",
    "BR Brass",      "CH Chord",         "CL Classical",  "DL Drumloop",       "DR Drums",
    "FX FX Sound",   "GT Guitar",        "LD Lead",       "LP Live Loop Menu", "MA Mallet",
    "OC Orchestra",  "OR Organ",         "PD Pads",       "PL Plucked",        "PN Piano",
    "RD Reed",       "SC Screech",       "SQ Sequence",   "ST Strings",        "SY Synth",
    "TG Trancegate", "VO Vocal / Choir", "WW Woodwinds"};

inline constexpr size_t unknownCategory = 0;
inline constexpr size_t categoryCodeLength = 2;

constexpr std::string_view getCategoryCode(size_t index) {
    return presetCategories[index].substr(0, categoryCodeLength);
}

/// Whether the name opens with a category's code and a space.
constexpr bool hasCategoryPrefix(std::string_view name) {
    return std::ranges::any_of(presetCategories, [name](std::string_view category) {
        return name.starts_with(category.substr(0, categoryCodeLength + 1));
    });
}

} // namespace Kivo
