#pragma once
/// The settings that belong to a plug-in instance and outlive a change of preset. The host saves
/// them beside the preset. Edited on the message thread; the audio thread reads those on sound.

#include "model/InstanceView.h"
#include "model/preset/PresetSections.h"

namespace Kivo {

enum class OutputGain : int8_t { minus6dB, unity, plus6dB };

/// The engine's tempo against the host's.
enum class TempoMode : int8_t { half, normal, twice };

/// Which of the held keys gives the arpeggiator its velocity.
enum class ArpVelocitySource : int8_t { first, last };

/// Whether a pattern restarts with every new chord, or runs on through a short gap.
enum class ArpSync : int8_t { hard, soft };

/// Which notes are snapped to the scale.
enum class ScaleMode : int8_t { off, playedAndArpeggiated, played, arpeggiated };

enum class ScaleType : int8_t {
    custom,
    major,
    minor,
    dorian,
    phrygian,
    lydian,
    mixolydian,
    locrian
};

/// What the user has pinned about a section of the sound.
struct SectionLock {
    static constexpr uint8_t lockedBit = 1;
    static constexpr uint8_t globalOffBit = 2;

    uint8_t bits = 0;

    /// The section keeps its settings when a preset is loaded.
    constexpr bool locked() const { return (bits & lockedBit) != 0; }
    /// The section is off whatever the preset says.
    constexpr bool globalOff() const { return (bits & globalOffBit) != 0; }
};

} // namespace Kivo

/// A `Lock` switch keeps that part of the sound when a preset is loaded.
struct INSTANCE_SOUND_PRESET {
    int16_t masterTuning = 440;                 ///< hertz
    int16_t polyphony = Kivo::defaultPolyphony; ///< for presets that state none
    int8_t transpose = 0;                       ///< octaves
    int8_t velocityCurve = 0;                   ///< -10..10
    Kivo::OutputGain outputGain = Kivo::OutputGain::unity;
    Kivo::ArpVelocitySource arpVelocitySource = Kivo::ArpVelocitySource::first;
    Kivo::Reserved<2> reservedBeforeLocks{};
    uint8_t arpLock = 0;
    uint8_t tranceGateLock = 0;
    Kivo::Reserved<2> reservedLocks{};
    Kivo::SectionLock ampModLock;
    Kivo::Reserved<1> reservedAfterAmpModLock{};
    Kivo::SectionLock mainFilterLock;
    Kivo::SectionLock mainDelayLock;
    Kivo::SectionLock mainReverbLock;
    Kivo::SectionLock filterModLock;
    Kivo::TempoMode tempoMode = Kivo::TempoMode::normal;
    int8_t previewVolume = 64;
    uint8_t previewEnabled = 1;
    Kivo::Reserved<1> reservedAfterPreview{};
    uint8_t vibratoLock = 0;
    uint8_t pitchBendLock = 0;
    uint8_t portamentoLock = 0;
    uint8_t voicesLock = 0; ///< polyphony and velocity to volume
    Kivo::ArpSync arpSync = Kivo::ArpSync::soft;
    uint8_t mainEffectsLock = 0;
    uint8_t hold = 0;
    Kivo::Reserved<1> reservedTail{};
};
static_assert(Kivo::isStoredAs<INSTANCE_SOUND_PRESET>(32));
static_assert(offsetof(INSTANCE_SOUND_PRESET, arpLock) == 10);
static_assert(offsetof(INSTANCE_SOUND_PRESET, ampModLock) == 14);
static_assert(offsetof(INSTANCE_SOUND_PRESET, tempoMode) == 20);
static_assert(offsetof(INSTANCE_SOUND_PRESET, hold) == 30);

struct MICROTUNING_PRESET {
    Kivo::FixedText<128> name; ///< empty for equal temperament
    uint8_t fromUserFile = 0;
    Kivo::Reserved<3> reserved{};
    std::array<float, 128> pitches{}; ///< in semitones, for each MIDI note
};
static_assert(Kivo::isStoredAs<MICROTUNING_PRESET>(644));

/// The MIDI controller that is assigned to each action and host parameter.
struct MIDILEARN_PRESET {
    static constexpr uint8_t unassigned = 130;

    uint8_t randomPreset = 95;
    uint8_t previousPreset = 96;
    uint8_t nextPreset = 97;
    uint8_t previousFolder = 98;
    uint8_t nextFolder = 99;
    Kivo::Reserved<3> reserved{};

