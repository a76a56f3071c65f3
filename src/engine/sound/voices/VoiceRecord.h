/// What the engine knows of a voice beyond the framework's `MoraVoice`. Audio thread.
#pragma once

#include "engine/sound/Layer.h"

namespace Kivo {

/// An oscillator's first generator plays the key, and its second ("1up") an octave higher.
inline constexpr int octaveInstance = 1;

struct VoiceRecord {
    /// Fixed when the note starts, for one generator.
    struct Instance {
        float gain = 0.0f;   ///< from the oscillator's key and velocity ranges
        float detune = 0.0f; ///< semitones, drawn at random
    };

    /// A short boost at the start of the note.
    struct Spike {
        float gain = 1.0f;
        float secondsLeft = 0.0f;
    };

    Layer* layer = nullptr;
    int startDelay = 0; ///< control ticks until it is first heard

    SlotMask slots;       ///< those whose generators were started
    SlotMask octaveSlots; ///< those whose second instance has been given this tick's controls
    std::array<std::array<Instance, 2>, numOscillators> oscillators;

    std::array<float, LAY_PRESET::numFilters> cutoffOffsets{};
    std::array<float, 3> panOffsets{}; ///< random, spread and key tracking
    Spike spike;
    float random = 0.0f, alternate = 0.0f; ///< the sources "rnd" and "alt"

    /// A slot falls silent when its layer lets go of it.
    SlotMask playingSlots() const { return slots & layer->slots; }
};

} // namespace Kivo
