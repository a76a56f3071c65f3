/*
 * Finds separate sounds in two passes over a normalised copy of the audio. `onsetCurve` turns the
 * copy into one loudness value per hop, then `Slicing` walks through its frames, where sample
 * levels decide a start and the curve decides an end. Both passes must use the same `Framing`,
 * since a frame divided by the hop is the index into the curve. A stop in the first pass gives an
 * empty result, a stop in the second keeps what was found until then.
 */
#include "samples/analysis/Slicer.h"

#include "dsp/core/FFT.h"
#include "samples/analysis/Analysis.h"

#include <bit>

namespace OSHelpers::Samples {
namespace {

using namespace Kivo::analysis;

constexpr float loudThreshold = 0.1f;   ///< linear, after normalising: where a sound begins
constexpr float spectralFloor = -70.0f; ///< dB; the loudness curve counts from here
constexpr int smoothingWidth = 31;      ///< analysis frames
constexpr float smoothingSigma = 4.0f;
constexpr double holdSeconds = 0.1; ///< of quiet before the next sound may start
constexpr float highestAnalysedHz = 11'000.0f;
/// Of the done fraction that the slicer reports: the spectral pass fills the first half, the
/// slicing pass the second, so that the fraction never falls.
constexpr float spectralShare = 0.5f;

/// The sizes of the analysis, which follow the rate so that they span the same time.
struct Framing {
    // At 44.1 kHz the quotients are 1024 and 256, with 255 bins and a hold of 4410 frames. At 48
    // kHz, 940 and 235 round up to the same two sizes. A rate below 1 counts as 1 in the
    // divisions, and the 64-bit product cannot overflow at the large sizes of very low rates.
    explicit Framing(int sampleRate)
        : size(int(std::bit_ceil(uint32_t(45'158'400 / std::max(sampleRate, 1))))),
          hop(int(std::bit_ceil(uint32_t(11'289'600 / std::max(sampleRate, 1))))),
          // Above 22 kHz the bins of 11 kHz would lie beyond what the transform has.
          bins(std::min(int(int64_t(size) * int64_t(highestAnalysedHz) / std::max(sampleRate, 1)),
                        size / 2)),
          hold(int(sampleRate * holdSeconds)) {}

    int size, hop, bins, hold;
};

void divideByLargest(std::vector<float>& curve) {
    float largest = 0.0f;
    for (const float value : curve)
        largest = std::max(largest, std::abs(value));
    if (largest > 0.0f)
        for (float& value : curve)
            value /= largest;
}

/// One value per hop: how loud the spectrum is up to 11 kHz, in dB above the floor.
std::optional<std::vector<float>> onsetCurve(const juce::AudioBuffer<float>& audio,
                                             const Framing& framing,
                                             const ProgressFunction& progress) {
    const int numFrames = audio.getNumSamples(), numChannels = audio.getNumChannels();
    const Kivo::RealFFT fft(framing.size);
    const auto window = hannWindow(framing.size);
    std::vector<float> frame(size_t(framing.size));
    std::vector<Kivo::Complex> spectrum(size_t(fft.getNumBins()));
    std::vector<float> row(size_t(framing.bins));
    std::vector<float> curve;

    for (int pos = 0; pos < numFrames; pos += framing.hop) {
        if (progress(spectralShare * float(pos) / float(numFrames)))
            return std::nullopt;
        // Near the end fewer than `size` frames are left; the rest of the transform's input
        // becomes zeros instead of being read past the buffer.
        const int count = std::min(framing.size, numFrames - pos);
        std::ranges::fill(row, 0.0f);
        for (int channel = 0; channel < numChannels; ++channel) {
            const float* samples = audio.getReadPointer(channel, pos);
            if (std::all_of(samples, samples + count, [](float x) { return x == 0.0f; }))
                continue; // a silent channel adds nothing to the largest value
            for (int i = 0; i < framing.size; ++i)
                frame[size_t(i)] = i < count ? samples[i] * window[size_t(i)] : 0.0f;
            fft.forward(frame, spectrum);
            // Bin 0, the constant offset, is left out, so bin k lands in `row[k - 1]`. A level of
            // -50 dB counts as 20, one at or below -70 dB as 0. Keeping the largest channel lets a
            // sound in one channel alone count in full.
            for (int k = 1; k <= framing.bins; ++k) {
                const float magnitude = std::abs(spectrum[size_t(k)]) / float(2 * framing.size);
                const float level = magnitude > 0.0f ? 20.0f * std::log10(magnitude) : -1000.0f;
                const float value =
                    level > spectralFloor ? std::min(level - spectralFloor, 70.0f) : 0.0f;
                row[size_t(k - 1)] = std::max(row[size_t(k - 1)], value);
            }
        }
        float sum = 0.0f;
        for (const float value : row)
            sum += value;
        curve.push_back(sum);
    }

    divideByLargest(curve);
    curve = smoothGaussian(curve, smoothingWidth, smoothingSigma);
    // The smoothing weights do not add up to 1, so this second division is what brings the peak
    // back to 1, the scale of the end threshold.
    divideByLargest(curve);
    return curve;
}

// Keeps references and a raw pointer, so the buffer and the framing must outlive it, and the
// buffer needs at least one channel. Levels come from all channels, zero crossings from the first
// alone.
class Slicing {
public:
    Slicing(const juce::AudioBuffer<float>& audio, const Framing& framing, float startThreshold,
            float endThreshold)
        : audio(audio), first(audio.getReadPointer(0)), numFrames(audio.getNumSamples()),
          framing(framing), startThreshold(startThreshold), endThreshold(endThreshold) {}

