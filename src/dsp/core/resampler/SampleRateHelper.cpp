/*
 * Runs a channel through two converters, host to internal and back, with a queue on the way out
 * that turns blocks of varying length into the exact length the host wants. `setInput` records the
 * block that `setOutput` and `process` then work on, so the three go in that order. At equal rates
 * the converters and the queue are bypassed.
 */
#include "dsp/core/resampler/SampleRateHelper.h"

#include <algorithm>

namespace Kivo {
namespace {

/// About 0.1 ms, which is always more than one internal sample.
int leadFor(float hostRate) {
    // At 44100 Hz this is int(4.175) + 1 = 5 samples, at 96000 Hz int(8.5) + 1 = 9.
    return int(hostRate / 12000.0f + 0.5f) + 1;
}

} // namespace

void CSampleRateHelper::setRates(float newHostRate, float newInternalRate) {
    hostRate = newHostRate;
    internalRate = newInternalRate;
    configure();
}

void CSampleRateHelper::setMaxBlockSize(int hostFrames) {
    maxBlock = hostFrames;
    configure();
}

void CSampleRateHelper::configure() {
    if (!isConverting()) {
        internalBuffer = {};
        queue = {};
        return;
    }

    toInternal.configure(hostRate, internalRate, maxBlock);
    // Each size follows from the stage before, so the order matters. For 512 frames at 48000 Hz
    // and an internal 44100 Hz, this is 470 + 2 = 472, and the queue gets 515 + 15 = 530.
    const int maxInternal = toInternal.maxOutputFor(maxBlock);
    toHost.configure(internalRate, hostRate, maxInternal);
    internalBuffer.resize(size_t(maxInternal));
    queue.resize(size_t(toHost.maxOutputFor(maxInternal) + 3 * leadFor(hostRate)));
    reset();
}

int CSampleRateHelper::getMaxInternalBlockSize() const {
    return isConverting() ? int(internalBuffer.size()) : maxBlock;
}

void CSampleRateHelper::reset() {
    toInternal.reset();
    toHost.reset();
    std::ranges::fill(queue, 0.0f);
    numQueued = leadFor(hostRate);
}

int CSampleRateHelper::setInput(const float* input, int hostFrames) {
    hostInput = input;
    hostLength = hostFrames;
    if (!isConverting())
        return hostFrames;

    // The framework slices longer blocks; should one get here, its end is silent.
    hostFrames = std::min(hostFrames, maxBlock);
    if (input != nullptr) {
        internalLength =
            toInternal.convertBlock({input, size_t(hostFrames)}, internalBuffer.data());
    } else {
        // Silence moves the read position as sound would, so block lengths keep their pattern when
        // the input returns.
        internalLength = toInternal.skip(hostFrames);
        std::fill_n(internalBuffer.begin(), internalLength, 0.0f);
    }
    return internalLength;
}

float* CSampleRateHelper::setOutput(float* output) {
    hostOutput = output;
    if (isConverting())
        return internalBuffer.data();

    if (hostInput == nullptr)
        std::fill_n(output, hostLength, 0.0f);
    else if (hostInput != output)
        std::copy_n(hostInput, hostLength, output);
    return output;
}

float* CSampleRateHelper::process() {
    if (!isConverting())
        return hostOutput;

    numQueued += toHost.convertBlock({internalBuffer.data(), size_t(internalLength)},
                                     queue.data() + numQueued);

    // If 5 samples wait and a block of 512 comes back as 511, 512 of the 516 go out and 4 stay.
    // Should the queue run short, the rest of the host's buffer is silent.
    const int taken = std::min(hostLength, numQueued);
    std::fill(std::copy_n(queue.begin(), taken, hostOutput), hostOutput + hostLength, 0.0f);
    std::shift_left(queue.begin(), queue.begin() + numQueued, taken);
    numQueued -= taken;
    return hostOutput;
}

} // namespace Kivo
