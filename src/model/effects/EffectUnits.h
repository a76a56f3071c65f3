/// The 23 units of an effect group: their names and where their records lie. Pure functions, for
/// any thread.
#pragma once

#include "model/effects/FxGroupPreset.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace OSHelpers::FX {

/// Presets store a unit's slot id, not its number.
enum class FXId {
    insert1,
    insert2,
    tranceGate,
    filter,
    eq1,
    eq2,
    eq3,
    eq4,
    delay,
    reverb,
    impulse,
    insert3,
    insert4,
    insert5,
    glitch,
    otter,
    boost,
    follower,
    ducker,
    vinylizer,
    bucketDelay,
    vowelFilter,
    particle,
};

inline constexpr int numFXIds = 23;

inline constexpr std::array<FXId, Kivo::numInsertSlots> insertIds{
    FXId::insert1, FXId::insert2, FXId::insert3, FXId::insert4, FXId::insert5};
inline constexpr std::array<FXId, Kivo::numEqBands> eqIds{FXId::eq1, FXId::eq2, FXId::eq3,
                                                          FXId::eq4};

constexpr std::array<FXId, numFXIds> getAllFXIds() {
    std::array<FXId, numFXIds> ids{};
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = FXId(i);
    return ids;
}

/// Whether a stored or computed number names one of the units.
constexpr bool isValid(FXId id) {
    return int(id) >= 0 && int(id) < numFXIds;
}

/// 0..4 for an insert slot, -1 for any other unit.
constexpr int getInsertIndex(FXId id) {
    const auto found = std::ranges::find(insertIds, id);
    return found == insertIds.end() ? -1 : int(found - insertIds.begin());
}

/// 0..3 for an equaliser band, -1 for any other unit.
constexpr int getEqBandIndex(FXId id) {
    return id >= FXId::eq1 && id <= FXId::eq4 ? int(id) - int(FXId::eq1) : -1;
}

constexpr bool isInsert(FXId id) {
    return getInsertIndex(id) >= 0;
}

/// The text that stands for the unit in a stored chain; empty for no unit.
const char* getSlotId(FXId id);

/// The unit that a slot id names, in any letter case.
std::optional<FXId> fxIdFromName(std::string_view name);

/// The text shown for a slot id or for the name of an insert type.
juce::String getDisplayName(const juce::String& slotIdOrTypeName);

/// The unit's enabled byte; null for no unit.
uint8_t* getPresetData(FX_CHAIN_PRESET& chain, FXId id);
bool isEnabled(const FX_CHAIN_PRESET& chain, FXId id);

/// The unit's whole record, to copy or compare; empty for no unit.
std::span<std::byte> getPresetDataAndSize(FX_CHAIN_PRESET& chain, FXId id);

/// Whether a unit's settings leave the sound dry, and the modulation destinations that could still
/// bring it in. A name is null where the unit has no such control.
struct MixParameter {
    bool leftDry = false;
    const char* dry = nullptr;
    const char* wet = nullptr;
    const char* mix = nullptr;
};
MixParameter getMixParameter(const FX_GROUP_PRESET& group, FXId id);

} // namespace OSHelpers::FX
