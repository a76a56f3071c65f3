#pragma once
/// The stored record of a layer: its oscillators, filters, amplifier, arpeggiator and modulation.
/// Edited on the message thread, read by the commit and the audio thread.

#include "model/ModulationSlots.h"
#include "model/Modulators.h"
#include "model/preset/Arpeggiator.h"
#include "model/preset/FilterTypes.h"

namespace Kivo {

/// Which of a layer's oscillators a note plays.
enum class OscillatorMode : int8_t { all, random, inTurn };

/// The event that starts a layer's voices.
enum class TriggerMode : int8_t { noteOn, noteOff, pedalOn, pedalOff };

enum class PortamentoMode : int8_t { poly, retrigger, legato };

} // namespace Kivo

struct LAY_PROPERTIES {
    uint8_t enabled = 0; ///< the layer exists
    uint8_t active = 0;  ///< written by the commit: enabled, with at least one loaded oscillator
    Kivo::OscillatorMode oscillatorMode = Kivo::OscillatorMode::all;
    Kivo::TriggerMode triggerMode = Kivo::TriggerMode::noteOn;
    int8_t probability = 100; ///< percent of the notes that sound
    Kivo::FixedText<64> name;
    int8_t gain = 0; ///< bipolar
    int8_t fxGroup = Kivo::mainFxGroup;
    uint8_t mute = 0;
    uint8_t ignoreScale = 0; ///< notes are not snapped to the instance's scale
};
static_assert(Kivo::isStoredAs<LAY_PROPERTIES>(73));
static_assert(offsetof(LAY_PROPERTIES, fxGroup) == 70);

struct LAY_SOURCE_OSC {
    std::array<uint8_t, Kivo::numOscillators> plays{}; ///< a switch for each oscillator slot
};
static_assert(Kivo::isStoredAs<LAY_SOURCE_OSC>(64));

struct FILTER_ROUTING_PRESET {
    uint8_t parallel = 0;
    int8_t mix = 64; ///< between the two filters when they are parallel
};
static_assert(Kivo::isStoredAs<FILTER_ROUTING_PRESET>(2));

struct FILTER_PRESET {
    uint8_t enabled = 0;
    Kivo::FilterType type = Kivo::FilterType::ecoLowPass24;
    int8_t cutoff = 118;
    int8_t resonance = 0;
    int8_t envelopeAmount = 46;   ///< bipolar
    int8_t keyTracking = 34;      ///< bipolar
    int8_t velocityTracking = 82; ///< bipolar
    int8_t random = 0;            ///< bipolar: a cutoff offset drawn for each note
    int8_t delay = 0;
    int8_t attack = 0;
    int8_t hold = 0;
    int8_t decay = 38;
    int8_t sustain = 0;
    int8_t release = 127;
    int8_t velocityToResonance = 0; ///< bipolar
    int8_t velocityToEnvelope = 0;  ///< bipolar
    int8_t drive = 0;
};
static_assert(Kivo::isStoredAs<FILTER_PRESET>(17));

struct AMP_PRESET {
    int8_t drive = 0;
    int8_t volume = 89;
    int8_t pan = 64;
    int8_t velocityTracking = 0; ///< bipolar
    int8_t spread = 0;           ///< bipolar: pans successive notes apart
    int8_t randomPan = 0;
    int8_t declick = 0;
    int8_t attack = 0;
    int8_t hold = 0;
    int8_t decay = 0;
    int8_t sustain = 127;
    int8_t release = 64;
    int8_t spike = 0;       ///< a short boost at the start of a note
    int8_t keyTracking = 0; ///< bipolar: pans by key
};
static_assert(Kivo::isStoredAs<AMP_PRESET>(14));

struct PORTAMENTO_PRESET {
    Kivo::PortamentoMode mode = Kivo::PortamentoMode::poly;
    int8_t speed = 0; ///< 0..23: instant and 1/64 to 1/1, straight, triplet and dotted
    uint8_t enabled = 0;
};
static_assert(Kivo::isStoredAs<PORTAMENTO_PRESET>(3));

/// A layer's keys before format 4.5. The upgrade turns these ranges into key zones.
struct KEYRANGE_PRESET {
    int8_t low = 0;
    int8_t high = 0;
};
static_assert(Kivo::isStoredAs<KEYRANGE_PRESET>(2));

struct LAY_PRESET {
    static constexpr int numFilters = 2;
    static constexpr int numLfos = 2;
    static constexpr int numEnvelopes = 4;
    static constexpr int numStepModulators = 2;
    static constexpr int numFunctions = 5;
    static constexpr int numModSlots = 14;
    static constexpr int8_t noKeyZone = -1;

    LAY_PROPERTIES properties;
    LAY_SOURCE_OSC sources;
    FILTER_ROUTING_PRESET filterRouting;
    std::array<FILTER_PRESET, numFilters> filters{};
    AMP_PRESET amp;
    PORTAMENTO_PRESET portamento;
    KEYRANGE_PRESET legacyKeyRange;
    ARP_PRESET arp;
    ARP_PATTERN_PRESET arpPattern;
    SEQUENCE_PRESET sequence;
    std::array<LFO_PRESET, numLfos> lfos{};
    Kivo::Reserved<2> reserved{};
    std::array<MULTISTAGE_ENV_PRESET, numEnvelopes> envelopes{};
    std::array<STEPSEQUENCER_PRESET, numStepModulators> stepModulators{};
    int8_t keyZone = 0; ///< index into the preset's key zones; also picks the layer's colour
    std::array<FUNCMATRIX_SLOT, numFunctions> functions{};
    std::array<MODMATRIX2_SLOT, numModSlots> modSlots{};
    Kivo::Reserved<3> reservedTail{};
};
static_assert(Kivo::isStoredAs<LAY_PRESET>(15068));
static_assert(offsetof(LAY_PRESET, filters) == 139);
static_assert(offsetof(LAY_PRESET, arp) == 192);
static_assert(offsetof(LAY_PRESET, lfos) == 7926);
static_assert(offsetof(LAY_PRESET, envelopes) == 8004);
static_assert(offsetof(LAY_PRESET, keyZone) == 14380);
static_assert(offsetof(LAY_PRESET, modSlots) == 14561);
