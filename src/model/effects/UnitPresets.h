/// The stored records of an effect group's units: plain data, edited on the message thread and read
/// by the audio thread.
///
/// Record.h gives the rules that they all follow.
#pragma once

#include "model/FixedText.h"
#include "model/effects/GlitchPattern.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Kivo {

/// Older formats chose a delay mode, reverb model or filter type by number. This value says that
/// the name holds instead.
inline constexpr int8_t noLegacyIndex = -1;

} // namespace Kivo

struct DELAY_PRESET {
    uint8_t enabled = 0;
    int8_t legacyMode = Kivo::noLegacyIndex;
    int8_t mix = 24;
    int8_t time = 15; ///< a note value while `sync` is on
    int8_t feedback = 68;
    int8_t highCut = 109;
    int8_t lowCut = 49;
    int8_t modulation = 5;
    Kivo::FixedText<16> mode{"pingpong"};
    uint8_t sync = 1;
    Kivo::Reserved<3> reserved{};
};
static_assert(Kivo::isStoredAs<DELAY_PRESET>(28));
static_assert(offsetof(DELAY_PRESET, sync) == 24);

struct REVERB_PRESET {
    uint8_t enabled = 0;
    int8_t legacyModel = Kivo::noLegacyIndex;
    int8_t mix = 17;
    int8_t decay = 78;
    int8_t legacySize = -1;
    int8_t lowCut = 13;
    int8_t highCut = 110;
    int8_t modulation = 41;
    int16_t preDelay = 38; ///< milliseconds, 0..1000
    Kivo::FixedText<16> model{"solar"};
    int8_t damping = 79;
    int8_t earlyLate = 75;
    uint8_t shimmer = 0;
    int8_t shimmerFeedback = 100;
    int8_t shimmerShift = 12; ///< semitones, -12..12
    int8_t shimmerSplit = 0;  ///< 0 single, 1 split
};
static_assert(Kivo::isStoredAs<REVERB_PRESET>(32));
static_assert(offsetof(REVERB_PRESET, damping) == 26);

namespace Kivo {

/// Three curved segments that shape an impulse response over its length.
struct ImpulseEnvelope {
    std::array<float, 2> ends{0.01f, 0.99f};             ///< of the first two segments, 0..1
    std::array<float, 4> levels{0.0f, 1.0f, 0.1f, 0.0f}; ///< at the start and after each segment
    std::array<float, 3> curves{-5.0f, -12.0f, 0.0f};    ///< 0 is a straight line
};

} // namespace Kivo

struct IMPULSE_PRESET {
    Kivo::FixedText<32> name{"Synth Verb 1"}; ///< below the impulse folder, without extension
    uint8_t enabled = 0;
    int8_t dry = 127;
    int8_t wet = 25;
    int8_t pitch = 0;     ///< -100 plays the response at half speed, 100 at double speed
    int16_t preDelay = 0; ///< milliseconds, 0..1000
    int8_t highCut = 127;
    int8_t lowCut = 0;
    int16_t midBoost = 0;  ///< tenths of a decibel, -120..120
    int16_t highBoost = 0; ///< tenths of a decibel, -240..240
    Kivo::ImpulseEnvelope envelope;
    int16_t outputWidth = 100; ///< per cent, 0..200
    int16_t gain = 0;          ///< tenths of a decibel, -240..240
    uint8_t envelopeOn = 0;
    uint8_t padding = 0;
    int16_t inputWidth = 50; ///< per cent, 0..100
};
static_assert(Kivo::isStoredAs<IMPULSE_PRESET>(88));
static_assert(offsetof(IMPULSE_PRESET, envelope) == 44);

struct GLITCH_PRESET {
    static constexpr int numPatterns = 12;
    static constexpr int8_t defaultGridX = Kivo::defaultGlitchGridX;
    static constexpr int8_t defaultGridY = Kivo::defaultGlitchGridY;

