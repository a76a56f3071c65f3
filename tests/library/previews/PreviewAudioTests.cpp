/*
 * Checks what finishPreview does to rendered audio and what encodePreviewFile leaves on disk. The
 * finishing tests build a full-length buffer with preview and finish it in place; where the gain
 * matters, gainAt divides the result by the input, which shows levelling and fading as plain
 * factors. The encoding tests write into a temporary folder and read the file back, or check that
 * a failed write leaves the old one alone.
 */
#include "library/previews/PreviewAudio.h"

#include "library/previews/PreviewClips.h"
#include "library/previews/PreviewEncoder.h"
#include "support/Audio.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>

namespace Kivo {
namespace {

// The fade-out lasts 0.3 s: 0.3 * 44100 = 13230 samples.
constexpr int fadeLength = 13230;

/// A full preview whose first `loudSeconds` hold the signal, at 44.1 kHz.
juce::AudioBuffer<float> preview(const test::Signal& signal, double loudSeconds) {
    juce::AudioBuffer<float> audio(2, PreviewFormat::length);
    // A new buffer's samples are undefined, so the part after the signal has to be cleared. The
    // loud part may be longer than neither the buffer nor the signal.
    audio.clear();
    const int loud = static_cast<int>(loudSeconds * test::defaultRate);
    for (int channel = 0; channel < 2; ++channel)
        audio.copyFrom(channel, 0, signal.data(), loud);
    return audio;
}

/// A square wave of ±0.1, so that every output sample shows the gain that it got.
test::Signal square() {
    test::Signal wave(PreviewFormat::length);
    // The sign changes every 20 samples, about 1.1 kHz, and no sample is 0, so gainAt can divide
    // by each of them.
    for (size_t i = 0; i < wave.size(); ++i)
        wave[i] = (i / 20) % 2 == 0 ? 0.1f : -0.1f;
    return wave;
}

// Tells the gain only for an index inside the loud part; behind it the preview was silent and the
// quotient is 0.
float gainAt(const juce::AudioBuffer<float>& after, const test::Signal& before, int index) {
    return after.getSample(0, index) / before[static_cast<size_t>(index)];
}

TEST(PreviewAudio, keepsSilenceWholeAndUnlevelled) {
    auto audio = preview(test::silence(5.0), 0.0);
    finishPreview(audio);
    EXPECT_EQ(audio.getNumSamples(), PreviewFormat::length);
    EXPECT_EQ(audio.getMagnitude(0, audio.getNumSamples()), 0.0f);
}

TEST(PreviewAudio, cutsTheTailLevelsAndFadesOut) {
    const auto wave = square();
    auto audio = preview(wave, 1.0);
    finishPreview(audio);
    ASSERT_EQ(audio.getNumSamples(), 44099 + 4410); // 100 ms after the last loud sample

    const float gain = gainAt(audio, wave, 1000);
    EXPECT_GT(std::abs(gain - 1.0f), 0.1f); // levelled
    // With 48509 samples the fade starts at 35279: sample 35278 still has the full gain and 41894,
    // halfway through, has half of it. Both lie within the loud first second.
    const int fadeStart = audio.getNumSamples() - fadeLength;
    EXPECT_FLOAT_EQ(gainAt(audio, wave, fadeStart - 1), gain);
    EXPECT_NEAR(gainAt(audio, wave, fadeStart + fadeLength / 2), gain * 0.5f, gain * 1e-3f);
}

TEST(PreviewAudio, leavesAShortPreviewUnfaded) {
    const auto wave = square();
    auto audio = preview(wave, 0.5);
    finishPreview(audio);
    // The last loud sample is 22049, and the tail makes it 26459 samples. A fade would start at
    // 13229, so sample 22000 would show it.
    ASSERT_LT(audio.getNumSamples(), 26462);
    const float gain = gainAt(audio, wave, 1000);
    EXPECT_FLOAT_EQ(gainAt(audio, wave, 22000), gain);
}

TEST(PreviewAudio, levelsToMinusNineteenLufs) {
    // A 1 kHz sine in both channels reads its level in dBFS as LUFS.
    for (const double level : {-40.0, -10.0, 0.0}) {
        auto audio = preview(test::sine(1000.0, 5.0, std::pow(10.0, level / 20.0)), 5.0);
        finishPreview(audio);
        // A sine's peak is its level in dBFS, so the first case has to gain 21 dB and the last to
        // lose 19 dB. The second measured here starts at 44100, clear of the fade at the end.
        EXPECT_NEAR(test::toDecibels(audio.getMagnitude(0, 44100, 44100)), -19.0, 0.2) << level;
    }
    // Below -60 LUFS a preview stays as it is.
    const auto quiet = test::sine(1000.0, 5.0, std::pow(10.0, -65.0 / 20.0));
    auto audio = preview(quiet, 5.0);
    finishPreview(audio);
    EXPECT_FLOAT_EQ(audio.getSample(0, 1000), quiet[1000]);
}

TEST(PreviewAudio, encodesAPreviewThatDecodesAgain) {
    test::TempFolder folder;
    // None of these folders exists yet, so encoding has to create them.
    const auto target = folder.file("NKS/Bass/.previews/BA Deep.nksf.ogg");
    const auto tone = test::sine(1000.0, 2.0, 0.5);
    juce::AudioBuffer<float> audio(2, static_cast<int>(tone.size()));
    for (int channel = 0; channel < 2; ++channel)
        audio.copyFrom(channel, 0, tone.data(), audio.getNumSamples());
    ASSERT_TRUE(encodePreviewFile(audio, target, {}));

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(target));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getFormatName(), "Ogg-Vorbis file");
    EXPECT_EQ(reader->sampleRate, 44100.0);
    EXPECT_EQ(reader->numChannels, 2u);
    EXPECT_EQ(reader->lengthInSamples, audio.getNumSamples());
    EXPECT_EQ(folder.file("NKS/Bass/.previews")
                  .findChildFiles(juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no)
                  .size(),
              1); // nothing left beside it
}

TEST(PreviewAudio, keepsTheOldFileWhenEncodingFails) {
    test::TempFolder folder;
    juce::AudioBuffer<float> audio(2, 1000);
    audio.clear();
    // Audio of this kind can be read but not written.
    const auto unwritable = folder.file("old.mp3");
    unwritable.replaceWithText("the old preview");
    const test::LogCapture log;
    EXPECT_FALSE(encodePreviewFile(audio, unwritable, {}));
    EXPECT_EQ(unwritable.loadFileAsString(), "the old preview");
    EXPECT_EQ(log.errors().size(), 1u);

    EXPECT_FALSE(encodePreviewFile(audio, folder.file("old.unknown"), {}));
    // A plain file stands where the target's folder would have to be, so that folder can't be
    // created.
    folder.file("file").create();
    EXPECT_FALSE(encodePreviewFile(audio, folder.file("file/below.ogg"), {}));
}

} // namespace
} // namespace Kivo
