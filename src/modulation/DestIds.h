/// From the ids that presets store to destination indexes, and back. Any thread but the audio
/// thread: the first look-up builds its map, and a miss is logged.
///
/// An id is the prefix of its block ("osc3", "l16", "x2", "xM") and a local id ("Vol", "ch2Dry").
/// Look-ups ignore letter case.
#pragma once

#include "modulation/DestIndex.h"

#include <optional>
#include <string>
#include <string_view>

namespace Kivo {

/// The oscillator, layer or effect group that a destination belongs to.
struct DestOwner {
    enum class Kind { preset, oscillator, layer, group };

    Kind kind = Kind::preset;
    int number = 0; ///< from 0

    /// What opens the full ids of its destinations; nothing for the preset's own.
    std::string idPrefix() const;
};

/// These three take an index from 0 to `numModDests - 1`.
DestOwner ownerOfDest(int index);
std::string localDestId(int index);
std::string localDestText(int index);

/// The full id in the spelling that presets store; nothing for an index that is out of range.
std::optional<std::string> modDestId(int index);

/// The index of a full id, without a word in the log when there is none.
std::optional<int> lookUpModDest(std::string_view id);

/// The index of a full id; `noDest` and a warning when there is none.
int findModDest(std::string_view id);

/// The index of a group's local id; -1 and a warning when there is none.
int findFxGroupModDest(int group, std::string_view id);

} // namespace Kivo

namespace OSHelpers::Layer {

/// The index of a layer's local id; -1 and a warning when there is none.
int findModDest(std::string_view id, int layer);

} // namespace OSHelpers::Layer
