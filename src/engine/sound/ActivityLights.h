/// Which layers and oscillators have just played. The audio thread writes; any thread reads.
#pragma once

#include "dsp/core/Relaxed.h"
#include "model/Record.h"

#include <algorithm>

namespace Kivo {

/// A light keeps the tick at which it goes out, so that none has to be counted down.
class ActivityLights {
public:
    static constexpr int noteTicks = 200;
    static constexpr int glideTicks = 150;

    void tick() { ticks = ticks + 1; }
    /// Control ticks since the engine was made.
    int64_t now() const { return ticks; }

    void lightLayer(int layer, int duration) { layers[size_t(layer)] = now() + duration; }
    void lightOscillator(int layer, int slot) {
        oscillators[size_t(slot)] = connections[size_t(layer)][size_t(slot)] = now() + noteTicks;
    }

    /// The ticks for which each still shines.
    int ofLayer(int layer) const { return left(layers[size_t(layer)]); }
    int ofOscillator(int slot) const { return left(oscillators[size_t(slot)]); }
    int ofConnection(int layer, int slot) const {
        return left(connections[size_t(layer)][size_t(slot)]);
    }

private:
    using Light = Relaxed<int64_t>;

    int left(int64_t end) const { return int(std::max<int64_t>(0, end - now())); }

    Relaxed<int64_t> ticks;
    std::array<Light, numLayers> layers;
    std::array<Light, numOscillators> oscillators;
    std::array<std::array<Light, numOscillators>, numLayers> connections;
};

} // namespace Kivo
