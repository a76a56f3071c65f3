/// The decoded audio files of one sample set, each read when it is first asked for. For one thread,
/// and never the audio thread.
#pragma once

#include "samples/sets/SampleSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <map>

namespace Kivo {

struct SampleInfo {
    int sampleRate = 0; ///< Hz
    int bitsPerSample = 0;
    int numChannels = 0;
};

class SetAudio {
public:
    /// Both are the owner's, and may change.
    SetAudio(const juce::File& setFile, const SAMPLE_SETTINGS& settings)
        : setFile(setFile), settings(settings) {}

    /// The whole file, normalised if the set says so; it lives until `clear`. Null for a file that
    /// cannot be read or lies outside the set's folder.
    const juce::AudioBuffer<float>* getSampleBuffer(const juce::String& fileName);

    /// All zero for a file that has not been decoded.
    SampleInfo getSampleInfo(const juce::String& fileName) const;

    void clear() { cache.clear(); }

    /// Takes over what another set's cache has decoded, for the same records.
    void takeFrom(SetAudio& other) { cache = std::move(other.cache); }

private:
    struct Decoded {
        juce::AudioBuffer<float> buffer;
        SampleInfo info;
    };

    std::optional<Decoded> decode(const juce::String& fileName) const;
    bool shouldNormalise(const juce::String& fileName) const;

    const juce::File& setFile;
    const SAMPLE_SETTINGS& settings;
    std::map<juce::String, Decoded> cache;
};

/// The zone with its start, end and loop start inside audio of this length, and the end not before
/// the start.
SAMPLE_PRESET limitedToAudio(SAMPLE_PRESET zone, int numFrames);

} // namespace Kivo
