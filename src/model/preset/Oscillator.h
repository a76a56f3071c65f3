#pragma once
/// The stored records of an oscillator slot. Edited on the message thread, read by the commit and
/// the audio thread.

#include "model/FixedText.h"
#include "model/Record.h"

namespace Kivo {

enum class OscillatorType : uint8_t {
    virtualAnalog,
    sample,
    timeStretch,
    wavetable,
    retro,
    cloud,
    fm,
    grain,
};
inline constexpr int numOscillatorTypes = 8;

enum class SampleDirection : int8_t { forward, reverseLoop, reverseOnce, pingPong };

/// Where in the waveform the unison copies start.
enum class UnisonMode : int8_t { uniform, random };

/// What picks the start position between its two limits.
enum class StartPhaseSource : int8_t { random, velocity };

/// Which of a multisample's variations a note plays.
enum class VariationMode : int8_t { random, cycle, first, arpeggiatorStep, velocity };

/// How a note borrows the sample of a neighbouring key.
enum class SampleShiftMode : int8_t { offset, random, roundRobin };

enum class TimeStretchMode : int8_t { unset, solo, efficient, pro };

/// The keys or velocities at which an oscillator sounds, with a fade outside each end.
struct FadedRange {
    int8_t fadeIn = 0;
    int8_t low = 0;
    int8_t high = 127;
    int8_t fadeOut = 0;
};

/// The folder that the built-in waveforms appear in, and the one that a new oscillator plays.
inline constexpr const char* waveformFolder = "OSC/";
inline constexpr const char* defaultWaveform = "OSC/BASIC_SAW";

} // namespace Kivo

struct OSC_PRESET {
    uint8_t mute = 0;
    uint8_t solo = 0;
    Kivo::SampleDirection direction = Kivo::SampleDirection::forward;
    Kivo::FixedText<32> legacyName; ///< the upgrade moves it into `OSC_NAME_PRESET`
    int8_t level = 100;
    int8_t pan = 64;
    int8_t transpose = 0;     ///< semitones
    int8_t detune = 0;        ///< cents
    int8_t randomPitch = 0;   ///< 0..100
    int8_t keyTracking = 100; ///< percent

    Kivo::UnisonMode unisonMode = Kivo::UnisonMode::random;
    int8_t unisonVoices = 0;  ///< 0..3 for two to five copies
    int8_t unisonDetune = 12; ///< bipolar
    int8_t unisonWidth = 100;

    Kivo::FadedRange keyRange;
    Kivo::FadedRange velocityRange{.low = 1};

    Kivo::StartPhaseSource startPhaseSource = Kivo::StartPhaseSource::random;
    int8_t startPhaseMin = 0; ///< percent
    int8_t startPhaseMax = 0; ///< percent

    uint8_t octaveUp = 0; ///< adds a second instance, an octave higher
    int8_t octaveUpLevel = 100;
    int8_t delay = 0;
    int8_t pulseWidth = 0;
    int8_t drive = 0;

    Kivo::VariationMode variationMode = Kivo::VariationMode::random;
    Kivo::SampleShiftMode shiftMode = Kivo::SampleShiftMode::offset;
    int8_t shiftAmount = 0; ///< samples of the key map, -10..10
    uint8_t tempoSync = 0;
    Kivo::Reserved<1> reservedAfterTempoSync{};
    int16_t sampleTempo = 100; ///< beats per minute of the recording

    int8_t wavetablePosition = 0;
    int8_t wavetableBend = 0; ///< -63..63
    int8_t fold = 0;
    int8_t wavetableRemix = 0;
    int8_t wavetableSync = 0;
    int8_t wavetableFormant = 0; ///< bipolar
    int8_t wavetableMirror = 0;
    int8_t asymmetry = 0;
    Kivo::Reserved<1> reservedAfterAsymmetry{};

    int8_t polygonTeeth = 0;
    int8_t polygonRotation = 0;
    int8_t polygonPhase = 0;

    Kivo::TimeStretchMode stretchMode = Kivo::TimeStretchMode::unset;
    int8_t stretchFactor = 0;   ///< semitones, -36..36
    int16_t stretchOrder = 128; ///< 8 for high-pitched material to 512 for low

    Kivo::OscillatorType type = Kivo::OscillatorType::virtualAnalog;
    Kivo::Reserved<1> reservedAfterType{};
    uint8_t unisonEnabled = 0;
    uint8_t rangesEnabled = 0;
    int16_t hardSync = 0; ///< 0..4800
    uint8_t stretchOneOctave = 0;
    Kivo::Reserved<1> reservedTail{};
};
static_assert(Kivo::isStoredAs<OSC_PRESET>(92));
static_assert(offsetof(OSC_PRESET, level) == 35);
static_assert(offsetof(OSC_PRESET, keyRange) == 45);
static_assert(offsetof(OSC_PRESET, octaveUp) == 56);
static_assert(offsetof(OSC_PRESET, sampleTempo) == 66);
static_assert(offsetof(OSC_PRESET, polygonTeeth) == 77);
static_assert(offsetof(OSC_PRESET, type) == 84);

/// What a slot plays: a folder, "/", and the name of a sample or waveform in it.
struct OSC_NAME_PRESET {
    Kivo::FixedText<128> path{Kivo::waveformFolder};

    /// The path up to its first "/", or all of it when there is none.
    constexpr std::string_view folder() const {
        return path.view().substr(0, path.view().find('/'));
    }

    /// The path after its first "/", or nothing when there is none.
    constexpr std::string_view source() const {
        return path.view().substr(std::min(folder().size() + 1, path.view().size()));
    }
};
static_assert(Kivo::isStoredAs<OSC_NAME_PRESET>(128));

struct CLOUD_PRESET {
    int16_t autoSpeed = 100; ///< how fast the read position travels, -1000..1000
    uint8_t density = 20;    ///< 0..200
    int8_t grainLength = 20;
    int8_t grainShape = 64;
    int8_t pitchVariation = 3;
    int8_t octaveChance = 32;
    int8_t balanceVariation = 100;
    int8_t volumeVariation = 32;
    int8_t positionVariation = 3;
    int8_t reverseChance = 32;
    uint8_t tempoSync = 0;
};
static_assert(Kivo::isStoredAs<CLOUD_PRESET>(12));

struct RETRO_PRESET {
    int8_t bits = 8;          ///< 4..16
    int8_t rate = 6;          ///< 0..9
    uint8_t singleSample = 0; ///< the middle sample of the key map plays on all keys
    uint8_t mono = 0;
};
static_assert(Kivo::isStoredAs<RETRO_PRESET>(4));

struct GRAIN_PRESET {
    int16_t autoSpeed = 100; ///< how fast the read position travels, -1000..1000
    uint8_t tempoSync = 0;
    Kivo::Reserved<1> reserved{};
};
static_assert(Kivo::isStoredAs<GRAIN_PRESET>(4));

struct OSC_MATRIX_LINE {
    uint8_t off = 0; ///< no layer plays the slot
};
static_assert(Kivo::isStoredAs<OSC_MATRIX_LINE>(1));
