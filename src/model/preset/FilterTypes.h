#pragma once
/// The filter types that a layer can choose, and the module and mode that play each. Any thread.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace Kivo {

// clang-format off
enum class FilterType : int8_t {
    ecoLowPass6, ecoLowPass12, ecoLowPass24,
    ecoHighPass6, ecoHighPass12, ecoHighPass24,
    ecoBandPass6, ecoBandPass12, ecoBandPass24,
    ecoNotch6, ecoNotch12, ecoNotch24,
    qualityLowPass6, qualityLowPass12, qualityLowPass24,
    qualityHighPass6, qualityHighPass12, qualityHighPass24,
    qualityBandPass6, qualityBandPass12, qualityBandPass24,
    qualityNotch6, qualityNotch12, qualityNotch24,
    combFeedbackPositive, combFeedbackNegative, combFeedForwardPositive, combFeedForwardNegative,
    ladderLowPass24, ladderHighPass24,
    vintageLowPass12, vintageLowPass24, vintageHighPass12, vintageHighPass24,
    vintageBandPass12, vintageBandPass24, vintageNotch12, vintageNotch24,
    vowel,
};

/// The short names that menus show, by type.
inline constexpr auto filterTypeNames = std::to_array<std::string_view>({
    "lp6", "lp12", "lp24", "hp6", "hp12", "hp24",
    "bp6", "bp12", "bp24", "notch6", "notch12", "notch24",
    "a-lp6", "a-lp12", "a-lp24", "a-hp6", "a-hp12", "a-hp24",
    "a-bp6", "a-bp12", "a-bp24", "a-notch6", "a-notch12", "a-notch24",
    "fbkPos", "fbkNeg", "ffwPos", "ffwNeg",
    "m-lp24", "m-hp24",
    "v-lp12", "v-lp24", "v-hp12", "v-hp24", "v-bp12", "v-bp24", "v-notch12", "v-notch24",
    "vowel",
});
// clang-format on

inline constexpr int numFilterTypes = static_cast<int>(FilterType::vowel) + 1;
static_assert(filterTypeNames.size() == numFilterTypes);

/// The class of module behind a run of filter types.
enum class FilterModel : uint8_t { stateVariable, multimode, comb, ladder, analogModel, vowel };
inline constexpr int numFilterModels = 6;

struct FilterTypeInfo {
    FilterModel model;
    int mode; ///< the type's position among those of its model

    bool operator==(const FilterTypeInfo&) const = default;
};

/// A stored type outside the list counts as the nearest one inside.
constexpr FilterTypeInfo getFilterTypeInfo(FilterType type) {
    constexpr std::array<FilterType, numFilterModels> firstTypeOfModel{
        FilterType::ecoLowPass6,     FilterType::qualityLowPass6,  FilterType::combFeedbackPositive,
        FilterType::ladderLowPass24, FilterType::vintageLowPass12, FilterType::vowel};

    const auto known = std::clamp(type, FilterType::ecoLowPass6, FilterType::vowel);
    const auto first = std::ranges::upper_bound(firstTypeOfModel, known) - 1;
    return {static_cast<FilterModel>(first - firstTypeOfModel.begin()),
            static_cast<int>(known) - static_cast<int>(*first)};
}

} // namespace Kivo
