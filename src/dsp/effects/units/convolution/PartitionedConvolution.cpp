#include "dsp/effects/units/convolution/PartitionedConvolution.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace Kivo {

/// The taps from one block into the response on, in partitions of one block, convolved by overlap
/// and save. Its output for a block is ready when the block is complete, and is played during the
/// next one.
class PartitionedConvolution::Stage {
public:
    Stage(std::span<const float> taps, int blockSize)
        : block(blockSize), bins(blockSize + 1),
          partitions(int((taps.size() + size_t(blockSize) - 1) / size_t(blockSize))),
          transform(2 * blockSize), frame(size_t(2 * blockSize)), result(frame.size()),
          spectrum(size_t(bins)), filterRe(size_t(partitions * bins)), filterIm(filterRe.size()),
          inputRe(filterRe.size()), inputIm(filterRe.size()), sumRe(size_t(bins)),
          sumIm(size_t(bins)), output(size_t(block)) {
        // The inverse transform's scale is folded into the partitions.
        const float scale = 1.0f / float(transform.getSize());
        for (int p = 0; p < partitions; ++p) {
            std::ranges::fill(frame, 0.0f);
            const auto part = taps.subspan(size_t(p * block));
            std::ranges::copy(part.first(std::min(part.size(), size_t(block))), frame.begin());
            transform.forward(frame, spectrum);
            for (int k = 0; k < bins; ++k) {
                filterRe[size_t(p * bins + k)] = spectrum[size_t(k)].real() * scale;
                filterIm[size_t(p * bins + k)] = spectrum[size_t(k)].imag() * scale;
            }
        }
        reset();
    }

    /// Frames until the block is complete.
    int room() const { return block - filled; }

    /// Takes at most `room()` frames and adds the stage's share to `out`.
    void process(std::span<const float> in, std::span<float> out) {
        std::ranges::copy(in, frame.begin() + block + filled);
        for (size_t i = 0; i < in.size(); ++i)
            out[i] += output[size_t(filled) + i];
        filled += int(in.size());

        // Older input, in step with the block, so that no call carries all of it.
        const int due = (partitions - 1) * filled / block;
        while (summed < due)
            accumulateOlder(++summed);
        if (filled == block)
            finishBlock();
    }

    void reset() {
        for (auto* buffer : {&frame, &result, &inputRe, &inputIm, &sumRe, &sumIm, &output})
            std::ranges::fill(*buffer, 0.0f);
        filled = summed = 0;
        newest = 0;
    }

private:
    /// Adds partition p times the input of p blocks before the one that is filling; `slot` holds
    /// that input.
    void accumulate(int p, int slot) {
        const float* __restrict xr = &inputRe[size_t(slot * bins)];
        const float* __restrict xi = &inputIm[size_t(slot * bins)];
        const float* __restrict hr = &filterRe[size_t(p * bins)];
        const float* __restrict hi = &filterIm[size_t(p * bins)];
        float* __restrict yr = sumRe.data();
        float* __restrict yi = sumIm.data();
        for (int k = 0; k < bins; ++k) {
            yr[k] += xr[k] * hr[k] - xi[k] * hi[k];
            yi[k] += xr[k] * hi[k] + xi[k] * hr[k];
        }
    }

    /// While a block fills, the newest stored input is that of the block before it.
    void accumulateOlder(int p) { accumulate(p, (newest - (p - 1) + partitions) % partitions); }

    void finishBlock() {
        while (summed < partitions - 1)
            accumulateOlder(++summed);

        newest = (newest + 1) % partitions;
        transform.forward(frame, spectrum);
        for (int k = 0; k < bins; ++k) {
            inputRe[size_t(newest * bins + k)] = spectrum[size_t(k)].real();
            inputIm[size_t(newest * bins + k)] = spectrum[size_t(k)].imag();
        }
        accumulate(0, newest);

        for (int k = 0; k < bins; ++k)
            spectrum[size_t(k)] = {sumRe[size_t(k)], sumIm[size_t(k)]};
        transform.inverse(spectrum, result);
        // Overlap and save: only the second half is free of wrapped-around tails.
        std::copy(result.begin() + block, result.end(), output.begin());

        std::copy(frame.begin() + block, frame.end(), frame.begin());
        std::ranges::fill(sumRe, 0.0f);
        std::ranges::fill(sumIm, 0.0f);
        filled = summed = 0;
    }

    const int block, bins, partitions;
    RealFFT transform;
    std::vector<float> frame;  ///< the previous block, then the one that is filling
    std::vector<float> result; ///< of the inverse transform
    std::vector<Complex> spectrum;
    std::vector<float> filterRe, filterIm; ///< per partition
    std::vector<float> inputRe, inputIm;   ///< the transforms of the latest blocks, a ring
    std::vector<float> sumRe, sumIm;       ///< of the output for the coming block
    std::vector<float> output;             ///< for the block that is filling
    int filled = 0, summed = 0, newest = 0;
};

PartitionedConvolution::PartitionedConvolution(std::span<const float> response)
    : length(int(response.size())), reversedHead(size_t(headLength)),
      history(size_t(headLength - 1 + largestCall)) {
    const auto head = response.first(std::min(response.size(), size_t(headLength)));
    std::reverse_copy(head.begin(), head.end(), reversedHead.end() - std::ssize(head));

    // Taps from `shortBlock` to `longBlock` in short partitions, the rest in long ones.
    const auto after = [&](int taps) {
        return response.subspan(std::min(response.size(), size_t(taps)));
    };
    const auto early =
        after(shortBlock).first(std::min(after(shortBlock).size(), size_t(longBlock - shortBlock)));
    if (!early.empty())
        stages.push_back(std::make_unique<Stage>(early, shortBlock));
    if (!after(longBlock).empty())
        stages.push_back(std::make_unique<Stage>(after(longBlock), longBlock));
}

PartitionedConvolution::~PartitionedConvolution() = default;

void PartitionedConvolution::reset() {
    std::ranges::fill(history, 0.0f);
    for (auto& stage : stages)
        stage->reset();
}

void PartitionedConvolution::process(std::span<const float> input, std::span<float> output) {
    assert(output.size() >= input.size());
    while (!input.empty()) {
        size_t chunk = std::min(input.size(), size_t(largestCall));
        for (const auto& stage : stages)
            chunk = std::min(chunk, size_t(stage->room()));
        processChunk(input.first(chunk), output.first(chunk));
        input = input.subspan(chunk);
        output = output.subspan(chunk);
    }
}

/// No stage's block ends inside the chunk.
void PartitionedConvolution::processChunk(std::span<const float> input, std::span<float> output) {
    constexpr size_t kept = headLength - 1;
    std::ranges::copy(input, history.begin() + kept);
    const auto latest = std::span(history).subspan(kept, input.size());

    std::array<float, largestCall> mixed;
    const float* __restrict taps = reversedHead.data();
    for (size_t i = 0; i < input.size(); ++i) {
        const float* __restrict line = &history[i];
        float sum = 0.0f;
        for (int k = 0; k < headLength; ++k)
            sum += taps[k] * line[k];
        mixed[i] = sum;
    }
    for (auto& stage : stages)
        stage->process(latest, mixed);

    std::copy_n(mixed.begin(), input.size(), output.begin());
    std::copy_n(history.begin() + std::ssize(input), kept, history.begin());
}

} // namespace Kivo
