// A performance played through a bundle block by block, as a DAW plays a track: notes and
// controllers at their samples, parameter moves and new states between blocks.
#pragma once

#include "hosting/HostedPlugin.h"
#include "model/preset/Preset.h"
#include "support/Audio.h"
#include "support/Clicks.h"

#include <functional>

namespace Kivo::test {

struct ParameterMove {
    double seconds;
    int index;
    float value;
};

struct Performance {
    double seconds = 1.0;
    std::vector<std::pair<double, juce::MidiMessage>> midi;
    std::vector<ParameterMove> moves;
    std::vector<std::pair<double, juce::MemoryBlock>> states; ///< each set as the host's own state
};

/// Plays the performance from the plug-in's present state and returns what it played.
StereoSignal perform(hosting::HostedPlugin& plugin, const Performance& performance, double rate,
                     int blockSize);

/// Plays the performance's notes in real time on a thread of its own, as a host's audio thread
/// does, while `duringPlay` runs on this one.
StereoSignal playLive(hosting::HostedPlugin& plugin, const Performance& performance, double rate,
                      int blockSize, const std::function<void()>& duringPlay);

/// The worse of the two channels.
ClickReading worstClick(const StereoSignal& sound, double rate, double from = 0.0, double to = 1e9);
ClickReading steepestFall(const StereoSignal& sound, double rate, double from = 0.0,
                          double to = 1e9);
ClickReading worstExcess(const StereoSignal& sound, const StereoSignal& reference,
                         const StereoSignal& otherReference, double rate, double from = 0.0,
                         double to = 1e9);

/// The plug-in's present sound, changed by `edit`, as its own state.
juce::MemoryBlock editedSound(hosting::HostedPlugin& plugin,
                              const std::function<void(OS_PRESET&)>& edit);

/// The init sound with its filter nearly closed, so that no edge of its own hides a click, and
/// further changed by `edit`.
juce::MemoryBlock darkInit(
    hosting::HostedPlugin& plugin, const std::function<void(OS_PRESET&)>& edit = [](OS_PRESET&) {});

/// The dark init sound with the main group's filter, delay and a reverb of the given model
/// switched on.
juce::MemoryBlock initWithMainEffects(hosting::HostedPlugin& plugin, std::string_view reverbModel);

/// The parameter's index among the plug-in's parameters.
int parameterIndex(hosting::HostedPlugin& plugin, const juce::String& name);

} // namespace Kivo::test
