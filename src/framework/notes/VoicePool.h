/// The engine's voices and the list of those that sound. Audio thread, or any thread that holds
/// the engine lock.
#pragma once

#include "dsp/core/IDSPModule.h"

#include <array>
#include <cstdint>
#include <span>

namespace Kivo {

struct MoraVoice {
    int number = 0; ///< selects this voice's state in every DSP module; never changes

    int8_t note = 0;
    int8_t cents = 0;
    int8_t velocity = 0;
    float normalisedVelocity = 0.0f;
    float pitch = 0.0f;       ///< semitones
    float targetPitch = 0.0f; ///< where a glide ends
    float glideStep = 0.0f;   ///< semitones per control tick
    int age = 0;              ///< control ticks since the start

    bool gate = false;   ///< a key or a step still holds the voice
    bool fading = false; ///< stolen or cut: on its way to silence, whatever its envelope does
    std::array<float, 2> gainTarget{}; ///< left and right, set by the control tick
    std::array<float, 2> gain{};       ///< follows the target from sample to sample

    /// The render stage ramps the voice to silence and then frees it.
    void fadeOut() {
        gate = false;
        fading = true;
        gainTarget = {};
    }
};

class VoicePool {
public:
    static constexpr int capacity = maxVoices;

    VoicePool() { reset(); }
    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;

    /// Frees and clears every voice at once.
    void reset();

    /// A gated, silent voice of age 0 at the end of the active list, or null when all are in use.
    MoraVoice* allocateVoice();

    /// The last active voice takes the place of the freed one, so a walk over active() that frees
    /// a voice must look at the same position again.
    void freeVoice(MoraVoice& voice);

    std::span<MoraVoice* const> active() const { return std::span(activeList).first(numActive); }

private:
    std::array<MoraVoice, capacity> voices;
    std::array<MoraVoice*, capacity> activeList{};
    std::array<MoraVoice*, capacity> freeList{};
    std::array<uint8_t, capacity> activePosition{}; ///< by voice number
    size_t numActive = 0;
};

} // namespace Kivo
