/*
 * Turns a preview file into a short text of digits, one for each rule. The start of the file is
 * read into a stereo buffer padded with silence, a copy is scaled to full peak, and the rules run
 * over one or the other in turn. An empty text means that reading failed, while a silent preview
 * still gets its six zeros.
 */
#include "library/previews/tagger/Tagger.h"

#include "library/previews/tagger/TaggerStages.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace Kivo::tagger {
namespace {

constexpr int analysedLength = 132300; // 3 s at the analysis rate
constexpr int analysedChannels = 2;
constexpr float digitsPerScore = 9.99f;

} // namespace

// The order here fixes which digit belongs to which quality, so changing it changes the meaning of
// stored tags.
Tagger::Tagger(Settings settings)
    : detectors{std::make_unique<detector::DetectorBass>(settings),
                std::make_unique<detector::DetectorBright>(settings),
                std::make_unique<detector::DetectorEnergetic>(settings),
                std::make_unique<detector::DetectorSpiky>(settings),
                std::make_unique<detector::DetectorStereoXY>(settings),
                std::make_unique<detector::DetectorNoisy>(settings)} {}

char scoreDigit(float score) {
    if (score < 0.0f)
        return '0';
    if (score > 1.0f)
        return '9';
    // Truncates: 0.5 gives 4.995 and so 4. A factor of 10 would take a score of 1 past the
    // character 9.
    return static_cast<char>('0' + static_cast<int>(score * digitsPerScore));
}

juce::String Tagger::run(const juce::AudioBuffer<float>& audio) {
    juce::AudioBuffer<float> normalised(audio);
    const float peak = peakOf(audio, 0, audio.getNumSamples());
    // Silence stays as it is, since its peak cannot be divided by.
    if (peak > 0.0f && peak != 1.0f)
        normalised.applyGain(1.0f / peak);

    juce::String digits;
    for (const auto& rule : detectors) {
        rule->process(rule->usesNormalisedInput() ? normalised : audio);
        digits += juce::String::charToString(scoreDigit(rule->getScore()));
    }
    return digits;
}

juce::String tagPreviewFile(const juce::File& preview) {
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(preview));
    if (reader == nullptr || reader->numChannels < 1)
        return {};

    juce::AudioBuffer<float> audio(analysedChannels, analysedLength);
    audio.clear();
    // Clamped while still 64 bits wide, so a very long file cannot overflow the int.
    const int available = static_cast<int>(
        std::clamp<juce::int64>(reader->lengthInSamples, 0, juce::int64(analysedLength)));
    if (available > 0 && !reader->read(&audio, 0, available, 0, true, true))
        return {};
    if (reader->numChannels == 1)
        audio.copyFrom(1, 0, audio, 0, 0, analysedLength);
    return Tagger(Settings{}).run(audio);
}

} // namespace Kivo::tagger
