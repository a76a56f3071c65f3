/*
 * Makes test signals and measures them: level, steps, pitch, decay and spectrum. Signals are mono
 * float samples, and times are turned into sample positions by the given rate. Single frequencies
 * are measured by correlation with a rotating phasor, whole spectra by a padded FFT. Both use the
 * same window and scaling, so a sine of amplitude 0.5 reads as about 0.5 either way. Pitch
 * detection combines a search in time with a refinement in the spectrum.
 */
#include "support/Audio.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace Kivo::test {
namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
// The window's cosine terms cancel over its length, which leaves this constant as its mean.
// Dividing by it undoes the level the window takes away.
constexpr double windowMean = 0.35875;

/// Four-term Blackman-Harris.
double window(size_t index, size_t length) {
    // Dividing by the length, not the length minus one, makes the window periodic. It is nearly 0
    // at the first sample and 1 in the middle.
    const double x = twoPi * double(index) / double(length);
    return windowMean - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) -
           0.01168 * std::cos(3 * x);
}

/// Where the parabola through three neighbouring values turns, relative to the middle one.
double vertexOffset(double before, double middle, double after) {
    const double bend = before - 2.0 * middle + after;
    // The values 1, 3, 2 give a bend of -3 and an offset of about 0.17, towards the larger
    // neighbour. Three values on a straight line have no turning point and give 0.
    return bend == 0.0 ? 0.0 : std::clamp(0.5 * (before - after) / bend, -0.5, 0.5);
}

// Computes one Fourier term at any frequency, not only at those of an FFT's bins. The phasor is
// turned by a multiplication per sample, which avoids a sine and cosine each time.
template <typename Weight>
double correlate(Samples signal, double cyclesPerSample, Weight weight) {
    std::complex<double> sum, phasor = 1.0;
    const auto step = std::polar(1.0, -twoPi * cyclesPerSample);
    for (size_t i = 0; i < signal.size(); ++i, phasor *= step)
        sum += phasor * (weight(i) * signal[i]);
    return std::abs(sum);
}

} // namespace

Signal silence(double seconds, double rate) {
    return Signal(size_t(std::lround(seconds * rate)));
}

Signal sine(double hertz, double seconds, double amplitude, double rate) {
    auto signal = silence(seconds, rate);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = float(amplitude * std::sin(twoPi * hertz * double(i) / rate));
    return signal;
}

Signal impulse(double seconds, float height, double rate) {
    auto signal = silence(seconds, rate);
    // Throws if the duration rounds to no samples at all.
    signal.at(0) = height;
    return signal;
}

Signal noise(double seconds, double amplitude, uint32_t seed, double rate) {
    auto signal = silence(seconds, rate);
    // The seed fixes the sequence, so a test sees the same noise on each run.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> level(-amplitude, amplitude);
    std::ranges::generate(signal, [&] { return float(level(random)); });
    return signal;
}

Samples slice(Samples signal, double from, double to, double rate) {
    // Times are rounded to the nearest sample and cut off at the signal's end. They must not be
    // negative, and from must not lie after to, as the length is an unsigned difference.
    const auto index = [&](double t) { return std::min(size_t(t * rate + 0.5), signal.size()); };
    return signal.subspan(index(from), index(to) - index(from));
}

double toDecibels(double gain) {
    // The lower bound turns silence into -300 dB instead of minus infinity.
    return 20.0 * std::log10(std::max(gain, 1e-15));
}

double centsBetween(double hertz, double referenceHertz) {
    return 1200.0 * std::log2(hertz / referenceHertz);
}

double noteHertz(double midiNote) {
    return 440.0 * std::exp2((midiNote - 69.0) / 12.0);
}

bool allFinite(Samples signal) {
    return std::ranges::all_of(signal, [](float x) { return std::isfinite(x); });
}

double peak(Samples signal) {
    // For an empty signal peakIndex returns 0, which is no valid index, hence the check first.
    return signal.empty() ? 0.0 : std::abs(signal[size_t(peakIndex(signal))]);
}

double rms(Samples signal) {
    double sum = 0.0;
    for (const double x : signal)
        sum += x * x;
    return signal.empty() ? 0.0 : std::sqrt(sum / double(signal.size()));
}

