/// The engine's last gain and its level meters. Audio thread; the meters are for any thread.
#pragma once

#include "dsp/core/Relaxed.h"
#include "dsp/core/StereoBlock.h"

#include <array>

namespace Kivo {

class OutputStage {
public:
    void setGain(Stereo gain) { targets = {gain.left, gain.right}; }

    /// The next block fades in.
    void reset() { gains = {}; }

    /// Glides to the gain, or to silence while `muted`.
    void process(StereoBlock block, bool muted);
    /// The glide has reached silence.
    bool isSilent() const { return gains[0] == 0.0f && gains[1] == 0.0f; }
    /// The glide has reached its gain, so that a silent block changes nothing.
    bool isSettled() const { return gains == targets; }

    void followLevels(StereoBlock block);
    Stereo getLevel() const { return {levels[0], levels[1]}; }
    /// The meters have fallen to nothing, where silence leaves them.
    bool isAtFloor() const { return levels[0] == 0.0f && levels[1] == 0.0f; }

private:
    std::array<float, 2> targets{1.0f, 1.0f};
    std::array<float, 2> gains{};
    std::array<Relaxed<float>, 2> levels;
};

} // namespace Kivo
