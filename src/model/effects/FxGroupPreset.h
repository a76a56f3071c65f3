/// The stored record of an effect group: plain data, edited on the message thread and read by the
/// audio thread. Stored byte for byte, so the layouts are frozen.
#pragma once

#include "model/FixedText.h"
#include "model/ModulationSlots.h"
#include "model/Modulators.h"
#include "model/effects/InsertPreset.h"
#include "model/effects/UnitPresets.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace Kivo {

inline constexpr int numEqBands = 4;

/// The index of a group for code that calls the main group -1.
constexpr int fxGroupIndex(int group) {
    return (group + numFxGroups) % numFxGroups;
}

} // namespace Kivo

/// The band split of one chain position: a distortion insert there treats only the middle band.
struct FX_CHAIN_FX_PROP {
    uint8_t split = 0;
    int8_t lowSplit = 20;   ///< 0..127, ten octaves up from 16 Hz
    int8_t highSplit = 100; ///< likewise
    uint8_t reserved = 0;
};

/// The order in which a group runs its units.
struct FX_CHAIN_PROP {
    static constexpr int maxLength = Kivo::maxChainLength;

    /// The number of positions in use, whatever a file has left in `count`.
    constexpr int length() const { return std::clamp<int>(count, 0, maxLength); }

    Kivo::FixedText<64> rackName; ///< the rack preset that was loaded last
    int8_t count = 0;
    std::array<Kivo::FixedText<16>, maxLength> slotIds; ///< see `OSHelpers::FX::getSlotId`
    uint8_t bypass = 0;                                 ///< on: the group's input passes dry
    std::array<FX_CHAIN_FX_PROP, maxLength> positions;
};
static_assert(Kivo::isStoredAs<FX_CHAIN_PROP>(706));
static_assert(offsetof(FX_CHAIN_PROP, bypass) == 577);

/// A chain and the settings of every unit, whether the chain holds it or not.
struct FX_CHAIN_PRESET {
    FX_CHAIN_PROP properties;
    DELAY_PRESET delay;
    REVERB_PRESET reverb;
    Kivo::Reserved<2> padding{};
    IMPULSE_PRESET impulse;
    GLITCH_PRESET glitch;
    OTTER_PRESET otter;
    MAIN_FILTER_PRESET filter;
    TG_PRESET tranceGate;
    std::array<EQ_BAND, Kivo::numEqBands> eq;
    std::array<INSERT_FX_PRESET, Kivo::numInsertSlots> inserts;
    BAND_BOOST boost;
    ENV_FOLLOWER_PRESET follower;
    DUCKER_PRESET ducker;
    VINYLIZER_PRESET vinylizer;
    BBD_PRESET bucketDelay;
    VOWEL_FILTER_PRESET vowelFilter;
    PARTICLE_PRESET particle;
    Kivo::Reserved<2> endPadding{};
};
static_assert(Kivo::isStoredAs<FX_CHAIN_PRESET>(43484));
static_assert(offsetof(FX_CHAIN_PRESET, impulse) == 768);
static_assert(offsetof(FX_CHAIN_PRESET, filter) == 37800);
static_assert(offsetof(FX_CHAIN_PRESET, inserts) == 37968);
static_assert(offsetof(FX_CHAIN_PRESET, particle) == 43467);

struct FX_GROUP_PROPERTIES {
    Kivo::FixedText<64> name;
    uint8_t enabled = 0;
};
static_assert(Kivo::isStoredAs<FX_GROUP_PROPERTIES>(65));

/// One of a group's two LFOs. The values run from 0 to 127.
struct FX_GROUP_LFO_PRESET {
    Kivo::LfoShape shape = Kivo::LfoShape::sine;
    int8_t speed = 0;
    int8_t sync = 0;    ///< 0 or 1
    int8_t trigger = 0; ///< 0 or 1
    int8_t offset = 0;
    int8_t granular = 0;
    int8_t smooth = 127;
    int8_t depth = 127;
};
static_assert(Kivo::isStoredAs<FX_GROUP_LFO_PRESET>(8));

struct FX_GROUP_PRESET {
    static constexpr int numLfos = 2;
    static constexpr int numModSlots = 8;

    FX_GROUP_PROPERTIES properties;
    Kivo::Reserved<3> padding{};
    FX_CHAIN_PRESET chain;
    std::array<FX_GROUP_LFO_PRESET, numLfos> lfos;
    std::array<MODMATRIX2_SLOT, numModSlots> modSlots; ///< from the LFOs to the group's own units
};
static_assert(Kivo::isStoredAs<FX_GROUP_PRESET>(43856));
static_assert(offsetof(FX_GROUP_PRESET, chain) == 68);
static_assert(offsetof(FX_GROUP_PRESET, lfos) == 43552);