int peakIndex(Samples signal) {
    return int(std::ranges::max_element(signal, {}, [](float x) { return std::abs(x); }) -
               signal.begin());
}

// Returns -1 when no sample exceeds the threshold; one that equals it does not count.
int onsetIndex(Samples signal, double threshold) {
    const auto at = std::ranges::find_if(signal, [&](float x) { return std::abs(x) > threshold; });
    return at == signal.end() ? -1 : int(at - signal.begin());
}

double largestStep(Samples signal) {
    // Compares the signal with itself moved by one sample. The shorter span ends the loop, and an
    // empty signal has to be caught because it has no position 1.
    return signal.empty() ? 0.0 : largestDifference(signal, signal.subspan(1));
}

double largestDifference(Samples a, Samples b) {
    double largest = 0.0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        largest = std::max(largest, std::abs(double(a[i]) - b[i]));
    return largest;
}

double amplitudeAt(Samples signal, double hertz, double rate) {
    const auto weight = [&](size_t i) { return window(i, signal.size()); };
    // A real sine splits evenly between a positive and a negative frequency, and the factor 2
    // restores its full amplitude.
    return 2.0 * correlate(signal, hertz / rate, weight) / (windowMean * double(signal.size()));
}

double responseAt(Samples impulseResponse, double hertz, double rate) {
    // Without window or scaling, the sum is the gain itself: a single sample of height 1 gives 1
    // at every frequency.
    return correlate(impulseResponse, hertz / rate, [](size_t) { return 1.0; });
}

double pitch(Samples signal, double rate) {
    // The first dip of the normalised difference function gives the period roughly; the spectrum
    // near that frequency gives it exactly.
    constexpr double lowestHertz = 25.0, dipThreshold = 0.15, searchRatio = 1.04;
    // At most half the signal, so that signal[i + lag] stays inside it. At 44,100 Hz the limit is
    // 1764 samples, which needs a signal of 3528 for the lowest pitch.
    const size_t maxLag = std::min(size_t(rate / lowestHertz), signal.size() / 2);
    std::vector<double> difference(maxLag + 1, 1.0);
    double total = 0.0;
    for (size_t lag = 1; lag <= maxLag; ++lag) {
        double sum = 0.0;
        for (size_t i = 0; i < maxLag; ++i)
            sum += juce::square(double(signal[i]) - signal[i + lag]);
        total += sum;
        // Dividing by the mean of the differences so far keeps short lags near 1, where any smooth
        // signal resembles itself. In silence the value stays 1, no dip is found and the pitch is
        // 0.
        difference[lag] = total > 0.0 ? sum * double(lag) / total : 1.0;

        // A dip is recognised one lag late, when the value after it has risen. Taking the first
        // one avoids multiples of the period, which would give a pitch octaves too low.
        const size_t dip = lag - 1;
        if (dip > 1 && difference[dip] < dipThreshold && difference[lag] > difference[dip]) {
            const double offset =
                vertexOffset(difference[dip - 1], difference[dip], difference[lag]);
            const double rough = rate / (double(dip) + offset);
            const auto partial =
                Spectrum(signal, rate).strongest(rough / searchRatio, rough * searchRatio);
            // If the fundamental is almost absent from the spectrum, its peak there means little,
            // and the estimate from the dip is used.
            return partial.amplitude > 0.02 * rms(signal) ? partial.hertz : rough;
        }
    }
    return 0.0;
}

double decayTime(Samples impulseResponse, double rate) {
    // The mean square times the length is the sum of squares, the whole energy of the response.
    const double total = juce::square(rms(impulseResponse)) * double(impulseResponse.size());
    const auto timeOfFall = [&](double decibels) {
        const double target = total * std::pow(10.0, -decibels / 10.0);
        size_t i = 0;
        // Follows the energy still to come after each sample, which falls steadily even where the
        // response itself oscillates.
        for (double left = total; i < impulseResponse.size() && left > target; ++i)
            left -= juce::square(double(impulseResponse[i]));
        return double(i) / rate;
    };
    // The fall from -5 to -25 dB covers 20 dB and is extended to 60. If these points lie at 0.1
    // and 0.5 seconds, the result is 1.2 seconds.
    return 3.0 * (timeOfFall(25.0) - timeOfFall(5.0));
}

