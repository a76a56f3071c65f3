/// The sounds that the benchmark plays: the init sound with one generator, filter model or effect
/// changed, and a looped sample. Built on the benchmark's main thread.
#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <string>
#include <vector>

struct OS_PRESET;

namespace Kivo::bench {

/// A change to the init sound.
using Edit = std::function<void(OS_PRESET&)>;

struct BenchSound {
    std::string name;
    Edit edit;
};

/// The init sound after `edit`, as the state chunk of a preset file.
juce::MemoryBlock chunkOf(const Edit& edit);

/// Writes the looped sample and the wavetable that sample-based sounds play into the library.
void writeBenchSamples(const juce::File& library);

std::vector<BenchSound> generatorSounds();
std::vector<BenchSound> filterSounds();
std::vector<BenchSound> effectSounds();

/// A looped sample through a low-pass filter.
Edit loopedSampleWithFilter();
/// Lets the sound play as many voices as it can.
Edit mostVoices();

} // namespace Kivo::bench
