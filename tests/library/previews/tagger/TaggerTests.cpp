/*
 * Checks the scoring of a sound by six detectors, each of which rates one quality, and the string
 * of six digits made from their scores. Single detectors are tried on a signal that has the
 * quality and on one that lacks it. The whole chain is run on buffers and on files. A detector
 * must process the audio before its score is read, and its position in the string tells which
 * quality a digit belongs to.
 */
#include "library/previews/tagger/Tagger.h"

#include "support/Audio.h"
#include "support/TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Kivo::tagger {
namespace {

using test::Signal;

constexpr double seconds = 3.0; // what the tagger analyses

// The left signal sets the length, so the right one must be at least as long.
juce::AudioBuffer<float> stereo(const Signal& left, const Signal& right) {
    juce::AudioBuffer<float> audio(2, static_cast<int>(left.size()));
    audio.copyFrom(0, 0, left.data(), audio.getNumSamples());
    audio.copyFrom(1, 0, right.data(), audio.getNumSamples());
    return audio;
}

juce::AudioBuffer<float> both(const Signal& signal) {
    return stereo(signal, signal);
}

/// The signal switched on and off: on for `onSeconds`, then off as long, from the start.
Signal pulsed(Signal signal, double onSeconds) {
    // For 0.125 s at 44.1 kHz the period is 11025 samples, of which the first 5512 sound. The
    // period must be at least one sample, as the loop divides by it.
    const auto period = static_cast<size_t>(2 * onSeconds * test::defaultRate);
    for (size_t i = 0; i < signal.size(); ++i)
        if (i % period >= period / 2)
            signal[i] = 0.0f;
    return signal;
}

/// A tone that dies away with this time constant.
Signal decaying(double hertz, double timeConstant) {
    auto tone = test::sine(hertz, seconds);
    // After one time constant 37 % of the amplitude is left. With 0.02 s the tone is below 1 %
    // after 100 ms.
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] *= static_cast<float>(std::exp(-(i / test::defaultRate) / timeConstant));
    return tone;
}

// Takes a temporary, so every score comes from a new detector that has heard nothing else.
float scoreOf(detector::Detector&& rule, const juce::AudioBuffer<float>& audio) {
    rule.process(audio);
    return rule.getScore();
}

TEST(Tagger, eachDetectorTellsASoundWithItsQualityFromOneWithout) {
    const Settings settings;
    using Make = std::function<float(const juce::AudioBuffer<float>&)>;
    struct Case {
        const char* quality;
        Make score;
        juce::AudioBuffer<float> with, without;
    };
    // Two different noises, because the stereo case needs channels that do not match.
    const auto white = test::noise(seconds, 0.5, 1), otherWhite = test::noise(seconds, 0.5, 2);
    // The cases stand in the order of the digits. The lambdas build their detector anew at each
    // call.
    const Case cases[] = {
        {"dark", [&](auto& a) { return scoreOf(detector::DetectorBass(settings), a); },
         both(test::sine(100.0, seconds)), both(test::sine(450.0, seconds))},
        {"bright", [&](auto& a) { return scoreOf(detector::DetectorBright(settings), a); },
         both(test::sine(8000.0, seconds)), both(test::sine(200.0, seconds))},
        {"energetic", [&](auto& a) { return scoreOf(detector::DetectorEnergetic(settings), a); },
         both(pulsed(white, 0.125)), both(white)},
        {"spiky", [&](auto& a) { return scoreOf(detector::DetectorSpiky(settings), a); },
         both(decaying(5000.0, 0.02)), both(test::sine(5000.0, seconds))},
        {"stereo", [&](auto& a) { return scoreOf(detector::DetectorStereoXY(settings), a); },
         stereo(white, otherWhite), both(white)},
        {"noisy", [&](auto& a) { return scoreOf(detector::DetectorNoisy(settings), a); },
         both(white), both(test::sine(100.0, seconds))},
    };
    for (const auto& [quality, score, with, without] : cases) {
        SCOPED_TRACE(quality);
        // The wide gap between the two limits asks for a clear verdict and leaves the exact score
        // open.
        EXPECT_GT(score(with), 0.8f);
        EXPECT_LT(score(without), 0.15f);
    }
}

TEST(Tagger, scoresDigitalSilenceAsNoQualityAtAll) {
    EXPECT_EQ(Tagger(Settings{}).run(both(test::silence(seconds))), "000000");
}

TEST(Tagger, scoresAFullScaleSineAsNarrowAndSomewhatNoisy) {
    const auto digits = Tagger(Settings{}).run(both(test::sine(1000.0, seconds)));
    // Stops here if the length is wrong, since the next lines read the digits by position.
    ASSERT_EQ(digits.length(), 6);
    EXPECT_EQ(digits[4], '0'); // stereo: left equals right
    EXPECT_EQ(digits[5], '2'); // noisy: 2000 crossings per second score 0.227
}

TEST(Tagger, scoresAStepOfTwentyDecibelsAfterTheFirstWindowAsSpiky) {
    // Loud above 1.5 kHz for 100 ms, 20 dB lower for the next 100 ms, then quiet.
    auto tone = test::sine(6000.0, seconds);
    // A factor of 0.1 is the step of 20 dB. At 44.1 kHz 4410 samples are 100 ms.
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] *= i < 4410 ? 1.0f : i < 8820 ? 0.1f : 0.0f;
    EXPECT_EQ(scoreOf(detector::DetectorSpiky(Settings{}), both(tone)), 1.0f);
}

TEST(Tagger, turnsScoresIntoDigits) {
    // Scores below 0 and above 1 are held at the end digits. One half gives 4 and not 5, and 9 is
    // reached before the full score.
    for (const auto& [score, digit] :
         {std::pair{-0.5f, '0'}, std::pair{0.0f, '0'}, std::pair{0.5f, '4'}, std::pair{0.99f, '9'},
          std::pair{1.0f, '9'}, std::pair{3.0f, '9'}})
        EXPECT_EQ(scoreDigit(score), digit) << score;
}

TEST(Tagger, readsAPreviewFileAndFillsBothChannelsFromMono) {
    test::TempFolder folder;
    const auto file = folder.file("mono.wav");
    {
        const auto tone = test::sine(1000.0, 1.0);
        juce::AudioBuffer<float> audio(1, static_cast<int>(tone.size()));
        audio.copyFrom(0, 0, tone.data(), audio.getNumSamples());
        juce::WavAudioFormat wav;
        // The writer takes over the stream and closes it when it is destroyed. The file has one
        // channel of 16 bits.
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(new juce::FileOutputStream(file), test::defaultRate, 1, 16, {}, 0));
        ASSERT_NE(writer, nullptr);
        writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    }
    const auto digits = tagPreviewFile(file);
    ASSERT_EQ(digits.length(), 6);
    EXPECT_EQ(digits[4], '0'); // a silent right channel would score 9

    const auto damaged = folder.file("damaged.ogg");
    damaged.replaceWithText("not audio");
    // A file that can't be read gives an empty string, which differs from the "000000" of a silent
    // one.
    EXPECT_EQ(tagPreviewFile(damaged), "");
    EXPECT_EQ(tagPreviewFile(folder.file("missing.ogg")), "");
}

} // namespace
} // namespace Kivo::tagger
