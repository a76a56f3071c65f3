#pragma once
/// The stored sound of an FM oscillator. Edited on the message thread; the generator plays a copy.

#include "model/Record.h"

namespace Kivo {

enum class FMWaveform : int8_t { sine, saw, square, triangle, aah, ooh, noise, user };
inline constexpr int numFMWaveforms = 8;

struct FMOperatorPreset {
    static constexpr int numHarmonics = 16;
    static constexpr float longestStageSeconds = 4.0f; ///< an envelope time of 127

    uint8_t enabled = 1;
    FMWaveform waveform = FMWaveform::sine;
    int8_t level = 0;
    int8_t feedback = 0;
    int16_t freqRatio = 100; ///< hundredths
    int16_t freqOffset = 0;  ///< tenths of a hertz
    int8_t attack = 1;       ///< each time is 4 s * (value / 127)^3
    int8_t decay = 16;
    int8_t release = 32;
    int8_t initialLevel = 0;
    int8_t peakLevel = 127;
    int8_t sustainLevel = 127;
    int8_t endLevel = 0;
    int8_t phase = 0; ///< 127 is a whole cycle

    // The user waveform. The generator plays the two encoded tables, the editor shows the levels.
    std::array<int16_t, numHarmonics> userAmp{32767};
    std::array<int16_t, numHarmonics> userMag{32767};
    std::array<float, numHarmonics> userLevels{1.0f};
};
static_assert(isStoredAs<FMOperatorPreset>(144));
static_assert(offsetof(FMOperatorPreset, userAmp) == 16);

/// By default operator 2 modulates operator 1 from an octave above, with an index of about 1.
struct FMPreset {
    static constexpr int numOperators = 4;
    static constexpr int numAlgorithms = 11;

    int8_t algorithm = 0;
    uint8_t oversampling = 1; ///< renders at four times the sample rate
    Reserved<2> reserved{};
    std::array<FMOperatorPreset, numOperators> operators{
        {{.level = 127}, {.level = 59, .freqRatio = 200}, {}, {}}};
};
static_assert(isStoredAs<FMPreset>(580));

} // namespace Kivo