    std::vector<SliceRegion> run(std::span<const float> curve, const ProgressFunction& progress) {
        std::vector<SliceRegion> regions;
        int prevEnd = 0;
        for (int pos = 0; pos < numFrames;) {
            if (progress(spectralShare + (1.0f - spectralShare) * float(pos) / float(numFrames)))
                break;
            const auto loud = firstLoudFrame(pos);
            if (!loud)
                break;
            const int p = *loud;
            // From a loud frame at 1000 the search goes forward to the next upward crossing, say
            // 1040, then back by whole cycles, say to 700. If the end snaps back to the start or
            // before it, no region is kept.
            const int start = walkBackToStart(upwardCrossingFrom(p), prevEnd);
            const int end = snapBack(endOfSound(p, curve));
            if (start < end)
                regions.push_back({uint32_t(start), uint32_t(end)});
            // An end that snapped back may lie before the previous one; the maximum keeps the
            // limit for later starts from moving back.
            prevEnd = std::max(prevEnd, end);

            // Resume behind the loud point, so that an end that snapped back before it cannot
            // find the same sound again.
            const int resume = std::max(end, p + 1);
            if (framing.hold < 1) {
                pos = resume;
                continue;
            }
            const int next = endOfQuietStretch(resume);
            if (next >= numFrames - 1)
                break;
            pos = next;
        }
        return regions;
    }

private:
    float largestAt(int frame) const {
        float largest = 0.0f;
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            largest = std::max(largest, std::abs(audio.getSample(channel, frame)));
        return largest;
    }

    std::optional<int> firstLoudFrame(int from) const {
        for (int i = from; i < numFrames; ++i)
            if (largestAt(i) >= loudThreshold)
                return i;
        return std::nullopt;
    }

    int upwardCrossingFrom(int from) const {
        for (int i = from; i < numFrames - 1; ++i)
            if (first[i] <= 0.0f && first[i + 1] > 0.0f)
                return i;
        return numFrames - 1;
    }

    /// Cycle by cycle, while the cycle before is loud enough and lies behind the last region.
    int walkBackToStart(int s, int prevEnd) const {
        // `z` is the upward crossing before `s`, and `q` the peak between them. Each step must
        // make `s` smaller, which ends the loop. Without a crossing `z` stays 0, which never lies
        // behind `prevEnd`, so `s` is kept. Frames of exact zeros count as crossings here, but
        // their level fails the start threshold.
        for (;;) {
            int z = 0;
            if (s >= 1)
                for (int i = std::min(s, numFrames - 1); i >= 2; --i)
                    if (first[i - 1] <= 0.0f && first[i] >= 0.0f) {
                        z = i - 1;
                        break;
                    }
            float q = 0.0f;
            for (int i = z; i < s; ++i)
                q = std::max(q, largestAt(i));
            if (z > prevEnd && q >= startThreshold && z < s)
                s = z;
            else
                return s;
        }
    }

    // The search begins one curve value after the one that holds `p`. With a hop of 256 and `p` at
    // 1000 that is value 4; if value 10 is the first at or below the threshold, the end is frame
    // 2560. A curve that stays above it gives the second-last frame, so that `snapBack` can still
    // look one frame ahead.
    int endOfSound(int p, std::span<const float> curve) const {
        const int count = int(curve.size());
        const int f0 = p / framing.hop;
        int f = f0 + 1;
        while (f < count && curve[size_t(f)] > endThreshold)
            ++f;
        const int64_t endFrame = f >= count ? std::max(f0 + 1, count) : f;
        return int(std::clamp<int64_t>(endFrame * framing.hop, 0, std::max(numFrames - 2, 0)));
    }

