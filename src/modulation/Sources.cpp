/*
 * Holds the names and numbers of the modulation sources and translates between them. Global
 * sources carry explicit numbers, because their table follows the order of the menu; the sources
 * of layers and effect groups are numbered by their place in a list. Global names are matched in
 * exact case and also in the form the menu shows them, the others in any case.
 */
#include "modulation/Sources.h"

#include "base/text/Text.h"

#include <algorithm>
#include <string>

namespace Kivo {
namespace {

// Both marks have the same number, so only the name tells a separator from a column break.
constexpr ModSourceItem separator{static_cast<int>(GlobalSource::menuMark), "-"};
constexpr ModSourceItem columnBreak{static_cast<int>(GlobalSource::menuMark), "^"};

// clang-format off
constexpr ModSourceItem globalSources[] = {
    {0, "---"},
    separator,
    {1, "mod wheel"}, {3, "aftertouch"}, {5, "pitch bend"},
    separator,
    {24, "macro1"}, {25, "macro2"}, {26, "macro3"}, {27, "macro4"},
    separator,
    {22, "LFO1"}, {23, "LFO2"}, {47, "LFO3"}, {48, "LFO4"},
    columnBreak,
    {28, "follow01"}, {29, "follow02"}, {30, "follow03"}, {31, "follow04"},
    {32, "follow05"}, {33, "follow06"}, {34, "follow07"}, {35, "follow08"},
    {36, "follow09"}, {37, "follow10"}, {38, "follow11"}, {39, "follow12"},
    {40, "follow13"}, {41, "follow14"}, {42, "follow15"}, {43, "follow16"},
    separator,
    {44, "fm:main"},
    columnBreak,
    {6, "cc16"}, {7, "cc17"}, {8, "cc18"}, {9, "cc19"},
    {10, "cc20"}, {11, "cc21"}, {12, "cc22"}, {13, "cc23"},
    separator,
    {14, "au1"}, {15, "au2"}, {16, "au3"}, {17, "au4"},
    {18, "au5"}, {19, "au6"}, {20, "au7"}, {21, "au8"},
};
// clang-format on

constexpr std::string_view layerSources[] = {"vel",   "key",   "rnd",   "alt",   "env1", "env2",
                                             "env3",  "env4",  "step1", "step2", "LFO1", "LFO2",
                                             "func1", "func2", "func3", "func4", "func5"};
// The place in the list is the source's number: "vel" is 0, "env1" is 4 and "LFO1" is 10. The
// check catches a missing name, but not a wrong order.
static_assert(std::size(layerSources) == numLayerSources);

constexpr std::string_view groupSources[] = {"LFO1", "LFO2"};
static_assert(std::size(groupSources) == numGroupSources);

// The place of the first match, or -1. "lfo2" gives 11 among the layer sources and 1 among those
// of a group.
int findIgnoringCase(std::span<const std::string_view> names, std::string_view name) {
    const auto found = std::ranges::find_if(
        names, [&](std::string_view candidate) { return equalsIgnoringCase(candidate, name); });
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

/// Whether a text is how the menu shows a macro ("m2", "m2:Cutoff") or follower ("f12:Bass").
bool isMenuItemOf(GlobalSource source, std::string_view text) {
    using enum GlobalSource;
    // The beginning is enough to tell four macros apart, whatever name follows.
    if (const auto macro = placeInRun(source, macro1, macro4))
        return text.starts_with("m" + std::to_string(*macro + 1));
    // Here the whole part before the colon is compared, since "f1" is also the beginning of "f12".
    // Without a colon that part is the entire text.
    if (const auto group = placeInRun(source, follower1, follower16))
        return text.substr(0, text.find(':')) == "f" + std::to_string(*group + 1);
    return false;
}

} // namespace

std::span<const ModSourceItem> modSourceItems() {
    return globalSources;
}

std::optional<std::string_view> globalModSourceName(int number) {
    // Numbers are not places in this table: "LFO3" is 47 but stands right after "LFO2", which is
    // 23. Hence the search.
    const auto* item = std::ranges::find(globalSources, number, &ModSourceItem::number);
    if (item == std::end(globalSources))
        return std::nullopt;
    return item->name;
}

int getModSourceNumber(std::string_view name) {
    // The column break's "^" is refused as a name and gives `none`, while "-" finds the separator
    // and gives `menuMark`.
    if (name != columnBreak.name)
        for (const auto& item : globalSources)
            if (item.name == name || isMenuItemOf(static_cast<GlobalSource>(item.number), name))
                return item.number;
    return static_cast<int>(GlobalSource::none);
}

std::optional<std::string_view> layerModSourceName(int layerSource) {
    // The number is used directly as an index, so both ends are checked first.
    if (layerSource < 0 || layerSource >= numLayerSources)
        return std::nullopt;
    return layerSources[layerSource];
}

int findLayerModSource(std::string_view name) {
    return findIgnoringCase(layerSources, name);
}

int findModSource(std::string_view name) {
    return findIgnoringCase(groupSources, name);
}

} // namespace Kivo
