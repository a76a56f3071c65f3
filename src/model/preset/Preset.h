#pragma once
/// The preset image: the whole sound as one plain value. The message thread and the loaders change
/// it, the audio thread reads it. At over a megabyte, it does not belong on a stack.

#include "model/effects/FxGroupPreset.h"
#include "model/preset/FMPreset.h"
#include "model/preset/Layer.h"
#include "model/preset/Oscillator.h"
#include "model/preset/PresetSections.h"

struct OS_PRESET {
    static constexpr int numModSlots = 24;
    static constexpr int numLfos = 4;
    static constexpr int numMacros = 4;

    template <typename Record>
    using PerOscillator = std::array<Record, Kivo::numOscillators>;

    /// The init preset: every record at its defaults, no layer and no effect group enabled.
    OS_PRESET();

    FX_GROUP_PRESET& mainGroup() { return fxGroups[Kivo::mainFxGroup]; }
    const FX_GROUP_PRESET& mainGroup() const { return fxGroups[Kivo::mainFxGroup]; }

    ENDIAN_PRESET endian;
    Kivo::Reserved<3> reservedAfterEndian{};
    VERSION_PRESET version;
    PROPERTIES_PRESET properties;

    PerOscillator<OSC_PRESET> oscillators;
    PerOscillator<OSC_NAME_PRESET> oscillatorNames;
    PerOscillator<Kivo::FMPreset> fm;
    PerOscillator<CLOUD_PRESET> cloud;
    PerOscillator<RETRO_PRESET> retro;
    PerOscillator<GRAIN_PRESET> grain;
    std::array<LAY_PRESET, Kivo::numLayers> layers;

    VER3_LIMITER_PRESET legacyLimiter;
    Kivo::Reserved<3> reservedAfterLimiter{};
    FX_CHAIN_PRESET legacyChain; ///< where the main effects were before there were groups

    FILTER_MOD_PRESET filterMod;
    AMP_MOD_PRESET ampMod;
    VIBRATO_PRESET vibrato;
    PITCHBEND_PRESET pitchBend;
    PORTAMENTO_PRESET portamento{.speed = 2}; ///< when on, replaces those of all layers
    Kivo::Reserved<1> reservedAfterPortamento{};
    std::array<MODMATRIX_SLOT, numModSlots> modSlots;
    std::array<USER_LFO_PRESET, numLfos> lfos;
    ARP_PRESET arp;
    ARP_PATTERN_PRESET arpPattern;
    SEQUENCE_PRESET sequence;
    std::array<FEATURE_MATRIX_LINE, Kivo::numLayers> featureMatrix;
    PerOscillator<OSC_MATRIX_LINE> oscillatorMatrix;
    std::array<MACROS_PRESET, numMacros> macros{
        {{.name = "Macro 1"}, {.name = "Macro 2"}, {.name = "Macro 3"}, {.name = "Macro 4"}}};
    KEYZONE_PRESET keyZones;
    Kivo::Reserved<3> reservedAfterKeyZones{};

    // The wheels are played, not saved.
    float pitchWheel = 0.5f; ///< 0..1
    float modWheel = 0.0f;   ///< 0..1
    Kivo::Reserved<4> reservedAfterWheels{};

    std::array<FX_GROUP_PRESET, Kivo::numFxGroups> fxGroups;
};
static_assert(Kivo::isStoredAs<OS_PRESET>(1'091'660));
static_assert(offsetof(OS_PRESET, oscillators) == 260);
static_assert(offsetof(OS_PRESET, layers) == 52'740);
static_assert(offsetof(OS_PRESET, legacyChain) == 293'836);
static_assert(offsetof(OS_PRESET, modSlots) == 337'350);
static_assert(offsetof(OS_PRESET, featureMatrix) == 345'708);
static_assert(offsetof(OS_PRESET, pitchWheel) == 346'096);
static_assert(offsetof(OS_PRESET, fxGroups) == 346'108);

namespace Kivo {

/// Writes the init preset over every byte of the image.
void makeInitPreset(OS_PRESET& image);

} // namespace Kivo
