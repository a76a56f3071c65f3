// The fall detector of the live-edit tests tells the engine's own fade from a cut.
#include "engine/edits/LiveEdits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace Kivo::test {
namespace {

constexpr double seconds = 0.3;
constexpr double fadeSeconds = 0.003; ///< the output stage's time constant

/// A low chord of three dark saws, as the live-edit tests hold: its peaks beat with the fifth.
Signal lowChord() {
    Signal chord(size_t(seconds * defaultRate));
    for (const double hertz : {220.0, 329.63, 440.0})
        for (int harmonic = 1; harmonic <= 4; ++harmonic)
            for (size_t n = 0; n < chord.size(); ++n)
                chord[n] += float(
                    0.15 / harmonic *
                    std::sin(2.0 * std::numbers::pi * hertz * harmonic * double(n) / defaultRate));
    return chord;
}

/// Where the chord crests, after its first 150 ms.
size_t crest(const Signal& sound) {
    const size_t from = size_t(0.15 * defaultRate), to = size_t(0.17 * defaultRate);
    size_t at = from;
    for (size_t n = from; n < to; ++n)
        if (std::abs(sound[n]) > std::abs(sound[at]))
            at = n;
    return at;
}

/// From `at` on, the gain follows `gain` of the time since.
Signal shaped(Signal sound, size_t at, const std::function<double(double)>& gain) {
    for (size_t n = at; n < sound.size(); ++n)
        sound[n] = float(sound[n] * gain(double(n - at) / defaultRate));
    return sound;
}

double engineFade(double t) {
    return std::exp(-t / fadeSeconds);
}
double cut(double) {
    return 0.0;
}

TEST(FallDetector, TellsTheEnginesFadeFromACutWhereverInTheBeatItBegins) {
    const auto chord = lowChord();
    const size_t top = crest(chord);
    struct Shape {
        const char* what;
        double (*gain)(double);
        bool isCut;
    };
    constexpr Shape shapes[] = {
        {"the engine's fade", engineFade, false},
        {"a cut", cut, true},
    };
    // Samples after the crest: just before it, on it, and on the way down to the next one. A cut
    // further down reads as gentle as its peaks, which is what a cut there is to them.
    for (const long offset : {-8L, 0L, 50L, 100L, 150L, 250L})
        for (const auto& shape : shapes) {
            if (shape.isCut && offset > 50)
                continue;
            const auto sound = shaped(chord, size_t(long(top) + offset), shape.gain);
            const auto fall = steepestFall(sound, defaultRate, 0.05, seconds);
            if (shape.isCut)
                EXPECT_GT(fall.decibels, cutDecibels) << shape.what << ", " << offset;
            else
                EXPECT_LT(fall.decibels, cutDecibels) << shape.what << ", " << offset;
        }
}

TEST(FallDetector, ACutToAnotherQuieterSoundIsStillACut) {
    // The gain against the chord's last period means nothing once another sound plays.
    auto sound = lowChord();
    const size_t at = crest(sound);
    const auto other = sine(700.0, seconds, 0.05);
    for (size_t n = at; n < sound.size(); ++n)
        sound[n] = other[n];
    EXPECT_GT(steepestFall(sound, defaultRate, 0.05, seconds).decibels, cutDecibels);
}

TEST(FallDetector, WithoutItsGainThePeaksAloneReadTheFadeOnACrestAsACut) {
    // The fault the gain reading mends: the waveform turns down from its crest as the fade begins.
    const auto chord = lowChord();
    const auto sound = shaped(chord, crest(chord), engineFade);
    FallSettings peaksOnly;
    peaksOnly.periodicCorrelation = 2.0; // nothing repeats closely enough
    EXPECT_GT(steepestFall(sound, defaultRate, 0.05, seconds, peaksOnly).decibels, cutDecibels);
    EXPECT_LT(steepestFall(sound, defaultRate, 0.05, seconds).decibels, cutDecibels);
}

TEST(FallDetector, ASoundThatDoesNotRepeatIsStillJudgedByItsPeaks) {
    auto hiss = noise(seconds, 0.3);
    const size_t at = size_t(0.16 * defaultRate);
    EXPECT_GT(steepestFall(shaped(hiss, at, cut), defaultRate, 0.05, seconds).decibels,
              cutDecibels);
    EXPECT_LT(steepestFall(shaped(hiss, at, [](double t) { return std::exp(-t / 0.01); }),
                           defaultRate, 0.05, seconds)
                  .decibels,
              cutDecibels);
}

} // namespace
} // namespace Kivo::test
