/// The audio from which the library's multisamples and wavetables are made, synthesised so that
/// every build writes the same bytes. Run at build time by lumar-sounds.
#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace Kivo::content {

/// The sample pack of the example sounds, and the pack that a new wavetable oscillator looks in.
inline constexpr const char* factoryPack = "L5 Factory Presets";
inline constexpr const char* wavetablePack = "Rom4WT";

/// The names by which the presets ask for the made sources, each below its pack.
namespace source {
inline constexpr const char* glassKeys = "L5 Factory Presets/Glass Keys";    ///< looped
inline constexpr const char* warmPad = "L5 Factory Presets/Warm Pad";        ///< looped, stereo
inline constexpr const char* nylonPluck = "L5 Factory Presets/Nylon Pluck";  ///< one-shot
inline constexpr const char* analogKit = "L5 Factory Presets/Analog Kit";    ///< one-shots
inline constexpr const char* breakbeat = "L5 Factory Presets/Breakbeat 120"; ///< a drum loop
inline constexpr const char* basicShapes = "Rom4WT/&Basic Shapes";           ///< wavetables
inline constexpr const char* harmonicSweep = "Rom4WT/&Harmonic Sweep";
inline constexpr const char* vocalFormants = "Rom4WT/&Vocal Formants";
} // namespace source

/// The tempo at which the drum loop was played, in beats per minute.
inline constexpr int breakbeatTempo = 120;

/// The keys that the kit's pieces sit on.
namespace kitKey {
inline constexpr int kick = 36, snare = 38, clap = 39, closedHat = 42, openHat = 46;
}

/// Writes the audio into "wav" below each pack in `samplesFolder`, turns it into banks with the
/// product's converter and removes the audio again. False, with a line on stderr, on failure.
bool writeSampleBanks(const juce::File& samplesFolder);

} // namespace Kivo::content
