/// What a preset's modulation rows use, and what they are doing right now. Message thread.
#pragma once

#include "model/preset/Preset.h"
#include "modulation/ModulationTable.h"

#include <functional>
#include <optional>
#include <string_view>

namespace Kivo {

/// Whether any row's destination contains the text, in exact case: "ch1Dry" finds "x2ch1Dry".
bool isModDestUsed(const OS_PRESET& preset, std::string_view text);

/// The same for the preset's own matrix alone, and for one effect group's.
bool isModDestUsedInMatrix(const OS_PRESET& preset, std::string_view text);
bool isModDestUsedInFxGroup(const OS_PRESET& preset, int group, std::string_view text);

/// Whether a row of the preset's own matrix has this `GlobalSource` number.
bool isFollowerUsed(const OS_PRESET& preset, int source);

/// The modulation of a running engine, as the editor shows it.
struct LiveModulation {
    const OS_PRESET& preset;
    const ModulationTable& table;
    /// The sounding voice that displays follow in a layer, if it has one.
    std::function<std::optional<int>(int layer)> findDisplayVoice;
};

/// The current offset of a destination, with the display voice's share for those of layers.
/// An index that names none reads as `noDest`.
float getModValue(const LiveModulation& live, int index);

/// The same for the destination of a row. An unknown one is logged on every call, and so is "---"
/// in the row of a layer or group: skip empty rows.
float getGlobalSlotModValue(const LiveModulation& live, int slot);
float getLayerSlotModValue(const LiveModulation& live, int layer, int slot);
float getFxGroupSlotModValue(const LiveModulation& live, int group, int slot);

} // namespace Kivo
