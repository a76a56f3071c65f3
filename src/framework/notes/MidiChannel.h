/// The controllers and held notes of one MIDI channel, or of one layer. Audio thread, or any
/// thread that holds the engine lock.
#pragma once

#include "model/Limits.h"

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>

namespace Kivo {

inline constexpr int numMidiNotes = 128;

/// Identifies a held note. Notes order by number, then by sub-key.
struct HeldNote {
    int8_t note = -1;
    int8_t subKey = 0; ///< tells apart notes of one number; the engine puts their cents here

    auto operator<=>(const HeldNote&) const = default;
};

class MidiChannel {
public:
    /// Inclusive. A range with both ends at -1 lets nothing through.
    struct Range {
        int8_t low = 0;
        int8_t high = 127;

        bool contains(int value) const { return value >= low && value <= high; }
    };

    struct Key : HeldNote {
        int8_t velocity = 0;
    };

    std::array<float, 128> controllers{}; ///< normalised
    float pressure = 0.0f;
    float bend = 0.0f; ///< the last value received; 0.5 is the centre
    Range keyRange, velocityRange;
    bool pedalDown = false;

    MidiChannel() { reset(); }

    /// Default controllers, pedal up and no notes. The ranges stay.
    void reset();
    void resetControllers();

    /// Appends a note that lies within both ranges; one that is already held moves to the end.
    /// Returns how many other notes were held.
    int addHeldNote(int note, int subKey, int velocity);
    /// Returns how many notes are still held.
    int releaseHeldNote(int note, int subKey);

    /// In the order in which they were pressed.
    std::span<const Key> heldNotes() const { return std::span(keys).first(count); }
    int heldCount() const { return static_cast<int>(count); }
    bool isHeld(int note, int subKey) const { return heldVelocity(note, subKey).has_value(); }
    std::optional<int> heldVelocity(int note, int subKey) const;

    /// With no note held, these give the last note that was released, or note -1 after a reset.
    HeldNote firstHeld() const { return keys.front(); }
    HeldNote lastHeld() const { return keys[count > 0 ? count - 1 : 0]; }
    /// With no note held, these give notes 127 and 0.
    HeldNote lowestHeld() const;
    HeldNote highestHeld() const;

private:
    size_t find(int note, int subKey) const; ///< `count` when the note is not held

    std::array<Key, numMidiNotes> keys;
    size_t count = 0;
};

} // namespace Kivo
