/// Reads the audio files from which multisamples are made, for the converter and for playing a
/// folder as it is. Any thread but the audio thread.
#pragma once

#include "base/Result.h"
#include "samples/sources/AudioHeaders.h"

#include <vector>

namespace Kivo {

/// One audio file in 16 bits.
struct SourceSample {
    juce::File file;
    ConverterSampleRecord info;
    std::vector<int16_t> left, right; ///< `right` is empty for mono
};

/// Null unless the file is of a format that Lumar reads.
std::unique_ptr<juce::AudioFormatReader> openAudioFile(const juce::File& file);

/// Judged by the extension alone.
bool isAudioFile(const juce::File& file);
/// The file chooser's pattern of the extensions that `isAudioFile` takes: "*.wav;*.aif;...".
juce::String audioFileWildcard();

/// The first frames of the first channels, all finite. Nothing when the file is cut short or cannot
/// be decoded. Throws `std::bad_alloc`.
std::optional<juce::AudioBuffer<float>> readAudio(juce::AudioFormatReader& reader, int numChannels,
                                                  int numFrames);

/// A note in the file's name wins over the root key that the file states. Fails with the line for
/// the log.
Result<SourceSample> readSampleFile(const juce::File& file);

/// The first 128 readable audio files of the folder itself, in natural order. Each file that is
/// left out is logged and adds to `numErrors`. `name` is for the log.
std::vector<SourceSample> readMultisampleFolder(const juce::File& folder, const juce::String& name,
                                                int& numErrors);

/// The folders that are the variations of a multisample, in order.
juce::Array<juce::File> findVariationFolders(const juce::File& folder);

/// Sorts samples by root key and shares the keyboard among them, with each border halfway between
/// two roots. `keysOf` gives the part of a sample that has `rootKey`, `keyLow` and `keyHigh`.
template <typename Sample, typename Projection = std::identity>
void spreadOverKeyboard(std::vector<Sample>& samples, Projection keysOf = {}) {
    constexpr int highestKey = 127;
    const auto rootOf = [&](const Sample& sample) { return keysOf(sample).rootKey; };

    // By insertion, so that equal roots keep their order.
    for (auto next = samples.begin(); next != samples.end(); ++next)
        std::rotate(std::ranges::upper_bound(samples.begin(), next, rootOf(*next), {}, rootOf),
                    next, next + 1);

    int low = 0;
    for (auto sample = samples.begin(); sample != samples.end(); ++sample) {
        auto& keys = keysOf(*sample);
        const int high = sample + 1 == samples.end()
                             ? highestKey
                             : keys.rootKey + (rootOf(sample[1]) - keys.rootKey - 1) / 2;
        keys.keyLow = int8_t(std::min(low, highestKey));
        keys.keyHigh = int8_t(high);
        low = high + 1;
    }
}

} // namespace Kivo
