/// The stored settings of each insert type: plain data, edited on the message thread and read by
/// the audio thread.
///
/// Every block is 34 bytes long and opens with a dry and a wet level; the types that have no such
/// controls keep those two bytes as `unusedLevels`. A value runs from 0 to 127 unless its comment
/// says otherwise; `pan` is centred at 64 and `lfoPhase` is the offset between the channels.
#pragma once

#include "model/Record.h"

namespace Kivo {

// A slot record finds a type's block by arithmetic, at 2 + type * 34, so the blocks must keep both
// their size and their order. This one is type 0 and starts at byte 2; the flanger's follows at
// 36.
struct ChorusSettings {
    int8_t dry = 100;
    int8_t wet = 75;
    int8_t time = 63;
    int8_t speed = 63;
    int8_t depth = 20;
    int8_t width = 75;
    // Pads the six settings to the common 34 bytes. A new setting takes its byte from the front of
    // this array, which must then shrink by one, or the blocks behind it in the slot record would
    // move.
    Reserved<28> reserved{};
};

// Byte 5 is `feedback` here but `width` in the chorus block, so the bare bytes mean nothing
// without the type they belong to.
struct FlangerSettings {
    int8_t dry = 0;
    int8_t wet = 100;
    int8_t time = 16;
    int8_t speed = 63;
    int8_t depth = 127;
    int8_t feedback = 100;
    Reserved<28> reserved{};
};

struct PhaserSettings {
    int8_t dry = 100;
    int8_t wet = 100;
    int8_t speed = 63;
    int8_t depth = 100;
    int8_t feedback = 100;
    // Dropping this byte without widening `reserved` would leave 33 bytes, and the ensemble block
    // would start at 103 instead of 2 + 3 * 34 = 104.
    int8_t retired = 74; ///< stored, but no longer part of the sound
    Reserved<28> reserved{};
};

struct EnsembleSettings {
    int8_t dry = 99;
    int8_t wet = 75;
    int8_t time = 63;
    int8_t speed = 63;
    int8_t depth = 63;
    int8_t width = 100;
    Reserved<28> reserved{};
};

struct DegraderSettings {
    int8_t dry = 0;
    int8_t wet = 127;
    int8_t rate = 40;
    int8_t bits = 127;
    int8_t distortion = 0;
    int8_t highCut = 127;
    Reserved<28> reserved{};
};

struct DistortionSettings {
    int8_t dry = 40;
    int8_t wet = 127;
    int8_t frequency = 50;
    int8_t drive = 100;
    int8_t gain = 127;
    // Five settings instead of six, hence 29 bytes: 5 + 29 = 34.
    Reserved<29> reserved{};
};

struct AnalogPhaserSettings {
    int8_t dry = 63;
    int8_t wet = 63;
    int8_t preFilter = 127;
    // A plain count, so code that spreads a control over 0..127 has to treat this field apart.
    int8_t stages = 4; ///< 1..16
    int8_t lowerFrequency = 0;
    int8_t upperFrequency = 127;
    int8_t lfoRate = 25;
    // The signed range is symmetrical about 0, so -128 is outside it although the byte can hold
    // that value.
    int8_t feedback = 64; ///< -127..127
    int8_t phase = 63;
    Reserved<25> reserved{};
};

struct StereoWidenerSettings {
    // Holds the place of the two levels, so that the first real setting sits at byte 2 as it does
    // in the blocks that have them.
    std::array<int8_t, 2> unusedLevels{};
    int8_t width = 64; ///< -127..127
    int8_t gain = 0;   ///< -127..127
    int8_t lowCut = 0;
    int8_t highCut = 127;
    Reserved<28> reserved{};
};

struct RingModSettings {
    std::array<int8_t, 2> unusedLevels{};
    int8_t depth = 127;
    int8_t frequency = 64;
    int8_t width = 0;
    int8_t timbre = 0;
    Reserved<28> reserved{};
};

struct GateSettings {
    // Unlike the zeroed pairs, these bytes start as 0 and 127. They are stored with the slot, so
    // other defaults would change the bytes of a new record.
    std::array<int8_t, 2> unusedLevels{0, 127};
    int8_t open = 112;  ///< threshold
    // Because it is relative, moving `open` also moves the point where the gate closes, even while
    // this byte stays the same.
    int8_t close = 112; ///< threshold, relative to `open`
    int8_t hold = 0;
    int8_t floor = 0;
    int8_t attack = 0;
    int8_t release = 0;
    int8_t invert = 0; ///< 0 or 1
    int8_t gain = 0;
    Reserved<24> reserved{};
};

struct CompressorSettings {
    std::array<int8_t, 2> unusedLevels{0, 127};
    int8_t threshold = 32;
    int8_t attack = 0;
    int8_t release = 64;
    int8_t gain = 64;
    int8_t ratio = 100;
    int8_t lowCut = 0;
    int8_t highCut = 127;
    Reserved<25> reserved{};
};

struct TalkboxSettings {
    int8_t dry = 0;
    int8_t wet = 127;
    int8_t speed = 20;
    int8_t offset = 24;
    int8_t formant = 36;
    Reserved<29> reserved{};
};

// Type 12, so it starts at 2 + 12 * 34 = 410. The assertion on that offset in the slot record
// stops the build when the twelve blocks before it no longer add up.
struct LimiterSettings {
    std::array<int8_t, 2> unusedLevels{0, 127};
    int8_t gain = 45;      ///< 45 is unity
    int8_t threshold = 50; ///< 0..100
    int8_t attack = 1;     ///< 0..5
    int8_t release = 10;   ///< 0..100
    int8_t type = 0;       ///< 0 or 1
    // The default is ten steps under unity, while `gain` starts exactly at it.
    int8_t outGain = 35;   ///< 45 is unity
    Reserved<26> reserved{};
};

struct OverdriveSettings {
    int8_t dry = 32;
    int8_t wet = 96;
    int8_t inGain = 64;
    int8_t outGain = 64;
    // The stored number picks the entry, so the order of the names is part of the format.
    int8_t type = 0; ///< 0..4: Asymmetric, Tortoise, Neptune, Orange, Metal
    int8_t drive = 64;
    int8_t modulation = 64;
    Reserved<27> reserved{};
};

struct NoiseSettings {
    std::array<int8_t, 2> unusedLevels{};
    int8_t crackle = 64;
    int8_t noise = 32;
    int8_t follow = 127;
    int8_t tail = 16;
    int8_t damping = 64;
    int8_t crackleRate = 64;
    Reserved<26> reserved{};
};

struct RazorSettings {
    int8_t dry = 0;
    int8_t wet = 127;
    int8_t pattern = 0; ///< 0..3: Alpha, Beta, Gamma, Delta
    int8_t selfOscillation = 0;
    int8_t haas = 16;
    int8_t damping = 127;
    Reserved<28> reserved{};
};

struct MagneticSettings {
    std::array<int8_t, 2> unusedLevels{};
    // 1 and 127 mean the same, as only zero or non-zero counts.
    int8_t stereo = 127; ///< non-zero: each channel has its own drop-outs
    int8_t drops = 64;
    int8_t dropSmooth = 127;
    int8_t dropDepth = 32;
    int8_t wow = 64;
    int8_t wowDepth = 32;
    int8_t flutter = 64;
    int8_t flutterDepth = 32;
    Reserved<24> reserved{};
};

struct WideMonoSettings {
    std::array<int8_t, 2> unusedLevels{};
    int8_t width = 100;      ///< -127..127
    int8_t inputBalance = 0; ///< -127..127
    int8_t lowCut = 0;
    int8_t highCut = 127;
    Reserved<28> reserved{};
};

struct FuzzerSettings {
    int8_t dry = 0;
    int8_t wet = 96;
    int8_t lowCut = 32;
    int8_t highCut = 96;
    int8_t distortion = 64;
    int8_t fuzz = 64;
    Reserved<28> reserved{};
};

struct TubeSettings {
    int8_t dry = 112;
    int8_t wet = 64;
    int8_t lowCut = 32;
    int8_t highCut = 111;
    int8_t drive = 96;
    Reserved<29> reserved{};
};

struct WahWahSettings {
    std::array<int8_t, 2> unusedLevels{};
    // Three choices spread over 0..127: choice * 127 / 2 in whole numbers gives 0, 63 and 127.
    int8_t mode = 0; ///< 0 auto, 63 pedal, 127 LFO
    int8_t sensitivity = 64;
    int8_t pedal = 0;
    int8_t depth = 64; ///< -127..127
    int8_t tracking = 0;
    int8_t speed = 64;
    int8_t lfoPhase = 0;
    int8_t resonance = 95;
    int8_t highPass = 88;
    int8_t minFrequency = 50;
    int8_t maxFrequency = 95;
    int8_t gainIn = 0; ///< -127..127
    int8_t width = 127;
    int8_t pan = 64;
    int8_t mix = 100;
    int8_t gainOut = 0; ///< -127..127
    int8_t drive = 0;
    // Two unused bytes, 17 settings and these 15 make 34.
    Reserved<15> reserved{};
};

struct RotarySettings {
    std::array<int8_t, 2> unusedLevels{};
    int8_t speed = 84;
    int8_t acceleration = 76;
    int8_t drive = 53;
    int8_t lowHighMix = 46;
    int8_t crossover = 105;
    int8_t hornResonance = 42;
    int8_t boost = 0;
    int8_t width = 127;
    int8_t modulation = 127;
    int8_t mix = 127;
    int8_t attenuator = 20; ///< -127..127
    Reserved<21> reserved{};
};

// The fullest block: 20 settings after the two unused bytes leave just 12 in reserve.
struct AnalogChorusSettings {
    std::array<int8_t, 2> unusedLevels{};
    int8_t delay1 = 38;
    int8_t delay2 = 62;
    int8_t delay3 = 99;
    int8_t delay4 = 86;
    int8_t amount1 = 104;
    int8_t amount2 = 52;
    int8_t amount3 = 74;
    int8_t amount4 = 127;
    int8_t voiceOn1 = 127; ///< 0 or 127, like the next three
    int8_t voiceOn2 = 127;
    int8_t voiceOn3 = 127;
    int8_t voiceOn4 = 127;
    int8_t feedback = 63; ///< -127..127
    int8_t highPass = 0;
    int8_t lfoRate = 29;
    int8_t lfoPhase = 0;
    // The wet control of this type is this signed byte at offset 18, not the second byte of
    // `unusedLevels`.
    int8_t wetLevel = 0; ///< -127..127
    int8_t mix = 127;
    int8_t pan = 64;
    int8_t width = 127;
    Reserved<12> reserved{};
};

struct AnalogEnsemble1Settings {
    std::array<int8_t, 2> unusedLevels{};
    int8_t depthSlow = 5;
    int8_t depthFast = 5;
    int8_t lfoSlow = 20;
    int8_t lfoFast = 88;
    int8_t amountSlow = 63;
    int8_t amountFast = 25;
    int8_t lfoPhase = 0;
    int8_t width = 127;
    int8_t pan = 64;
    int8_t mix = 127;
    Reserved<22> reserved{};
};

// The third depth pushes `lfoSlow` to byte 5, where the first ensemble has it at 4, so the two
// blocks can't be copied onto each other.
struct AnalogEnsemble2Settings {
    std::array<int8_t, 2> unusedLevels{};
    int8_t depth1 = 5;
    int8_t depth2 = 5;
    int8_t depth3 = 5;
    int8_t lfoSlow = 20;
    int8_t lfoFast = 88;
    int8_t amount1 = 63;
    int8_t amount2 = 25;
    int8_t amount3 = 26;
    int8_t lfoPhase = 0;
    int8_t width = 127;
    int8_t pan = 64;
    int8_t mix = 127;
    Reserved<20> reserved{};
};

struct AnalogFlangerSettings {
    std::array<int8_t, 2> unusedLevels{};
    int8_t depth = 25;
    int8_t preDelay = 0;
    int8_t feedback = 32; ///< -127..127
    int8_t filter = 100;
    int8_t lfoRate = 2;
    int8_t lfoShape = 125;
    int8_t lfoPhase = 63;
    int8_t mix = 92;
    int8_t pan = 64;
    int8_t width = 127;
    Reserved<22> reserved{};
};

struct AnalogPhaser2Settings {
    std::array<int8_t, 2> unusedLevels{};
    int8_t steepness = 127; ///< 0 low, 63 mid, 127 high
    int8_t lowerFrequency = 36;
    int8_t upperFrequency = 95;
    int8_t spread = 0;
    int8_t feedback = 0;   ///< -127..127
    int8_t resonance = 32; ///< -127..127
    int8_t resonanceQ = 62;
    int8_t lfoRate = 2;
    // Still needs its byte, since `lfoPhase` has to stay at offset 11 for stored slots to read
    // correctly.
    int8_t lfoCurve = 50; ///< stored only: the effect keeps its own curve
    int8_t lfoPhase = 0;
    int8_t pan = 64;
    int8_t width = 127;
    int8_t mix = 44;
    Reserved<19> reserved{};
};

// Its fields are ordered differently from `CompressorSettings`: `ratio` is byte 4 here and byte 6
// there.
struct AnalogCompressorSettings {
    std::array<int8_t, 2> unusedLevels{};
    int8_t gainIn = 0; ///< -127..127
    int8_t threshold = 64;
    int8_t ratio = 64;
    int8_t knee = 64;
    int8_t attack = 10;
    int8_t release = 64;
    int8_t makeUp = 64;
    int8_t mix = 127;
    int8_t gainOut = 0; ///< -127..127
    Reserved<23> reserved{};
};

struct ToolSettings {
    std::array<int8_t, 2> unusedLevels{};
    int8_t gain = 0;      ///< -127..127
    // Centred at 0, unlike the `pan` of the other blocks.
    int8_t pan = 0;       ///< -127..127
    int8_t retired = 127; ///< stored, but no longer part of the sound
    Reserved<29> reserved{};
};

struct PuncherSettings {
    std::array<int8_t, 2> unusedLevels{};
    // Starts at its maximum. Zero is out of range, so clearing the block to zeros does not give
    // valid settings.
    int8_t intensity = 32; ///< 1..32
    int8_t twoPass = 0;    ///< 0 or 1
    Reserved<30> reserved{};
};

// Has no settings but fills its 34 bytes, so a lookup by type works for it too. As type 30 it
// starts at 1022, and the slot's name follows at 1056.
struct AnalyzerSettings {
    std::array<int8_t, 2> unusedLevels{};
    Reserved<32> reserved{};
};

} // namespace Kivo
