/// User sample sets made from generated tones, as the sample editor's tests and the gallery open
/// them: mono and stereo notes that ring out or hold, and a run of drum hits, written as WAV files
/// into a set's folder and imported into the editor's set.
#pragma once

#include "samples/import/ZoneImport.h"
#include "samples/sets/SampleEditorEngine.h"
#include "support/SampleLibrary.h"

#include <cmath>
#include <numbers>
#include <span>

namespace Kivo::test {

struct Tone {
    const char* fileName;
    double hertz; ///< 0 makes drum hits: four noisy bursts
    double seconds;
    int channels = 1;
    bool rings = true; ///< fades out; else holds its level, for a loop
};

/// A note with a few partials, the right channel a little detuned; or the drum hits.
inline AudioFile toneAudio(const Tone& tone) {
    constexpr double rate = 44100.0;
    const int frames = int(tone.seconds * rate);
    AudioFile audio;
    uint32_t noise = 22222;
    for (int channel = 0; channel < tone.channels; ++channel) {
        Signal signal(size_t(frames), 0.0f);
        const double hertz = tone.hertz * (channel == 0 ? 1.0 : 1.003);
        for (int i = 0; i < frames; ++i) {
            const double t = i / rate;
            double value = 0.0;
            if (tone.hertz > 0.0) {
                const double envelope = tone.rings ? std::exp(-2.2 * t) : 1.0;
                const double attack = std::min(1.0, t / 0.005);
                for (int partial = 1; partial <= 4; ++partial)
                    value += std::sin(2.0 * std::numbers::pi * hertz * partial * t) / partial;
                value *= 0.45 * envelope * attack;
            } else {
                const double hit = std::fmod(t, tone.seconds / 4.0);
                noise = noise * 1664525u + 1013904223u;
                const double white = double(noise >> 8) / double(1 << 24) * 2.0 - 1.0;
                value = 0.7 * std::exp(-hit * 30.0) *
                        (0.6 * std::sin(2.0 * std::numbers::pi * 70.0 * hit) + 0.4 * white);
            }
            signal[size_t(i)] = float(value);
        }
        audio.channels.push_back(toFrames(signal));
    }
    return audio;
}

/// Writes the tones into the folder of the set "name" in `userSamples`, makes the set from them
/// with these options (loops and crossfades as `loop` says) and leaves it open and saved in
/// `engine`. Returns the set's file.
inline juce::File makeToneSet(SampleEditorEngine& engine, const juce::File& userSamples,
                              const juce::String& name, std::span<const Tone> tones,
                              bool loop = true) {
    const auto folder = userSamples.getChildFile(name);
    folder.createDirectory();
    const auto setFile = folder.getChildFile(name + ".sample");
    engine.clear();
    engine.setFile(setFile);
    auto& options = engine.getSettings().importOptions;
    options.loop = loop ? 1 : 0;
    options.xfade = loop ? 1 : 0;
    options.slice = 1;
    for (const auto& tone : tones) {
        const auto file = folder.getChildFile(tone.fileName);
        writeAudio(file, toneAudio(tone));
        options.detectRoot = tone.hertz > 0.0 ? 1 : 0; // drums have no pitch to find
        OSHelpers::Samples::importFile(
            {engine.getSettings(), engine.getAudio(), engine.getFile(), engine.getNoteName}, file,
            -1, [](float) { return false; });
    }
    if (!engine.saveFile())
        throw std::runtime_error("Cannot save " + setFile.getFullPathName().toStdString());
    return setFile;
}

} // namespace Kivo::test
