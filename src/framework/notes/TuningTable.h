/// The pitch of every MIDI note. Read on the audio thread, replaced under the engine lock.
#pragma once

#include "framework/notes/MidiChannel.h"

#include <array>
#include <span>

namespace Kivo {

struct TunedPitch {
    int note = 0;  ///< 0..127
    int cents = 0; ///< -50..50

    bool operator==(const TunedPitch&) const = default;
};

class TuningTable {
public:
    TuningTable() { set({}); }

    /// Takes pitches in semitones. Notes that are missing or not finite get equal temperament.
    void set(std::span<const float> semitones);

    /// The whole note nearest to the tuned pitch, and the cents that remain.
    TunedPitch getTunedPitch(int note, int cents) const;

private:
    std::array<float, numMidiNotes> pitches;
};

} // namespace Kivo
