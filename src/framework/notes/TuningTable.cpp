/*
 * Holds one pitch per MIDI note and splits a tuned pitch into a whole note and cents.
 */
#include "framework/notes/TuningTable.h"

#include "model/Record.h"

#include <algorithm>
#include <cmath>

namespace Kivo {

void TuningTable::set(std::span<const float> semitones) {
    for (size_t note = 0; note < pitches.size(); ++note) {
        const bool given = note < semitones.size() && std::isfinite(semitones[note]);
        pitches[note] = given ? semitones[note] : static_cast<float>(note);
    }
}

TunedPitch TuningTable::getTunedPitch(int note, int cents) const {
    const float tuned =
        static_cast<float>(cents) * 0.01f + pitches[std::clamp(note, 0, highestNote)];
    // Keeps the result within the MIDI notes: at 127 exactly no cents remain, so the rounding
    // below cannot reach 128.
    const float pitch = std::clamp(tuned, 0.0f, static_cast<float>(highestNote));

    const int whole = static_cast<int>(pitch);
    const int rest = static_cast<int>((pitch - static_cast<float>(whole)) * 100.0f);
    // A pitch of 60.75 becomes note 61 and -25 cents; 60.5 stays note 60 with 50 cents.
    return rest > 50 ? TunedPitch{whole + 1, rest - 100} : TunedPitch{whole, rest};
}

} // namespace Kivo
