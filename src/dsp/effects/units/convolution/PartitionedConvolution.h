/// Convolves one channel with a long response without latency, at a steady cost per call. Built
/// off the audio thread, where the response is cut up and transformed; run on it.
#pragma once

#include "dsp/core/FFT.h"

#include <memory>
#include <span>
#include <vector>

namespace Kivo {

/// The first taps are convolved directly. The later ones are cut into partitions of two sizes,
/// each convolved in the frequency domain and placed one of its blocks late, which its offset into
/// the response makes up for. The transforms of older input are multiplied in step with the
/// samples, so that the work at each block boundary is one partition's.
class PartitionedConvolution {
public:
    static constexpr int headLength = 64;  ///< taps convolved directly
    static constexpr int shortBlock = 64;  ///< partitions up to `longBlock` taps in
    static constexpr int longBlock = 1024; ///< partitions of the rest
    static constexpr int largestCall = 64; ///< frames that a call handles at a time

    /// Throws `std::bad_alloc` when there is no memory for it.
    explicit PartitionedConvolution(std::span<const float> response);
    ~PartitionedConvolution();

    int getLength() const { return length; }

    /// Any number of frames. `input` and `output` may be the same.
    void process(std::span<const float> input, std::span<float> output);
    void reset();

private:
    class Stage;

    void processChunk(std::span<const float> input, std::span<float> output);

    int length;
    std::vector<float> reversedHead; ///< the first taps, last tap first
    std::vector<float> history;      ///< the inputs that the head still needs, then a chunk
    std::vector<std::unique_ptr<Stage>> stages;
};

} // namespace Kivo