    uint8_t enabled = 0;
    int8_t dry = 0;
    int8_t wet = 127;
    uint8_t midiTrigger = 0; ///< on: the lowest twelve keys play the patterns
    int8_t length = 3;       ///< index of a note length, 0..14
    int8_t depth = 127;
    int8_t shift = 0;
    uint8_t selectedPattern = 0;
    std::array<Kivo::GlitchPattern, numPatterns> patterns;
    int8_t smooth = 1;           ///< fade length in samples, 0..64
    int8_t gridX = defaultGridX; ///< the editor's grid, 2..64
    int8_t gridY = defaultGridY; ///< the editor's grid, 2..32
    uint8_t padding = 0;
};
static_assert(Kivo::isStoredAs<GLITCH_PRESET>(36924));
static_assert(offsetof(GLITCH_PRESET, smooth) == 36920);

/// The three-band compressor.
struct OTTER_PRESET {
    uint8_t enabled = 0;
    int8_t dry = 90;
    int8_t wet = 40;
    int8_t midThreshold = 64;
    int8_t midRatio = 100;
    int8_t lowSplit = 54;
    int8_t highSplit = 108;
    int8_t lowGain = 0;   ///< -127..127
    int8_t midGain = -20; ///< -127..127
    int8_t highGain = 0;  ///< -127..127
    int8_t envelopeScale = 64;
    int8_t lowThreshold = 64;
    int8_t highThreshold = 64;
    int8_t lowRatio = 16;
    int8_t highRatio = 16;
    int8_t lowOn = 1;
    int8_t midOn = 1;
    int8_t highOn = 1;
    Kivo::Reserved<2> reserved{};
};
static_assert(Kivo::isStoredAs<OTTER_PRESET>(20));

struct MAIN_FILTER_PRESET {
    uint8_t enabled = 0;
    int8_t legacyType = Kivo::noLegacyIndex;
    int8_t cutoff = 127;
    int8_t resonance = 0;
    Kivo::FixedText<16> type{"lp24"};
};
static_assert(Kivo::isStoredAs<MAIN_FILTER_PRESET>(20));

/// The trance gate.
struct TG_PRESET {
    static constexpr int maxSteps = 32;
    enum Channel { left, right };

    constexpr TG_PRESET() {
        constexpr uint8_t initialRhythm = 0b0111'0101;
        for (const auto channel : {left, right}) {
            stepBits[channel].fill(initialRhythm);
            levels[channel].fill(127);
        }
    }

    constexpr bool isStepOn(Channel channel, int step) const {
        return (stepBits[channel][size_t(step / 8)] >> (step % 8) & 1) != 0;
    }

    constexpr void setStepOn(Channel channel, int step, bool on) {
        auto& bits = stepBits[channel][size_t(step / 8)];
        const int bit = 1 << (step % 8);
        bits = uint8_t(on ? bits | bit : bits & ~bit);
    }

    Kivo::FixedText<32> name{"Init"};
    uint8_t enabled = 0;
    uint8_t stereo = 1; ///< off: both channels play the left pattern
    int8_t mix = 127;
    int8_t speed = 1; ///< index of a note length, 0..20
    int8_t contour = 127;
    int8_t length = 8; ///< steps, 1..32
    int8_t width = 127;
    int8_t shuffle = 0;
    uint8_t reserved = 0;
    std::array<std::array<uint8_t, maxSteps / 8>, 2> stepBits; ///< by channel; see `isStepOn`
    int8_t delay = 0;                                   ///< index of a note length, 1..8; 0 is off
    int8_t fadeIn = 0;                                  ///< like `delay`
    int8_t loopStart = 0;                               ///< the step that follows the last one
    std::array<std::array<int8_t, maxSteps>, 2> levels; ///< by channel and step
};
static_assert(Kivo::isStoredAs<TG_PRESET>(116));
static_assert(offsetof(TG_PRESET, stepBits) == 41 && offsetof(TG_PRESET, levels) == 52);

struct EQ_BAND {
    enum class Shape : int8_t {
        lowPass,
        highPass,
        bandPass,
        bandPass2,
        notch,
        peak,
        lowShelf,
        highShelf
    };

    uint8_t enabled = 0;
    Shape shape = Shape::peak;
    int16_t frequency = 3076; ///< Hz, 20..18000
    int16_t gain = 0;         ///< tenths of a decibel, -240..240
    int16_t q = 63;           ///< in 127ths, 0..1024
};
static_assert(Kivo::isStoredAs<EQ_BAND>(8));

