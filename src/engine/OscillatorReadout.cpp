/*
 * Looks up what one oscillator slot holds and which voice to show for it, or gives nothing when an
 * index is out of range or the state mutex is taken.
 */
#include "engine/OS.h"

std::optional<OS::OscillatorReadout> OS::readOscillator(int layer, int slot) const {
    if (slot < 0 || slot >= Kivo::numOscillators || layer < Kivo::Voices::any ||
        layer >= Kivo::numLayers)
        return std::nullopt;
    std::unique_lock held(stateMutex, std::try_to_lock);
    if (!held)
        return std::nullopt;
    const auto& oscillator = sound.slots[slot];
    // The lock moves into the result, so the state stays locked for as long as the caller keeps
    // the readout.
    return OscillatorReadout{.held = std::move(held),
                             .generators = oscillator.generators,
                             .multisample = oscillator.getMultisample(),
                             .voice = sound.findDisplayVoice(layer, slot)};
}
