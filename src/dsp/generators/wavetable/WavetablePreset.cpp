/*
 * Turns raw cycles into the stored table. One limiter, built for the frame size, serves all
 * frames: it stretches a cycle to a power of two, takes its spectrum once, and from that
 * synthesises a shorter or longer cycle for each note with only the harmonics the note has room
 * for. The results go straight into the frame's slice of one large array.
 */
#include "dsp/generators/wavetable/WavetablePreset.h"

#include "base/system/HugePages.h"
#include "dsp/core/FFT.h"
#include "dsp/core/Maths.h"
#include "dsp/core/StereoBlock.h"

#include <bit>
#include <cassert>
#include <vector>

namespace Kivo {
namespace {

/// The transforms and work space for all frames of one size.
class BandLimiter {
public:
    explicit BandLimiter(int frameSize)
        : analysis(int(std::bit_ceil(unsigned(frameSize)))), cycle(size_t(analysis.getSize())),
          spectrum(size_t(analysis.getNumBins())) {
        for (int note = 0; const WavetableBand& band : wavetableBands) {
            const double hz = concertPitchHz * std::exp2((note++ - concertPitchNote) / 12.0);
            // One bin for DC plus one per harmonic below half the reference rate: at 44.1 kHz a
            // 440 Hz note gets 50 + 1.
            const int audibleBins = int(0.5 * referenceRate / hz) + 1;
            recipes.push_back({band, RealFFT(band.length),
                               std::min({audibleBins, band.length / 2, analysis.getSize() / 2})});
        }
    }

    void bandLimitFrame(std::span<const float> source, float* frame) {
        resampleFrame(source);
        buildBands(frame);
    }

private:
    struct Recipe {
        WavetableBand band;
        RealFFT synthesis;
        int keptBins; ///< DC and the harmonics that the note can play
    };

    /// Stretches the cycle to a power of two and takes its spectrum.
    void resampleFrame(std::span<const float> source) {
        // For 600 samples stretched to 1024 the last position is about 599.4, so the neighbour
        // index wraps to blend sample 599 with sample 0.
        const double step = double(source.size()) / double(cycle.size());
        for (size_t i = 0; i < cycle.size(); ++i) {
            const double position = double(i) * step;
            const auto whole = size_t(position);
            // A single infinity or NaN would spread through the transform into the whole frame, so
            // it becomes 0 here.
            cycle[i] = interpolateLinear(finiteOrZero(source[whole]),
                                         finiteOrZero(source[(whole + 1) % source.size()]),
                                         float(position - double(whole)));
        }
        analysis.forward(cycle, spectrum);
    }

    void buildBands(float* frame) {
        const float scale = 1.0f / float(cycle.size());
        for (const auto& [band, synthesis, keptBins] : recipes) {
            const auto bins = std::span(bandSpectrum).first(size_t(synthesis.getNumBins()));
            // The work buffer still holds the previous band, so the bins after the copied ones are
            // zeroed.
            std::fill(std::copy_n(spectrum.begin(), keptBins, bins.begin()), bins.end(), Complex{});
            bins.back() = spectrum.back();

            const auto values = std::span(bandCycle).first(size_t(band.length));
            synthesis.inverse(bins, values);

            float* stored = frame + band.offset + 1;
            std::ranges::transform(values, stored, [=](float x) { return x * scale; });
            // The guards continue the cycle at both ends, so reads need no wrapping. A band of
            // length 4 is stored as v3, v0, v1, v2, v3, v0, v1.
            stored[-1] = stored[band.length - 1];
            std::copy_n(stored, 2, stored + band.length);
        }
    }

    // Has to stay ahead of the two buffers below, whose sizes are taken from it during
    // construction.
    RealFFT analysis;
    std::vector<float> cycle;
    std::vector<Complex> spectrum;
    std::vector<Recipe> recipes;
    std::vector<Complex> bandSpectrum = std::vector<Complex>(WavetableBand::longest / 2 + 1);
    std::vector<float> bandCycle = std::vector<float>(WavetableBand::longest);
};

} // namespace

WavetablePreset::WavetablePreset(std::span<const float> data, int frameSize, int frameCount)
    : numFrames(std::max(frameCount, 0)),
      samples(std::make_unique_for_overwrite<float[]>(size_t(numFrames) * frameStride)) {
    preferHugePages(samples.get(), getMemorySize());
    assert(frameSize >= minFrameSize && numFrames <= maxFrames);
    const auto size = size_t(frameSize);
    BandLimiter limiter(frameSize);
    for (size_t i = 0; i < size_t(numFrames); ++i)
        limiter.bandLimitFrame(data.subspan(i * size, size), &samples[i * frameStride]);
}

} // namespace Kivo
