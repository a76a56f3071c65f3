/// Carries one channel from the host's sample rate to the engine's and back. Configured between
/// blocks, run on the audio thread.
#pragma once

#include "dsp/core/resampler/SampleRateConverter.h"

#include <span>
#include <vector>

namespace Kivo {

/// Per host block: `setInput`, `setOutput`, render in place in the buffer that it returns, then
/// `process`. At equal rates that buffer is the host's own and nothing is converted.
class CSampleRateHelper {
public:
    /// Both allocate, and throw when there is no memory.
    void setRates(float hostRate, float internalRate);
    void setMaxBlockSize(int hostFrames);

    /// The longest block that `setInput` can ask the engine for.
    int getMaxInternalBlockSize() const;

    /// Forgets the signal.
    void reset();

    /// Starts a block of `hostFrames`, at most the size announced, and returns its length at the
    /// internal rate, which may be 0. A null `input` is silence.
    int setInput(const float* input, int hostFrames);

    /// Returns the buffer to render in; it already holds the input.
    float* setOutput(float* output);

    /// Fills the host's buffer with exactly `hostFrames` samples, and returns it.
    float* process();

private:
    bool isConverting() const { return hostRate != internalRate; }
    void configure();

    float hostRate = referenceRate;
    float internalRate = referenceRate;
    int maxBlock = 0;

    CSampleRateConvert_32 toInternal, toHost;
    std::vector<float> internalBuffer;
    /// Converted samples that the host has not taken yet. A few of silence go first, to absorb the
    /// jitter in the length of the converted blocks.
    std::vector<float> queue;
    int numQueued = 0;

    // The current block.
    const float* hostInput = nullptr;
    float* hostOutput = nullptr;
    int hostLength = 0;
    int internalLength = 0;
};

} // namespace Kivo
