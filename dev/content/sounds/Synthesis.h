/// Small pieces of additive and noise synthesis from which the library's sample sources are made.
/// Deterministic: every build makes the same audio. Run at build time by lumar-sounds.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace Kivo::content {

inline constexpr double sampleRate = 44100.0; ///< Hz

constexpr double keyToHz(int key) {
    constexpr double concertA = 440.0, concertKey = 69.0;
    return concertA * std::exp2((key - concertKey) / 12.0);
}

/// sin(2 pi cycles), from a table.
double sine(double cycles);

/// A pitch that fits a whole number of cycles into a loop, so that every harmonic joins up with
/// itself where the loop starts again.
struct LoopedPitch {
    int cycles = 0;
    int frames = 0; ///< the length of the loop

    /// The loop of about `seconds` whose pitch lies closest to `hz`; within 0.1 cent of it.
    static LoopedPitch near(double hz, double seconds);

    double hz() const { return cycles * sampleRate / frames; }
    /// Harmonic `n` at frame `i`, exactly periodic in the loop.
    double harmonic(int n, int i) const {
        const auto step = int64_t(n) * cycles * i % frames;
        return sine(double(step) / frames);
    }
};

/// Falls from 1 at frame 0 to 0 at `frames` along (1 - t)^power, and stays there.
double settleCurve(int frame, int frames, int power);

void fadeIn(std::vector<float>& audio, double seconds);
void fadeOut(std::vector<float>& audio, double seconds);

/// A short, soft click of noise at the start, as of a finger on a string.
void addNoiseBurst(std::vector<float>& audio, double seconds, double level, unsigned seed);

namespace drum {
std::vector<float> kick();
std::vector<float> snare();
std::vector<float> clap();
std::vector<float> closedHat();
std::vector<float> openHat();
} // namespace drum

/// Levels of harmonics 1, 2, 3 and on, in sine phase.
using Spectrum = std::vector<double>;

/// One cycle of `frames` samples, its peak at 1.
std::vector<float> singleCycle(const Spectrum& spectrum, int frames);

/// Wavetables: the spectrum at a position from 0 (first frame) to 1 (last).
namespace spectra {
/// Sine, triangle, saw and square, morphing into each other.
Spectrum basicShapes(double position);
/// From a pure fundamental to a bright buzz, one harmonic after another coming in.
Spectrum harmonicSweep(double position);
/// The vowels a, e, i, o and u of a low voice.
Spectrum vocalFormants(double position);
} // namespace spectra

} // namespace Kivo::content
