/// The example presets, by family, and the steps that several of them share. Run at build time by
/// lumar-sounds.
#pragma once

#include "Sound.h"

#include <vector>

namespace Kivo::content {

inline constexpr int8_t octave = 12; ///< semitones

/// The virtual-analog oscillator sounds an octave below the others on the same key; this lifts it
/// to where a sample or wavetable of the same key plays, in semitones.
inline constexpr int8_t vaToConcert = 12;

void addKeysAndPlucks(std::vector<Sound>& sounds);
void addSynths(std::vector<Sound>& sounds);
void addRhythmsAndTextures(std::vector<Sound>& sounds);

/// The stored value of an envelope stage that lasts `seconds`.
int8_t envelopeTime(double seconds);

/// The amplifier's envelope: times in seconds, the sustain level from 0 to 1.
void setAmp(LAY_PRESET& layer, double attack, double decay, double sustain, double release);

/// A filter's type, cutoff and resonance (0..127), and how far (bipolar) and for how long its
/// envelope moves it.
void setFilter(FILTER_PRESET& filter, FilterType type, int cutoff, int resonance, int envelope = 0,
               double decay = 0.3, double sustain = 0.0);

/// Switches on the main group's reverb or delay with the given mix.
void addReverb(Sound& sound, int mix, int decay = 78);
void addDelay(Sound& sound, int mix, int feedback = 50);

/// Puts an insert effect of the main group into slot `slot` and returns it.
INSERT_FX_PRESET& addInsert(Sound& sound, int slot, InsertType type);

/// The main group's insert slot that runs after its delay and reverb, where a limiter sees all.
inline constexpr int finalInsertSlot = 2;
/// The limiter's release control at its slowest (100 ms).
inline constexpr int8_t slowestLimiterRelease = 100;

/// An FM oscillator in the layer whose second operator modulates the first.
void addFm(Sound& sound, int layer, const FMOperatorPreset& carrier,
           const FMOperatorPreset& modulator);

/// The first layer's FM pair, played straight to the amplifier with its filter switched off. Times
/// in seconds and the sustain level from 0 to 1, as `setAmp` takes them.
struct AmpShape {
    double attack, decay, sustain, release;
};
void addBareFm(Sound& sound, const FMOperatorPreset& carrier, const FMOperatorPreset& modulator,
               const AmpShape& amp);

/// Two virtual-analog saws in the first layer, detuned `cents` down and up.
void addDetunedSaws(Sound& sound, int cents);

/// A layer-matrix row.
void route(LAY_PRESET& layer, const char* source, const char* destination, int amount);

} // namespace Kivo::content