    uint8_t mainFilter = unassigned;
    uint8_t mainCutoff = 74;
    uint8_t mainResonance = 71;
    uint8_t delayMix = 94;
    uint8_t delayModulation = unassigned;
    uint8_t delayFeedback = 25;
    uint8_t delayLowCut = unassigned;
    uint8_t delayHighCut = 26;
    uint8_t reverbMix = 91;
    uint8_t reverbModulation = unassigned;
    uint8_t reverbDecay = 27;
    uint8_t reverbLowCut = unassigned;
    uint8_t reverbHighCut = unassigned;
    uint8_t output = 9;

    uint8_t fltModEnvelope = 44;
    uint8_t fltModCutoff = 45;
    uint8_t fltModResonance = 46;
    uint8_t fltModAttack = 28;
    uint8_t fltModDecay = 29;
    uint8_t fltModSustain = 30;
    uint8_t fltModRelease = 31;

    uint8_t ampModPan = 10;
    uint8_t ampModSpike = unassigned;
    uint8_t ampModSpread = 8;
    uint8_t ampModAttack = 73;
    uint8_t ampModDecay = 75;
    uint8_t ampModSustain = 24;
    uint8_t ampModRelease = 72;

    uint8_t macro1 = 12;
    uint8_t macro2 = 13;
    uint8_t macro3 = 14;
    uint8_t macro4 = 15;
    uint8_t fltModVelocity = unassigned;
    uint8_t ampModDrive = unassigned;
    uint8_t modWheel = 1;
    Kivo::Reserved<1> reservedTail{};
};
static_assert(Kivo::isStoredAs<MIDILEARN_PRESET>(44));
static_assert(offsetof(MIDILEARN_PRESET, macro1) == 36);

struct SCALE_PRESET {
    Kivo::ScaleMode mode = Kivo::ScaleMode::off;
    int8_t root = 0; ///< 0 is C
    Kivo::ScaleType type = Kivo::ScaleType::major;
    Kivo::Reserved<1> reserved{};
    /// Where `ScaleType::custom` sends each semitone above the root.
    std::array<int8_t, 12> customNotes{0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11};
};
static_assert(Kivo::isStoredAs<SCALE_PRESET>(16));

/// The host parameters that only feed modulation: no field of the sound holds them, so the host
/// keeps them in its project through the bank state. Normalised, as the host sees them.
struct INSTANCE_HOST_PARAMS_PRESET {
    static constexpr int numAutomationSources = 8;

    std::array<float, numAutomationSources> automationSources{};
    float aftertouch = 0.0f;
};
static_assert(Kivo::isStoredAs<INSTANCE_HOST_PARAMS_PRESET>(36));
static_assert(offsetof(INSTANCE_HOST_PARAMS_PRESET, aftertouch) == 32);

/// How audio files become the zones of a user sample set. Each set stores its own.
struct IMPORT_SETTINGS {
    uint8_t loop = 1;
    uint8_t slice = 0;
    uint8_t normalize = 0;
    uint8_t xfade = 1;
    uint8_t detectRoot = 1;
    int8_t firstRoot = 21;         ///< the first key when roots are not detected
    int8_t rootStep = 0;           ///< 0..11 for one to twelve keys
    uint8_t isSet = 0;             ///< the user has confirmed these options
    int32_t xfadeLen = 5;          ///< percent of the loop
    float loopAttack = 30.0f;      ///< percent of the slice that the loop starts behind
    float startSensitivity = 0.0f; ///< percent
    float endSensitivity = 100.0f; ///< percent
};
static_assert(Kivo::isStoredAs<IMPORT_SETTINGS>(24));

/// The options that the instance's next new set starts with.
using IMPORT_PRESET = IMPORT_SETTINGS;

namespace Kivo {

/// Everything that a bank holds beside the preset image.
struct InstanceRecords {
    INSTANCE_UI_PRESET ui;
    INSTANCE_UI_ARP_SEQ_PRESET arpSeq;
    INSTANCE_UI_ROUTING_PRESET routing;
    INSTANCE_LIBRARIAN_PRESET librarian;
    INSTANCE_RETRO_LIBRARIAN_PRESET retroLibrarian;
    INSTANCE_SOUND_PRESET sound;
    INSTANCE_OVERVIEW_PRESET overview;
    MICROTUNING_PRESET tuning;
    MIDILEARN_PRESET midiLearn;
    SCALE_PRESET scale;
    IMPORT_PRESET importOptions;
    INSTANCE_HOST_PARAMS_PRESET hostParams;
};
static_assert(isStoredAs<InstanceRecords>(18'816));

} // namespace Kivo