    // Gives the last upward crossing at or before `e`. With none it gives 0, and `run` then keeps
    // no region, as no start lies below that.
    int snapBack(int e) const {
        if (e < 1)
            return e;
        for (int i = std::min(e + 1, numFrames - 1); i >= 2; --i)
            if (first[i - 1] <= 0.0f && first[i] > 0.0f)
                return i - 1;
        return 0;
    }

    // A louder frame sets the count back to 0, so at 44.1 kHz it takes 4410 quiet frames in a row.
    // A hit that comes sooner is passed over without a region of its own. Reaching the last frame
    // ends the search in `run`.
    int endOfQuietStretch(int from) const {
        int quiet = 0, i = from;
        for (; i < numFrames - 1 && quiet < framing.hold; ++i)
            quiet = largestAt(i) <= startThreshold ? quiet + 1 : 0;
        return i;
    }

    const juce::AudioBuffer<float>& audio;
    const float* first;
    const int numFrames;
    const Framing& framing;
    const float startThreshold, endThreshold;
};

} // namespace

std::vector<SliceRegion> findSlices(const juce::AudioBuffer<float>& audio, int sampleRate,
                                    const ProgressFunction& progress, float startSensitivity,
                                    float endSensitivity) {
    constexpr float silentPeak = 0.001f, zeroBelow = 0.0001f;
    if (audio.hasBeenCleared() || audio.getNumChannels() == 0 || audio.getNumSamples() == 0)
        return {};
    auto normalised = normalisedCopy(audio, silentPeak);
    if (!normalised)
        return {};
    // The crossing tests and the test for a silent channel compare with exactly zero, so the
    // faintest samples are flattened before either runs.
    for (int channel = 0; channel < normalised->getNumChannels(); ++channel)
        for (float& sample :
             std::span(normalised->getWritePointer(channel), size_t(normalised->getNumSamples())))
            if (std::abs(sample) < zeroBelow)
                sample = 0.0f;

    const Framing framing(sampleRate);
    const auto curve = onsetCurve(*normalised, framing, progress);
    if (!curve)
        return {};
    // Sensitivities of 0 and 1 give start thresholds of 0.02 and 0.001, and end thresholds of 0.1
    // and 0.001.
    const float startThreshold = startSensitivity * -0.019f + 0.02f;
    const float endThreshold = endSensitivity * -0.099f + 0.1f;
    return Slicing(*normalised, framing, startThreshold, endThreshold).run(*curve, progress);
}

// An even width loses one tap to keep a centre: 30 gives 29 taps. With width 31 and sigma 4, `x`
// runs from -12 to 12, and the outermost weight is exp(-2.25), about 0.105 of the centre one.
std::vector<float> makeGaussianKernel(int width, float sigma) {
    const int h = width % 2 != 0 ? (width - 1) / 2 : (width - 2) / 2;
    std::vector<float> kernel;
    for (int k = -h; k <= h; ++k) {
        const double x = h > 0 ? 3.0 * sigma * k / h : 0.0;
        kernel.push_back(float(std::exp(-(x * x) / ((2.0 * sigma) * (2.0 * sigma))) /
                               std::sqrt(2.0 * juce::MathConstants<double>::pi * sigma * sigma)));
    }
    return kernel;
}

// Dividing by the neighbours counted keeps values near the ends from sinking just because fewer
// exist. With 31 taps, value 0 is built from values 1 to 15; a curve of one value has no neighbour
// that counts and gives 0.
std::vector<float> smoothGaussian(std::span<const float> curve, int width, float sigma) {
    const auto kernel = makeGaussianKernel(width, sigma);
    const int h = int(kernel.size() / 2), n = int(curve.size());
    std::vector<float> smoothed(curve.size());
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        int counted = 0;
        for (int k = -h; k <= h; ++k)
            if (const int index = i + k; index >= 1 && index < n) {
                sum += curve[size_t(index)] * kernel[size_t(k + h)];
                ++counted;
            }
        smoothed[size_t(i)] = counted > 0 ? float(sum / counted) : 0.0f;
    }
    return smoothed;
}

} // namespace OSHelpers::Samples
