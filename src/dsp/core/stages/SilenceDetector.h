/// Decides when an effect chain has rung out and may sleep. Audio thread.
#pragma once

#include "dsp/core/StereoBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kivo {

/// Per block: `checkInput`; unless `isSilent`, run the chain with an `addTail` for each effect;
/// then `checkOutput`. It starts silent.
class SilenceDetector {
public:
    static constexpr float threshold = 1.0f / 32768.0f; ///< -90 dB

    void reset() { *this = {}; }
    bool isSilent() const { return silent; }

    void checkInput(StereoBlock block) {
        tail = 1;
        inputActive = hasSignal(block);
        silent = silent && !inputActive;
    }

    void addTail(int samples) {
        tail = int(std::clamp<long long>(0LL + tail + samples, 0, std::numeric_limits<int>::max()));
    }

    /// Returns the samples of silence still to pass before the chain sleeps.
    int checkOutput(StereoBlock block) {
        remaining = inputActive || hasSignal(block) ? tail : std::max(0, remaining - block.size());
        silent = remaining == 0;
        return remaining;
    }

private:
    static bool hasSignal(StereoBlock block) {
        const auto isAudible = [](float x) { return std::abs(x) >= threshold; };
        return std::ranges::any_of(block.left, isAudible) ||
               std::ranges::any_of(block.right, isAudible);
    }

    int tail = 0;
    int remaining = 0;
    bool inputActive = false;
    bool silent = true;
};

} // namespace Kivo
