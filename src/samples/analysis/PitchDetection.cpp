#include "samples/analysis/PitchDetection.h"

#include "base/Logging.h"
#include "dsp/core/FFT.h"

#include <bit>

namespace OSHelpers::Samples {
namespace {

constexpr double lowestHz = 20.60172230705434;   ///< MIDI note 16
constexpr double highestHz = 2637.0204553029557; ///< MIDI note 100
constexpr int smallestWindow = 256;
constexpr float quietestWindowDb = -45.0f; ///< windows below this, after normalising, say nothing
/// The difference at the best period, relative to its mean up to there; 0.2 is a confidence of 0.8.
constexpr float mostAperiodic = 0.2f;

/// Periods by the cumulative mean normalised difference, over windows of two of the longest
/// periods that a quarter window apart.
class PeriodTracker {
public:
    PeriodTracker(int sampleRate, int numFrames)
        : rate(sampleRate), size(windowSize(sampleRate, numFrames)), fft(size),
          spectrum(size_t(fft.getNumBins())), other(size_t(fft.getNumBins())), frame(size_t(size)),
          half(size_t(size)), correlation(size_t(size)), difference(size_t(size / 2)) {}

    int getSize() const { return size; }
    int getHop() const { return size / 4; }

    /// Hz, or nothing when the window is quiet or has no clear period.
    std::optional<double> estimate(const float* samples, float gain) {
        double energy = 0.0;
        for (int i = 0; i < size; ++i) {
            frame[size_t(i)] = samples[i] * gain;
            energy += double(frame[size_t(i)]) * frame[size_t(i)];
            half[size_t(i)] = i < size / 2 ? frame[size_t(i)] : 0.0f;
        }
        const double rms = std::sqrt(energy / size);
        if (!(rms > 0.0) || 20.0 * std::log10(rms) <= quietestWindowDb)
            return std::nullopt;

        // The cross term of the difference, as a correlation of the first half with the whole.
        fft.forward(frame, spectrum);
        fft.forward(half, other);
        for (size_t k = 0; k < spectrum.size(); ++k)
            spectrum[k] *= std::conj(other[k]);
        fft.inverse(spectrum, correlation);

        const int halfSize = size / 2;
        double head = 0.0, lagged = 0.0;
        for (int j = 0; j < halfSize; ++j) {
            head += double(frame[size_t(j)]) * frame[size_t(j)];
            lagged += double(frame[size_t(j)]) * frame[size_t(j)];
        }
        const int shortest = std::max(2, int(rate / highestHz));
        const int longest = std::min(halfSize - 2, int(std::ceil(rate / lowestHz)));
        double runningSum = 0.0;
        for (int lag = 1; lag < halfSize; ++lag) {
            lagged +=
                double(frame[size_t(lag + halfSize - 1)]) * frame[size_t(lag + halfSize - 1)] -
                double(frame[size_t(lag - 1)]) * frame[size_t(lag - 1)];
            const double d = std::max(head + lagged - 2.0 * correlation[size_t(lag)] / size, 0.0);
            runningSum += d;
            difference[size_t(lag)] = runningSum > 0.0 ? float(d * lag / runningSum) : 1.0f;
        }

        for (int lag = shortest; lag <= longest; ++lag) {
            if (difference[size_t(lag)] >= mostAperiodic)
                continue;
            while (lag + 1 <= longest && difference[size_t(lag + 1)] < difference[size_t(lag)])
                ++lag;
            const double period = lag + vertexOffset(lag);
            const double hertz = rate / period;
            if (hertz >= lowestHz && hertz <= highestHz)
                return hertz;
            return std::nullopt;
        }
        return std::nullopt;
    }

private:
    static int windowSize(int sampleRate, int numFrames) {
        int size = int(std::bit_ceil(uint32_t(std::ceil(2.0 * sampleRate / lowestHz))));
        while (size > smallestWindow && size > numFrames)
            size /= 2;
        return size;
    }

    /// Where the parabola through the neighbours has its lowest point, -0.5..0.5.
    double vertexOffset(int lag) const {
        const double a = difference[size_t(lag - 1)], b = difference[size_t(lag)],
                     c = difference[size_t(lag + 1)];
        const double curvature = a - 2.0 * b + c;
        return curvature > 0.0 ? std::clamp(0.5 * (a - c) / curvature, -0.5, 0.5) : 0.0;
    }

    const double rate;
    const int size;
    const Kivo::RealFFT fft;
    std::vector<Kivo::Complex> spectrum, other;
    std::vector<float> frame, half, correlation, difference;
};

} // namespace

std::optional<int> detectPitch(const juce::AudioBuffer<float>& audio, int sampleRate) {
    const int numFrames = audio.getNumSamples();
    const int offset = numFrames > sampleRate ? numFrames / 10 : 0;
    const auto none = [] {
        Kivo::Logging::log("No note detected", Kivo::LogLevel::error);
        return std::nullopt;
    };

    int loudest = 0;
    float peak = 0.0f;
    if (!audio.hasBeenCleared())
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            if (const float level =
                    audio.getMagnitude(channel, offset, std::max(numFrames - 2 * offset, 0));
                level > peak) {
                peak = level;
                loudest = channel;
            }
    if (!(peak > 0.0f) || sampleRate <= 0)
        return none();

    PeriodTracker tracker(sampleRate, numFrames - offset);
    std::vector<double> pitches;
    const float* samples = audio.getReadPointer(loudest);
    for (int start = offset; start + tracker.getSize() <= numFrames; start += tracker.getHop())
        if (const auto hertz = tracker.estimate(samples + start, 1.0f / peak))
            pitches.push_back(*hertz);
    if (pitches.empty())
        return none();

    std::ranges::sort(pitches);
    const double median = pitches[pitches.size() / 2];
    const int note = int(std::nearbyint(float(12.0 * std::log2(median / 440.0) + 69.0)));
    Kivo::Logging::log("Note detected: " + formatNote(note) + "   (" + juce::String(median, 2) +
                           "Hz)",
                       Kivo::LogLevel::info);
    return note;
}

juce::String formatNote(int note) {
    auto name = juce::MidiMessage::getMidiNoteName(note, true, true, 2);
    auto number = "(" + juce::String(note) + ")";
    return name.paddedRight(' ', 4) + " " + number.paddedRight(' ', 4);
}

} // namespace OSHelpers::Samples
