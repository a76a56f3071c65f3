/// Test signals and measurements. They share no code with the product, so they can judge it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Kivo::test {

inline constexpr double defaultRate = 44100.0; ///< Hz

using Signal = std::vector<float>;
using Samples = std::span<const float>;

struct StereoSignal {
    Signal left, right;
};

Signal silence(double seconds, double rate = defaultRate);
Signal sine(double hertz, double seconds, double amplitude = 1.0, double rate = defaultRate);
Signal impulse(double seconds, float height = 1.0f, double rate = defaultRate);
Signal noise(double seconds, double amplitude = 1.0, uint32_t seed = 1, double rate = defaultRate);

/// The part between two times in seconds, cut to what exists.
Samples slice(Samples signal, double from, double to, double rate = defaultRate);

double toDecibels(double gain);
double centsBetween(double hertz, double referenceHertz);
double noteHertz(double midiNote);

bool allFinite(Samples signal);
double peak(Samples signal);
double rms(Samples signal);

/// The index of the sample of greatest magnitude.
int peakIndex(Samples signal);

/// The index of the first sample above the threshold, or -1.
int onsetIndex(Samples signal, double threshold = 1e-4);

/// The largest difference between neighbouring samples: a click shows here.
double largestStep(Samples signal);

/// The largest difference between two signals over their common length.
double largestDifference(Samples a, Samples b);

/// The amplitude of the partial at one frequency: 1 for a full-scale sine.
double amplitudeAt(Samples signal, double hertz, double rate = defaultRate);

/// The gain at one frequency of the system that has this impulse response.
double responseAt(Samples impulseResponse, double hertz, double rate = defaultRate);

/// The fundamental of a periodic signal in Hz, from 25 Hz up; 0 when there is none.
double pitch(Samples signal, double rate = defaultRate);

/// The time in seconds for an impulse response to fall by 60 dB, from its fall from -5 to -25 dB.
double decayTime(Samples impulseResponse, double rate = defaultRate);

/// Amplitudes by frequency, through a window whose side lobes lie below -90 dB.
class Spectrum {
public:
    explicit Spectrum(Samples signal, double rate = defaultRate);

    struct Partial {
        double hertz, amplitude;
    };

    Partial strongest(double fromHertz = 10.0, double toHertz = 1e9) const;

    /// The strongest partial below a limit that is no multiple of the fundamental.
    Partial strongestInharmonic(double fundamentalHertz, double toHertz) const;

    /// The sum of the squared amplitudes of a band, for comparing bands.
    double energy(double fromHertz, double toHertz) const;

    double centroidHertz() const;

private:
    size_t binOf(double hertz) const;

    std::vector<double> amplitudes;
    double binHertz, lobeHertz;
};

} // namespace Kivo::test