struct BAND_BOOST {
    uint8_t enabled = 0;
    int8_t low = 72;
    int8_t mid = 64;
    int8_t frequency = 14;
    int8_t high = 64;
};
static_assert(Kivo::isStoredAs<BAND_BOOST>(5));

struct ENV_FOLLOWER_PRESET {
    uint8_t enabled = 0;
    int8_t gain = 40;
    int8_t attack = 0;
    int8_t release = 24;
    int8_t delay = 0; ///< index of a note length, 0..23
};
static_assert(Kivo::isStoredAs<ENV_FOLLOWER_PRESET>(5));

struct DUCKER_PRESET {
    uint8_t enabled = 0;
    int8_t depth = 110;
    int8_t length = 46;
    int8_t shape = 30; ///< -127..127
    uint8_t reserved = 0;
};
static_assert(Kivo::isStoredAs<DUCKER_PRESET>(5));

/// The items of a selector are spread evenly over 0..127.
struct VINYLIZER_PRESET {
    uint8_t enabled = 0;
    int8_t mix = 127;
    int8_t autoGate = 127; ///< selector: On, Auto
    int8_t input = 0;      ///< selector: Line, Phono
    int8_t hum = 16;
    int8_t humType = 0; ///< selector: 50 Hz, 60 Hz
    int8_t scratch = 32;
    int8_t scratchCut = 16;
    int8_t scratchType = 0; ///< selector: Scuff, Skip, Pop, Swipe
    int8_t crackle = 32;
    int8_t crackleCut = 16;
    int8_t crackleType = 0; ///< selector: Warm, Dusty, Snap, Static
    int8_t tone = 16;
    int8_t toneHorn = 16;
    int8_t distortion = 16;
    int8_t vintage = 16;
    int8_t noise = 16;
    int8_t noiseType = 0;
    int8_t engine = 16;
    int8_t engineSpeed = 64; ///< selector: 33, 45, 78 rpm
    int8_t age = 16;
    int8_t ageOffset = 0;
    int8_t rumble = 16;
    int8_t rumbleType = 0; ///< selector: Heavy, Soft
};
static_assert(Kivo::isStoredAs<VINYLIZER_PRESET>(24));

/// The bucket delay.
struct BBD_PRESET {
    uint8_t enabled = 0;
    int8_t mix = 64;
    int8_t time = 64; ///< a note value while `sync` is on
    int8_t feedback = 64;
    int8_t drive = 0;
    int8_t age = 0;
    int8_t width = 127;
    uint8_t sync = 1;
    int8_t lowCut = 0;
    int8_t highCut = 127;
};
static_assert(Kivo::isStoredAs<BBD_PRESET>(10));

struct VOWEL_FILTER_PRESET {
    uint8_t enabled = 0;
    int8_t vowel1 = 42; ///< each of the five picks one of seven vowels, spread over 0..127
    int8_t vowel2 = 63;
    int8_t vowel3 = 84;
    int8_t vowel4 = 105;
    int8_t vowel5 = 127;
    int8_t fader = 0; ///< morphs from the first vowel to the fifth
    int8_t gainOut = 64;
    int8_t mix = 127;
    int8_t brightness = 0;
};
static_assert(Kivo::isStoredAs<VOWEL_FILTER_PRESET>(10));

struct PARTICLE_PRESET {
    uint8_t enabled = 0;
    int8_t mix = 50;
    int8_t density = 24; ///< grains a second, 1..64
    int8_t lifetime = 25;
    int8_t feedback = 101;
    int8_t width = 127;
    int8_t lowRange = -1; ///< octaves, -2..2
    int8_t highRange = 1; ///< octaves, -2..2
    int8_t lowCut = 12;
    int8_t highCut = 120;
    int8_t noise = 0;
    int8_t motion = 12;
    int8_t space = 31;
    int8_t variation = 12;
    int8_t preDelay = 0;
};
static_assert(Kivo::isStoredAs<PARTICLE_PRESET>(15));
