/// What the display sheets share: an engine with a kit context for a chord that the live playback
/// holds, and the pace at which the displays follow it. Message thread.
#pragma once

#include "engine/LumarAudioProcessor.h"
#include "gallery/KitContext.h"

#include <memory>

namespace Kivo::gallery {

struct HeldChordEngine {
    static constexpr int chord[] = {48, 60, 67};
    static constexpr int velocity = 100;
    static constexpr int refreshHz = 30;

    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    OS& os = processor->getEngine();
    KitContext context;

    /// The first layer's amplifier envelope, in the record's units (0..127).
    void shapeAmplifier(int8_t attack, int8_t decay, int8_t sustain, int8_t release) {
        auto& amp = os.image().layers[0].amp;
        amp.attack = attack;
        amp.decay = decay;
        amp.sustain = sustain;
        amp.release = release;
    }
};

} // namespace Kivo::gallery