Spectrum::Spectrum(Samples signal, double rate) {
    constexpr size_t padding = 2;
    constexpr double lobeBins = 5.0;
    // The length is rounded up to a power of two for the FFT and then doubled, so 1000 samples
    // give 2048 and the peaks are sampled more finely.
    const size_t size = std::bit_ceil(std::max<size_t>(signal.size(), 4)) * padding;
    // The transform works in place and needs twice its size as room.
    std::vector<float> data(2 * size);
    for (size_t i = 0; i < signal.size(); ++i)
        data[i] = float(window(i, signal.size()) * signal[i]);
    juce::dsp::FFT(std::countr_zero(size)).performFrequencyOnlyForwardTransform(data.data(), true);

    amplitudes.resize(size / 2 + 1);
    for (size_t bin = 0; bin < amplitudes.size(); ++bin)
        amplitudes[bin] = 2.0 * data[bin] / (windowMean * double(signal.size()));
    binHertz = rate / double(size);
    // The width of a peak depends on the real signal length, not on the padding. The window's main
    // lobe reaches 4 unpadded bins to each side, and 5 leaves a margin.
    lobeHertz = lobeBins * rate / double(signal.size());
}

size_t Spectrum::binOf(double hertz) const {
    // Rounds to the nearest bin and leaves out the first and last, so that strongest() can read a
    // neighbour on both sides.
    return size_t(std::clamp(hertz / binHertz + 0.5, 1.0, double(amplitudes.size() - 2)));
}

Spectrum::Partial Spectrum::strongest(double fromHertz, double toHertz) const {
    const double* top =
        std::max_element(&amplitudes[binOf(fromHertz)], &amplitudes[binOf(toHertz) + 1]);
    const double before = toDecibels(top[-1]), middle = toDecibels(*top),
                 after = toDecibels(top[1]);
    // The largest bin in the range may be on the slope of a louder peak just outside. The parabola
    // would then turn somewhere else, so the bin is taken as it stands.
    const bool isPeak = middle >= before && middle >= after;
    const double offset = isPeak ? vertexOffset(before, middle, after) : 0.0;
    // The height of the parabola at its turning point, worked out in decibels, where the tip of a
    // window's peak is close to a parabola.
    const double decibels = middle - 0.25 * (before - after) * offset;
    return {(double(top - amplitudes.data()) + offset) * binHertz, std::pow(10.0, decibels / 20.0)};
}

Spectrum::Partial Spectrum::strongestInharmonic(double fundamentalHertz, double toHertz) const {
    Partial found{0.0, 0.0};
    for (size_t bin = 1; bin <= binOf(toHertz); ++bin) {
        const double hertz = double(bin) * binHertz;
        // The remainder is the distance to the nearest multiple of the fundamental: 290 Hz against
        // 100 Hz gives -10. Zero is a multiple too, so bins near DC are left out as well.
        if (std::abs(std::remainder(hertz, fundamentalHertz)) > lobeHertz &&
            amplitudes[bin] > found.amplitude)
            found = {hertz, amplitudes[bin]};
    }
    return found;
}

double Spectrum::energy(double fromHertz, double toHertz) const {
    double sum = 0.0;
    // Both end bins are included, so two ranges that meet at a frequency both count its bin.
    for (size_t bin = binOf(fromHertz); bin <= binOf(toHertz); ++bin)
        sum += juce::square(amplitudes[bin]);
    return sum;
}

double Spectrum::centroidHertz() const {
    double weighted = 0.0, total = 0.0;
    for (size_t bin = 1; bin < amplitudes.size(); ++bin) {
        // Weighted by power and without the DC bin, so an offset in the signal's level has little
        // effect on the centre.
        weighted += juce::square(amplitudes[bin]) * double(bin) * binHertz;
        total += juce::square(amplitudes[bin]);
    }
    return total > 0.0 ? weighted / total : 0.0;
}

} // namespace Kivo::test
