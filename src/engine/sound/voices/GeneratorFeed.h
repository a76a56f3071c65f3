/// Gives the generators of one oscillator their knobs and modulation for one voice and tick. Audio
/// thread.
#pragma once

#include "engine/sound/voices/VoiceRecord.h"

namespace Kivo {

/// What all oscillators of a voice have in common in this tick.
struct VoiceFeed {
    int voice;
    const VoiceModulation& modulation;
    float pitch;       ///< of the note with its glide, bend and vibrato; key tracking scales it
    float pitchOffset; ///< semitones of modulation; key tracking leaves it alone
    float gain;        ///< of the layer
};

void feedGenerators(const SoundContext& context, const OscillatorSlots& slots, int slot,
                    const VoiceFeed& feed, VoiceRecord& record);

} // namespace Kivo
