#include "Rooms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace Kivo::content {
namespace {

constexpr double rate = 44100.0;
constexpr double sixtyDecibels = 6.907755; ///< ln(1000)
constexpr double peakLevel = 0.95;         ///< of full scale; the wet stage takes 26 dB off
constexpr double fullScale = 32767.0;
constexpr double springLowHz = 150.0, springHighHz = 3500.0;
constexpr double springChirpSeconds = 0.02;
constexpr double springJitter = 0.02;   ///< of the period, so that the two sides drift apart
constexpr double lowWeight = 2.0;       ///< makes up for the share of the noise below the crossover
constexpr double reflectionLevel = 1.5; ///< of the tail's level at the same moment
constexpr double firstReflection = 0.001; ///< seconds

/// Uniform in [-1, 1) from the raw output of a generator that every platform runs alike.
double uniform(std::mt19937& random) {
    return double(random()) / 2147483648.0 - 1.0;
}

/// Decorrelated noise whose lows and highs die away at their own speeds, fading in as the echoes
/// multiply.
std::vector<double> diffuseTail(const Room& room, std::mt19937& random) {
    const auto frames = size_t(room.seconds * rate);
    const double pole = std::exp(-2.0 * std::numbers::pi * room.crossoverHz / rate);
    std::vector<double> tail(frames);
    double low = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double x = uniform(random);
        low = low * pole + x * (1.0 - pole);
        const double high = x - low;
        const double fadeIn = room.buildUp > 0 ? std::min(1.0, t / room.buildUp) : 1.0;
        tail[i] = fadeIn * (low * std::exp(-sixtyDecibels * t / room.lowDecay) * lowWeight +
                            high * std::exp(-sixtyDecibels * t / room.highDecay));
    }
    return tail;
}

/// Discrete echoes of the walls, each a signed click of its own strength.
void addReflections(std::vector<double>& side, const Room& room, std::mt19937& random) {
    for (int i = 0; i < room.reflections; ++i) {
        const double t = (0.5 + 0.5 * uniform(random)) * room.reflectionSpread + firstReflection;
        const auto at = size_t(t * rate);
        if (at < side.size())
            side[at] +=
                uniform(random) * std::exp(-sixtyDecibels * t / room.lowDecay) * reflectionLevel;
    }
}

/// A spring answers with chirps that fall from high to low, over and over, ever quieter.
void addChirps(std::vector<double>& side, const Room& room, std::mt19937& random) {
    const double jitter = 1.0 + springJitter * uniform(random);
    for (double start = 0.0; start < room.seconds; start += room.springPeriod * jitter) {
        const double level = std::exp(-sixtyDecibels * start / room.lowDecay);
        double phase = 0.0;
        for (size_t i = 0; i < size_t(springChirpSeconds * rate); ++i) {
            const double t = double(i) / rate;
            const double hz =
                springHighHz * std::pow(springLowHz / springHighHz, t / springChirpSeconds);
            phase += 2.0 * std::numbers::pi * hz / rate;
            const auto at = size_t(start * rate) + i;
            if (at < side.size())
                side[at] += level * std::sin(phase) * (1.0 - t / springChirpSeconds);
        }
    }
}

} // namespace

const std::vector<Room>& rooms() {
    // clang-format off
    static const std::vector<Room> all{
        //  name              length  low   high  cross  refl spread  build  spring
        {"Synth Verb 1",      2.5,   2.2,  1.4,  2000,  12, 0.030, 0.020},
        {"Synth Verb 2",      4.0,   3.6,  2.6,  3000,  16, 0.045, 0.040},
        {"Small Room",        0.3,   0.25, 0.15, 1500,  18, 0.012, 0.004},
        {"Medium Room",       0.8,   0.7,  0.45, 1500,  16, 0.020, 0.008},
        {"Large Room",        1.5,   1.3,  0.8,  1800,  14, 0.035, 0.015},
        {"Bright Plate",      2.0,   1.8,  1.7,  5000,   0, 0.0,   0.002},
        {"Dark Plate",        2.4,   2.2,  0.9,   900,   0, 0.0,   0.002},
        {"Chamber",           1.2,   1.1,  0.7,  2500,  20, 0.025, 0.010},
        {"Concert Hall",      3.2,   2.9,  1.8,  2000,  10, 0.060, 0.060},
        {"Cathedral",         6.0,   5.5,  3.0,  1500,   8, 0.090, 0.120},
        {"Spring",            2.0,   1.8,  0.6,  2500,   0, 0.0,   0.005,  0.037},
        {"Long Ambience",     5.0,   4.5,  3.5,  3500,  24, 0.050, 0.200},
    };
    // clang-format on
    return all;
}

ImpulseSamples synthesise(const Room& room, unsigned seed) {
    std::array<std::vector<double>, 2> sides;
    for (size_t channel = 0; channel < sides.size(); ++channel) {
        std::mt19937 random(seed * 2 + unsigned(channel));
        sides[channel] = diffuseTail(room, random);
        if (room.springPeriod > 0)
            addChirps(sides[channel], room, random);
        addReflections(sides[channel], room, random);
    }

    double loudest = 0.0;
    for (const auto& side : sides)
        for (const double x : side)
            loudest = std::max(loudest, std::abs(x));
    const double scale = loudest > 0 ? peakLevel * fullScale / loudest : 0.0;

    ImpulseSamples samples{.sampleRate = uint32_t(rate)};
    for (auto [side, out] : {std::pair{&sides[0], &samples.left}, {&sides[1], &samples.right}})
        for (const double x : *side)
            out->push_back(int16_t(std::lround(x * scale)));
    return samples;
}

} // namespace Kivo::content
