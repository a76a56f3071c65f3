// The vinylizer's twelve surface recordings, made from a fixed seed so that every build embeds the
// same bytes. Each loop is a whole number of its own periods long, so that it repeats seamlessly.

#include "Content.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace Kivo::content {
namespace {

constexpr double rate = 44100.0;
constexpr double twoPi = 2.0 * std::numbers::pi;

using Wave = std::vector<double>;

/// A small generator of our own, so that the loops do not change with the standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}

    double unipolar() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return double(state >> 11) * 0x1p-53;
    }
    double bipolar() { return 2.0 * unipolar() - 1.0; }

private:
    uint64_t state;
};

size_t samplesIn(double seconds) {
    return size_t(seconds * rate);
}

/// Playback cubes each stored sample.
std::vector<int8_t> stored(const Wave& wave) {
    std::vector<int8_t> samples(wave.size());
    std::ranges::transform(wave, samples.begin(), [](double x) {
        return int8_t(std::lround(127.0 * std::cbrt(std::clamp(x, -1.0, 1.0))));
    });
    return samples;
}

/// The mains frequency and its harmonics, strongest in the odd ones, over whole periods.
Wave hum(double hertz, double seconds, Random& random) {
    Wave wave(samplesIn(seconds));
    constexpr double levels[] = {0.45, 0.1, 0.2, 0.05, 0.08, 0.03, 0.04};
    for (size_t h = 0; h < std::size(levels); ++h) {
        const double phase = twoPi * random.unipolar();
        const double step = twoPi * hertz * double(h + 1) / rate;
        for (size_t i = 0; i < wave.size(); ++i)
            wave[i] += levels[h] * std::sin(step * double(i) + phase);
    }
    return wave;
}

/// Noise below `topHertz`, as a sum of the loop's own harmonics with random phases.
Wave rumble(double topHertz, double seconds, double level, Random& random) {
    Wave wave(samplesIn(seconds));
    const double fundamental = rate / double(wave.size());
    const auto harmonics = size_t(topHertz / fundamental);
    for (size_t k = 1; k <= harmonics; ++k) {
        // Falling by 6 dB an octave, and faded towards the top.
        const double hertz = fundamental * double(k);
        const double weight = (1.0 - double(k) / double(harmonics + 1)) / std::sqrt(hertz);
        const double amplitude = weight * (0.5 + random.unipolar());
        const double phase = twoPi * random.unipolar();
        const double step = twoPi * double(k) / double(wave.size());
        for (size_t i = 0; i < wave.size(); ++i)
            wave[i] += amplitude * std::sin(step * double(i) + phase);
    }
    const double loudest = std::ranges::max(wave, {}, [](double x) { return std::abs(x); });
    for (double& x : wave)
        x *= level / std::abs(loudest);
    return wave;
}

/// Runs a one-pole low-pass round the loop twice, so that its end leads into its start.
Wave smoothedRound(const Wave& wave, double pole) {
    Wave out(wave.size());
    double state = 0.0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < wave.size(); ++i)
            out[i] = state = pole * state + (1.0 - pole) * wave[i];
    return out;
}

/// Clicks of random height, `perSecond` of them, smoothed by `dullness` (0 leaves them single
/// samples), with no offset left.
Wave crackle(double perSecond, double dullness, double level, double seconds, Random& random) {
    Wave clicks(samplesIn(seconds));
    const auto count = size_t(perSecond * seconds);
    for (size_t c = 0; c < count; ++c) {
        const auto at = size_t(random.unipolar() * double(clicks.size()));
        // Mostly soft, now and then loud.
        clicks[at] += std::pow(random.unipolar(), 3.0) * (random.bipolar() < 0 ? -1 : 1);
    }
    auto wave = smoothedRound(clicks, dullness);
    constexpr double offsetPole = 0.997; // about 20 Hz
    const auto offset = smoothedRound(wave, offsetPole);
    for (size_t i = 0; i < wave.size(); ++i)
        wave[i] -= offset[i];
    const double loudest = std::ranges::max(wave, {}, [](double x) { return std::abs(x); });
    for (double& x : wave)
        x *= level / std::abs(loudest);
    return wave;
}

/// A short burst of noise whose brightness and level follow an envelope.
void addBurst(Wave& wave, double at, double seconds, double level, double brightness,
              Random& random) {
    const auto start = size_t(at * rate);
    const auto length = samplesIn(seconds);
    double smoothed = 0.0;
    for (size_t i = 0; i < length; ++i) {
        const double t = double(i) / double(length);
        const double envelope = std::sin(std::numbers::pi * t);
        const double pole = 1.0 - brightness * (0.3 + 0.7 * t);
        smoothed = pole * smoothed + (1.0 - pole) * random.bipolar();
        wave[(start + i) % wave.size()] += level * envelope * smoothed;
    }
}

/// A few bursts in a loop that is otherwise silent.
Wave scratches(double seconds, std::initializer_list<double> starts, double length, double level,
               double brightness, Random& random) {
    Wave wave(samplesIn(seconds));
    for (const double at : starts)
        addBurst(wave, at, length, level, brightness, random);
    return wave;
}

/// The same seed on every platform.
uint64_t seedOf(const std::string& name) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : name)
        hash = (hash ^ uint8_t(c)) * 0x100000001B3ull;
    return hash;
}

NoiseLoop pair(std::string name, auto make) {
    Random left(seedOf(name)), right(seedOf(name + "R"));
    return {std::move(name), stored(make(left)), stored(make(right))};
}

} // namespace

std::vector<NoiseLoop> makeNoiseLoops() {
    return {
        pair("Hum50Hz", [](Random& r) { return hum(50.0, 4.0, r); }),
        pair("Hum60Hz", [](Random& r) { return hum(60.0, 4.0, r); }),
        pair("LowRumble1", [](Random& r) { return rumble(60.0, 6.0, 0.8, r); }),
        pair("LowRumble2", [](Random& r) { return rumble(30.0, 8.0, 0.5, r); }),
        // Warm, dusty, snapping and static crackle, in the order of their slots.
        pair("CracklesNoise4", [](Random& r) { return crackle(25.0, 0.9, 0.6, 5.0, r); }),
        pair("CracklesNoise2", [](Random& r) { return crackle(70.0, 0.6, 0.5, 6.0, r); }),
        pair("CracklesNoise3", [](Random& r) { return crackle(8.0, 0.3, 1.0, 7.0, r); }),
        pair("CracklesNoise1", [](Random& r) { return crackle(400.0, 0.0, 0.3, 8.0, r); }),
        // A scuff, a skip once a turn, a pop and a swipe.
        pair("ScratchesNoise1",
             [](Random& r) { return scratches(6.0, {1.1, 4.3}, 0.08, 0.7, 0.5, r); }),
        pair(
            "ScratchesNoise2",
            [](Random& r) { return scratches(8.0, {0.5, 2.3, 4.1, 5.9, 7.7}, 0.02, 0.9, 0.2, r); }),
        pair("ScratchesNoise3",
             [](Random& r) { return scratches(7.0, {2.6}, 0.004, 1.0, 0.9, r); }),
        pair("ScratchesNoise4",
             [](Random& r) { return scratches(9.0, {1.7, 6.2}, 0.3, 0.6, 0.8, r); }),
    };
}

} // namespace Kivo::content
