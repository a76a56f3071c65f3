/*
 * Turns a waveform into sixteen harmonic levels and encodes them as the fixed-point tables that
 * `FMHarmonics::valueAt` reads. Built-in waveforms are encoded in `FMHarmonics::of`, whereas the
 * user's are encoded once in `setUserHarmonics` and only copied later. `getWaveHarmonics` takes
 * the same built-in levels, without the encoding, and places them by harmonic for drawing.
 */
#include "dsp/generators/fm/FMWaveforms.h"

#include "dsp/core/Maths.h"

#include <algorithm>

namespace Kivo {
namespace {

using Levels = FMHarmonics::Levels;

// The entries are harmonics 1 to 16, and a negative level turns its harmonic upside down.
constexpr Levels aahLevels{0.661f, 1.0f,  -0.122f, 0.04f,  -0.071f, 0.409f, 0.055f, -0.126f,
                           0.096f, 0.03f, 0.064f,  0.008f, 0.054f,  0.018f, 0.034f, 0.0f};
constexpr Levels oohLevels{-0.451f, 1.0f,   0.3475f, 0.488f,  0.024f, 0.012f, 0.011f, -0.031f,
                           0.014f,  0.008f, -0.002f, -0.003f, 0.002f, 0.006f, 0.003f, 0.003f};

/// Square and triangle spend their sixteen entries on the odd harmonics.
int harmonicNumber(FMWaveform waveform, size_t entry) {
    // Entry 3 is harmonic 7 here and harmonic 4 elsewhere; the last entry reaches harmonic 31.
    const bool oddOnly = waveform == FMWaveform::square || waveform == FMWaveform::triangle;
    return int(oddOnly ? 2 * entry + 1 : entry + 1);
}

float builtInLevel(FMWaveform waveform, size_t entry) {
    const auto harmonic = float(harmonicNumber(waveform, entry));
    switch (waveform) {
    case FMWaveform::saw:
    case FMWaveform::square:
        return 1.0f / harmonic;
    case FMWaveform::triangle:
        // The signs alternate by entry: 1, -1/9, 1/25.
        return (entry % 2 == 0 ? 1.0f : -1.0f) / (harmonic * harmonic);
    case FMWaveform::aah:
        return aahLevels[entry];
    case FMWaveform::ooh:
        return oohLevels[entry];
    case FMWaveform::noise:
        return 0.0f;
    // The sine, and a user waveform as well, count as the fundamental alone.
    default:
        return entry == 0 ? 1.0f : 0.0f;
    }
}

/// Turns the levels down, if need be, until their sum cannot pass full scale.
void encode(const Levels& levels, FMHarmonics::Encoded& amplitudes,
            FMHarmonics::Encoded& magnitudes) {
    float sum = 0.0f;
    for (const float level : levels)
        sum += std::abs(level);

    for (size_t i = 0; i < levels.size(); ++i) {
        // The two factors multiply back to the level. Two levels of 1 sum to 2, so each root is
        // 0.707 and each product 0.5. The floor of 1 leaves quiet sets as they are and avoids
        // dividing by zero when all levels are 0.
        const float root = std::sqrt(std::abs(levels[i]) / std::max(sum, 1.0f));
        // A root of 1 would give 32768, one more than 16 bits can hold.
        magnitudes[i] = int16_t(limit(root * 32768.0f, 0.0f, 32767.0f));
        // Only one factor carries the sign, as two would cancel it.
        amplitudes[i] = int16_t(levels[i] < 0.0f ? -magnitudes[i] : magnitudes[i]);
    }
}

} // namespace

FMHarmonics FMHarmonics::of(const FMOperatorPreset& preset) {
    FMHarmonics harmonics{.amplitudes = preset.userAmp, .magnitudes = preset.userMag};
    Levels levels;
    for (size_t i = 0; i < size; ++i) {
        harmonics.numbers[i] = int16_t(harmonicNumber(preset.waveform, i));
        levels[i] = builtInLevel(preset.waveform, i);
    }
    // The user's tables were copied from the preset above, and encoding would overwrite them.
    if (preset.waveform != FMWaveform::user)
        encode(levels, harmonics.amplitudes, harmonics.magnitudes);
    return harmonics;
}

void setUserHarmonics(FMOperatorPreset& preset, const Levels& levels) {
    // The levels are kept as drawn; only the encoded tables are turned down.
    preset.userLevels = levels;
    encode(levels, preset.userAmp, preset.userMag);
}

Levels getWaveHarmonics(FMWaveform waveform) {
    // The strongest harmonic of every built-in waveform has the level 1 already.
    Levels bins{};
    // The square's entry 7 is harmonic 15 and goes to bin 14, while entry 8 is harmonic 17 and is
    // left out. Bins without an entry stay 0.
    for (size_t entry = 0; entry < bins.size(); ++entry)
        if (const auto bin = size_t(harmonicNumber(waveform, entry) - 1); bin < bins.size())
            bins[bin] = builtInLevel(waveform, entry);
    return bins;
}

} // namespace Kivo
