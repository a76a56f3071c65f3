/*
 * Estimates the one note of a recording. The loudest channel is fed hop by hop to a period
 * tracker, each clear estimate is collected in hertz, and the median is rounded to the nearest
 * MIDI note. Finding nothing is logged, while a stop through the progress function ends without a
 * line. The tracker may fail to set up, so it is asked whether it is ready before its first
 * estimate.
 */
#include "samples/analysis/PitchDetection.h"

#include "base/Logging.h"
#include "dsp/core/FFTPlanning.h"

#include <aubio/aubio.h>

#include <bit>
#include <span>

namespace OSHelpers::Samples {
namespace {

constexpr double lowestHz = 20.60172230705434;   ///< MIDI note 16
constexpr double highestHz = 2637.0204553029557; ///< MIDI note 100
constexpr int smallestWindow = 256;
constexpr float quietestWindowDb = -45.0f; ///< windows below this, after normalising, say nothing
constexpr float leastConfidence = 0.8f;
constexpr int hopsBetweenReports = 16;

/// The library's fast YIN over windows that hold two of the longest periods, a quarter window
/// apart. It plans its transforms as it is made and frees them as it goes, both where the
/// process's own transforms do not plan.
class PeriodTracker {
public:
    PeriodTracker(int sampleRate, int numFrames)
        : size(windowSize(sampleRate, numFrames)), hop(size / 4), input(new_fvec(uint_t(hop))),
          output(new_fvec(1)) {
        Kivo::planOutsideTransforms([&] {
            detector = new_aubio_pitch("yinfast", uint_t(size), uint_t(hop), uint_t(sampleRate));
        });
        // The object then exists without a detector; isReady() reports this, and estimate() must
        // not be called.
        if (detector == nullptr)
            return;
        aubio_pitch_set_unit(detector, "Hz");
        aubio_pitch_set_silence(detector, quietestWindowDb);
    }
    ~PeriodTracker() {
        if (detector != nullptr)
            Kivo::planOutsideTransforms([&] { del_aubio_pitch(detector); });
        del_fvec(output);
        del_fvec(input);
    }
    PeriodTracker(const PeriodTracker&) = delete;
    PeriodTracker& operator=(const PeriodTracker&) = delete;

    bool isReady() const { return detector != nullptr; }
    int getHop() const { return hop; }

    /// The next hop of samples, missing ones read as silence. Hz when the window that ends with it
    /// has a clear period in range.
    std::optional<double> estimate(std::span<const float> samples, float gain) {
        // The gain brings the sound to full scale, so the silence threshold is relative to its
        // peak. The last hop is usually short and is filled up with zeros.
        for (int i = 0; i < hop; ++i)
            input->data[i] = i < int(samples.size()) ? samples[size_t(i)] * gain : 0.0f;
        aubio_pitch_do(detector, input, output);
        const double hertz = output->data[0];
        // The negated range test also rejects 0 and values that are not numbers.
        if (!(hertz >= lowestHz && hertz <= highestHz) ||
            aubio_pitch_get_confidence(detector) < leastConfidence)
            return std::nullopt;
        return hertz;
    }

private:
    static int windowSize(int sampleRate, int numFrames) {
        // At 44100 Hz two periods of the lowest note take 4282 frames, which rounds up to a window
        // of 8192 and a hop of 2048.
        int size = int(std::bit_ceil(uint32_t(std::ceil(2.0 * sampleRate / lowestHz))));
        // A sound of 3000 frames halves 8192 down to 2048. The size stays a power of two, but the
        // lowest pitch that fits in twice rises.
        while (size > smallestWindow && size > numFrames)
            size /= 2;
        return size;
    }

    // These must stay ahead of the buffers: members are initialised in the order of declaration,
    // and input takes its length from hop.
    const int size, hop;
    fvec_t* const input;
    fvec_t* const output;
    aubio_pitch_t* detector = nullptr;
};

} // namespace

std::optional<int> detectPitch(const juce::AudioBuffer<float>& audio, int sampleRate,
                               const ProgressFunction& progress) {
    const int numFrames = audio.getNumSamples();
    // A sound longer than a second is analysed without its first tenth, and its level is measured
    // without the last tenth either: 88200 frames at 44100 Hz skip 8820 and measure 70560.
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
    // Rules out a division by zero in the gain and in the window size, and a buffer without
    // channels, whose peak stays 0.
    if (!(peak > 0.0f) || sampleRate <= 0)
        return none();

    PeriodTracker tracker(sampleRate, numFrames - offset);
    if (!tracker.isReady())
        return none();
    std::vector<double> pitches;
    const std::span<const float> samples(audio.getReadPointer(loudest), size_t(numFrames));
    for (int start = offset, hops = 0; start < numFrames; start += tracker.getHop(), ++hops) {
        if (progress && hops % hopsBetweenReports == 0 &&
            progress(float(start - offset) / float(numFrames - offset)))
            return std::nullopt;
        if (const auto hertz = tracker.estimate(samples.subspan(size_t(start)), 1.0f / peak))
            pitches.push_back(*hertz);
    }
    if (pitches.empty())
        return none();

    std::ranges::sort(pitches);
    // The median ignores a few stray estimates, such as octave errors: 110, 220 and 220.5 give
    // 220.
    const double median = pitches[pitches.size() / 2];
    // 440 Hz is note 69; 261.63 Hz lies 9 semitones below and gives 60.
    const int note = int(std::nearbyint(float(12.0 * std::log2(median / 440.0) + 69.0)));
    Kivo::Logging::log("Note detected: " + formatNote(note) + "   (" + juce::String(median, 2) +
                           "Hz)",
                       Kivo::LogLevel::info);
    return note;
}

juce::String formatNote(int note) {
    // Middle C is written as C2 here, so note 60 reads "C2   (60)". The padding lines up names and
    // numbers of different lengths.
    auto name = juce::MidiMessage::getMidiNoteName(note, true, true, 2);
    auto number = "(" + juce::String(note) + ")";
    return name.paddedRight(' ', 4) + " " + number.paddedRight(' ', 4);
}

} // namespace OSHelpers::Samples
