/// The modulation sources of the preset, of a layer and of an effect group. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Kivo {

/// The sources of the preset's global routes. Presets store these numbers.
enum class GlobalSource : int8_t {
    menuMark = -1, ///< a separator or column break of the menu
    none = 0,
    modWheel = 1,
    aftertouch = 3,
    pitchBend = 5,
    cc16 = 6,
    cc23 = 13,
    automation1 = 14,
    automation8 = 21,
    lfo1 = 22,
    lfo2 = 23,
    macro1 = 24,
    macro4 = 27,
    follower1 = 28, ///< the envelope follower of the first effect group
    follower16 = 43,
    mainFollower = 44,
    lfo3 = 47,
    lfo4 = 48,
};

/// The sources of a layer's routes and functions. Presets store their names.
enum class LayerSource {
    velocity,
    key,
    random,
    alternate,
    env1,
    env2,
    env3,
    env4,
    step1,
    step2,
    lfo1,
    lfo2,
    func1,
    func2,
    func3,
    func4,
    func5,
    count
};

/// The sources of an effect group's routes. Presets store their names.
enum class GroupSource { lfo1, lfo2, count };

inline constexpr int numLayerSources = static_cast<int>(LayerSource::count);
inline constexpr int numGroupSources = static_cast<int>(GroupSource::count);

/// The preset's four LFOs, whose numbers do not form a run.
inline constexpr GlobalSource globalLfoSources[] = {GlobalSource::lfo1, GlobalSource::lfo2,
                                                    GlobalSource::lfo3, GlobalSource::lfo4};

/// A member of a run of sources: `nthSource(GlobalSource::macro1, 2)` is the third macro.
template <class Source>
constexpr Source nthSource(Source first, int n) {
    return static_cast<Source>(static_cast<int>(first) + n);
}

/// The place of a source in the run from `first` to `last`, if it belongs to it.
template <class Source>
constexpr std::optional<int> placeInRun(Source source, Source first, Source last) {
    if (source < first || source > last)
        return std::nullopt;
    return static_cast<int>(source) - static_cast<int>(first);
}

struct ModSourceItem {
    int number; ///< a `GlobalSource`
    std::string_view name;
};

/// The global sources in menu order, with the menu's separators and column breaks.
std::span<const ModSourceItem> modSourceItems();

/// The name of a global source number; nothing for a number that is no source. -1 gives "-".
std::optional<std::string_view> globalModSourceName(int number);

/// The global source of a name or of a trimmed menu item ("m2:Cutoff", "f12"), in exact case;
/// 0 when there is none.
int getModSourceNumber(std::string_view name);

/// The name that a layer's route stores for a `LayerSource`; nothing outside the list.
std::optional<std::string_view> layerModSourceName(int layerSource);

/// The `LayerSource` of a name in any letter case, or -1.
int findLayerModSource(std::string_view name);

/// The `GroupSource` of a name in any letter case, or -1.
int findModSource(std::string_view name);

} // namespace Kivo
