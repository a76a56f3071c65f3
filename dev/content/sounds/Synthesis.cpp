/*
 * Makes drum hits from filtered noise and decaying sines, and single cycles of waveforms from
 * lists of harmonic levels. Noise hits draw on a generator seeded by the caller, so the same seed
 * gives the same audio, and tones read one interpolated sine table. The spectra functions turn a
 * position into harmonic levels by blending neighbours in a row of spectra or by letting harmonics
 * in gradually; singleCycle then adds those harmonics up and scales the sum. Lengths in seconds
 * become whole frames at the shared sample rate.
 */
#include "Synthesis.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

namespace Kivo::content {
namespace {

constexpr int sineTableSize = 1 << 14;

/// Uniform in [-1, 1) from the raw output of a generator that every platform runs alike.
double uniform(std::mt19937& random) {
    // The generator gives 0 to 2^32 - 1, so dividing by 2^31 and subtracting 1 maps 0 to -1 and
    // 2^31 to 0, and 1 is never reached.
    return double(random()) / 2147483648.0 - 1.0;
}

std::vector<float> silence(double seconds) {
    return std::vector<float>(size_t(seconds * sampleRate));
}

/// A first-order low-pass, for shaping noise.
struct OnePoleLowPass {
    explicit OnePoleLowPass(double hz)
        : pole(std::exp(-2.0 * std::numbers::pi * hz / sampleRate)) {}
    // Each step keeps the fraction "pole" of the distance to the input. At 800 Hz the pole is
    // about 0.89, and a lower corner brings it nearer 1, which smooths more.
    double operator()(double x) { return state = x + pole * (state - x); }
    double pole, state = 0.0;
};

/// Noise between two corner frequencies, decaying from its start.
std::vector<float> noiseHit(double seconds, double lowHz, double highHz, double decaySeconds,
                            unsigned seed) {
    auto audio = silence(seconds);
    std::mt19937 random(seed);
    OnePoleLowPass belowLow(lowHz), belowHigh(highHz);
    for (size_t i = 0; i < audio.size(); ++i) {
        const double x = uniform(random);
        // What passes the upper corner minus what passes the lower one leaves the band between
        // them. Both filters must take the same x, once per frame, or the low part would not
        // cancel.
        const double band = belowHigh(x) - belowLow(x);
        audio[i] = float(band * std::exp(-double(i) / sampleRate / decaySeconds));
    }
    return audio;
}

} // namespace

double sine(double cycles) {
    // Built on the first call. The extra last entry closes the cycle, so that interpolation can
    // read index + 1 from the last interval.
    static const auto table = [] {
        std::array<double, sineTableSize + 1> values{};
        for (int i = 0; i <= sineTableSize; ++i)
            values[size_t(i)] = std::sin(2.0 * std::numbers::pi * i / sineTableSize);
        return values;
    }();
    // Taking away the floor keeps the fraction of a cycle, for negative input too: -0.25 becomes
    // 0.75.
    const double place = (cycles - std::floor(cycles)) * sineTableSize;
    // A tiny negative input can round to a full 1.0 above; the cap then gives the last interval
    // with fraction 1 instead of reading past the table.
    const auto index = std::min(size_t(place), size_t(sineTableSize - 1));
    const double fraction = place - double(index);
    return table[index] + fraction * (table[index + 1] - table[index]);
}

LoopedPitch LoopedPitch::near(double hz, double seconds) {
    // The cycle count is rounded first and the length is then fitted to it. For 261.63 Hz and 1
    // second that is 262 cycles in 44162 frames. A very short time still gets one cycle; hz must
    // be above zero.
    const int cycles = std::max(1, int(std::lround(hz * seconds)));
    return {cycles, int(std::lround(cycles * sampleRate / hz))};
}

double settleCurve(int frame, int frames, int power) {
    // Testing the end first also keeps a length of 0 from being divided by. With power 2, the
    // halfway frame gives 0.25.
    return frame >= frames ? 0.0 : std::pow(1.0 - double(frame) / frames, power);
}

void fadeIn(std::vector<float>& audio, double seconds) {
    // A fade longer than the audio shrinks to fit it, and with no frames the loop, and so the
    // division, never runs.
    const auto frames = std::min(audio.size(), size_t(seconds * sampleRate));
    for (size_t i = 0; i < frames; ++i)
        audio[i] *= float(i) / float(frames);
}

void fadeOut(std::vector<float>& audio, double seconds) {
    const auto frames = std::min(audio.size(), size_t(seconds * sampleRate));
    // Counts back from the end, so the very last sample becomes 0.
    for (size_t i = 0; i < frames; ++i)
        audio[audio.size() - 1 - i] *= float(i) / float(frames);
}

void addNoiseBurst(std::vector<float>& audio, double seconds, double level, unsigned seed) {
    constexpr double lowHz = 400.0, highHz = 6000.0;
    // With a decay of a third of its length, the burst has fallen to about 5% where it is cut off.
    const auto burst = noiseHit(seconds, lowHz, highHz, seconds / 3.0, seed);
    for (size_t i = 0; i < std::min(burst.size(), audio.size()); ++i)
        audio[i] += float(level) * burst[i];
}

namespace drum {

std::vector<float> kick() {
    constexpr double lowHz = 45.0, sweepHz = 100.0, sweepSeconds = 0.035, decaySeconds = 0.3;
    auto audio = silence(0.9);
    double cycles = 0.0;
    for (size_t i = 0; i < audio.size(); ++i) {
        const double t = double(i) / sampleRate;
        // The phase is summed frame by frame because the pitch moves, from 145 Hz towards 45 Hz;
        // multiplying the current pitch by t would give a wrong sweep.
        cycles += (lowHz + sweepHz * std::exp(-t / sweepSeconds)) / sampleRate;
        audio[i] = float(std::exp(-t / decaySeconds) * sine(cycles));
    }
    addNoiseBurst(audio, 0.004, 0.3, 1);
    // The envelope is still at about 5% after 0.9 seconds, so without the fade the sound would end
    // in a step.
    fadeOut(audio, 0.05);
    return audio;
}

std::vector<float> snare() {
    constexpr double toneHz = 185.0, toneDecay = 0.07;
    auto audio = noiseHit(0.5, 800.0, 9000.0, 0.12, 2);
    for (size_t i = 0; i < audio.size(); ++i) {
        const double t = double(i) / sampleRate;
        // The pitch is fixed here, so the phase is simply toneHz * t. The tone dies away faster
        // than the noise, which is left to form the tail.
        audio[i] = 1.6f * audio[i] + float(0.6 * std::exp(-t / toneDecay) * sine(toneHz * t));
    }
    fadeOut(audio, 0.05);
    return audio;
}

std::vector<float> clap() {
    constexpr double gapSeconds = 0.011;
    constexpr int bursts = 3;
    auto audio = silence(0.45);
    // The same burst is laid down at 0, 11 and 22 ms; at 30 ms long, its copies overlap and add
    // up. The separately seeded tail enters at 33 ms, where a fourth would fall.
    const auto burst = noiseHit(0.03, 700.0, 4000.0, 0.006, 3);
    const auto tail = noiseHit(0.45, 700.0, 4000.0, 0.12, 4);
    for (int n = 0; n < bursts; ++n)
        for (size_t i = 0; i < burst.size(); ++i)
            audio[size_t(n * gapSeconds * sampleRate) + i] += burst[i];
    const auto tailStart = size_t(bursts * gapSeconds * sampleRate);
    for (size_t i = tailStart; i < audio.size(); ++i)
        audio[i] += 0.8f * tail[i - tailStart];
    fadeOut(audio, 0.05);
    return audio;
}

std::vector<float> closedHat() {
    auto audio = noiseHit(0.15, 7000.0, 16000.0, 0.03, 5);
    fadeOut(audio, 0.02);
    return audio;
}

std::vector<float> openHat() {
    auto audio = noiseHit(0.7, 6500.0, 16000.0, 0.22, 6);
    fadeOut(audio, 0.1);
    return audio;
}

} // namespace drum

std::vector<float> singleCycle(const Spectrum& spectrum, int frames) {
    std::vector<double> cycle(size_t(frames), 0.0);
    // The phase is reduced in whole numbers before the division, so rounding does not build up:
    // harmonic 3 at frame 100 of 256 reads 44/256 of a cycle. Keep "frames" at twice the highest
    // harmonic or more, as higher ones fold back onto lower ones.
    for (size_t n = 0; n < spectrum.size(); ++n)
        if (spectrum[n] != 0.0)
            for (int i = 0; i < frames; ++i)
                cycle[size_t(i)] +=
                    spectrum[n] * sine(double((n + 1) * size_t(i) % size_t(frames)) / frames);
    double peak = 0.0;
    for (const double x : cycle)
        peak = std::max(peak, std::abs(x));
    std::vector<float> result(cycle.size());
    // An all-zero spectrum has no peak to divide by and gives silence.
    for (size_t i = 0; i < cycle.size(); ++i)
        result[i] = float(peak > 0.0 ? cycle[i] / peak : 0.0);
    return result;
}

namespace spectra {
namespace {

constexpr int harmonics = 128;

Spectrum mix(const Spectrum& a, const Spectrum& b, double amount) {
    Spectrum result(std::max(a.size(), b.size()), 0.0);
    // The shorter spectrum counts as zero beyond its end.
    for (size_t n = 0; n < result.size(); ++n)
        result[n] =
            (n < a.size() ? a[n] : 0.0) * (1.0 - amount) + (n < b.size() ? b[n] : 0.0) * amount;
    return result;
}

Spectrum shape(double (*level)(int n)) {
    Spectrum result(harmonics);
    for (int n = 1; n <= harmonics; ++n)
        result[size_t(n - 1)] = level(n);
    return result;
}

/// Morphs along a row of spectra, evenly spaced from 0 to 1.
Spectrum along(const std::vector<Spectrum>& row, double position) {
    const double place = std::clamp(position, 0.0, 1.0) * double(row.size() - 1);
    // The cap lets position 1 reach the last spectrum, as the last pair with amount 1. With four
    // spectra, 0.5 gives place 1.5, halfway between the second and third. The row needs at least
    // two entries.
    const auto index = std::min(size_t(place), row.size() - 2);
    return mix(row[index], row[index + 1], place - double(index));
}

} // namespace

Spectrum basicShapes(double position) {
    // The signs make every shape rise through zero at the start of the cycle with a positive
    // fundamental, so neighbours do not cancel it while they blend.
    static const std::vector<Spectrum> row{
        shape([](int n) { return n == 1 ? 1.0 : 0.0; }),
        shape([](int n) { return n % 2 ? (n % 4 == 1 ? 1.0 : -1.0) / (n * n) : 0.0; }),
        shape([](int n) { return (n % 2 ? 1.0 : -1.0) / n; }),
        shape([](int n) { return n % 2 ? 1.0 / n : 0.0; }),
    };
    return along(row, position);
}

Spectrum harmonicSweep(double position) {
    constexpr int most = 48;
    const double present = 1.0 + position * (most - 1);
    Spectrum result(most);
    // At position 0.5, 24.5 harmonics are present: 1 to 24 in full, the 25th at half and the rest
    // at none, before the slope of 1/sqrt(n). The partial one keeps the sweep free of jumps.
    for (int n = 1; n <= most; ++n)
        result[size_t(n - 1)] = std::clamp(present - n + 1, 0.0, 1.0) / std::sqrt(double(n));
    return result;
}

Spectrum vocalFormants(double position) {
    constexpr double voiceHz = 110.0;
    struct Formant {
        double hz, width, level;
    };
    // The first three formants of each vowel of a low voice.
    static const std::vector<std::array<Formant, 3>> vowels{
        {{{730, 90, 1.0}, {1090, 110, 0.5}, {2440, 170, 0.25}}}, // a
        {{{530, 70, 1.0}, {1840, 120, 0.45}, {2480, 170, 0.3}}}, // e
        {{{270, 60, 1.0}, {2290, 140, 0.3}, {3010, 200, 0.2}}},  // i
        {{{570, 80, 1.0}, {840, 90, 0.45}, {2410, 170, 0.15}}},  // o
        {{{300, 60, 1.0}, {870, 90, 0.25}, {2240, 160, 0.1}}},   // u
    };
    std::vector<Spectrum> row;
    for (const auto& vowel : vowels) {
        Spectrum spectrum(harmonics);
        for (int n = 1; n <= harmonics; ++n) {
            double level = 0.0;
            for (const auto& formant : vowel) {
                // The distance is counted in widths, so a formant gives half its level one width
                // away from its centre. For the first vowel, harmonic 7 at 770 Hz lies 0.44 widths
                // from 730 Hz and gets about 0.84 from that formant.
                const double off = (n * voiceHz - formant.hz) / formant.width;
                level += formant.level / (1.0 + off * off);
            }
            spectrum[size_t(n - 1)] = level / std::sqrt(double(n));
        }
        row.push_back(std::move(spectrum));
    }
    // Five vowels put the pure ones at 0, 0.25, 0.5, 0.75 and 1.
    return along(row, position);
}

} // namespace spectra

} // namespace Kivo::content
