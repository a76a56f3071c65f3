/// Starts the generators of one note: which oscillators sound, how loud, from where, and with which
/// sample. Audio thread; it lives for the start of that note.
#pragma once

#include "engine/sound/voices/VoiceRecord.h"

namespace Kivo {

/// The semitones by which an oscillator is transposed, modulation included.
int transpositionOf(const SoundContext& context, int layer, int slot);

class OscillatorStart {
public:
    OscillatorStart(SoundContext& context, OscillatorSlots& slots, const Layer& layer, int note,
                    int velocity)
        : context(context), slots(slots), layer(layer), note(note), velocity(velocity) {}

    bool soundsAnyOf(SlotMask chosen) const;

    /// Starts those that have something to play, and enters them in the record. Returns the ones
    /// among them that are heard.
    SlotMask startAll(SlotMask chosen, int voice, VoiceRecord& record) const;

private:
    using Starts = std::array<VoiceStart, 2>; ///< by instance

    const OSC_PRESET& recordOf(int slot) const { return context.preset.oscillators[size_t(slot)]; }
    int keyOf(int slot) const;
    bool hasSoundFor(int slot) const;
    float rangeGain(int slot, int key) const;
    Starts drawStartPositions(int slot) const;
    void chooseZones(int slot, Starts& starts) const;
    int chooseVariation(int slot) const;
    int nextVariation(int slot, int count) const;
    int nextShift(int slot) const;

    SoundContext& context;
    OscillatorSlots& slots;
    const Layer& layer;
    const int note, velocity;
};

} // namespace Kivo
