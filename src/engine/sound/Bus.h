/// A stereo sum for one sub-block that costs nothing while nobody adds to it. Audio thread.
#pragma once

#include "dsp/generators/Generator.h"

namespace Kivo {

class Bus {
public:
    void close() { used = false; }
    bool isUsed() const { return used; }

    /// The sum so far; silence at the first call after `close`.
    StereoBlock open(int numFrames) {
        const auto block = storage.stereo(numFrames);
        if (!std::exchange(used, true))
            block.clear();
        return block;
    }

private:
    WorkBlock storage;
    bool used = false;
};

} // namespace Kivo
