/*
 * Keeps the held notes packed at the front of a fixed array, oldest first, with `count` marking
 * their end. Adding and releasing both look a note up through find(), and a removal closes the gap
 * so that the order of pressing survives.
 */
#include "framework/notes/MidiChannel.h"

#include "framework/parameters/MoraParameterInfo.h"

#include <algorithm>

namespace Kivo {

void MidiChannel::reset() {
    resetControllers();
    count = 0;
    // With no note held, firstHeld() and lastHeld() read this entry, so it must be blanked to give
    // note -1.
    keys.front() = {};
}

void MidiChannel::resetControllers() {
    controllers[Controller::volume] = 1.0f;
    controllers[Controller::balance] = 0.5f;
    controllers[Controller::pan] = 0.5f;
    controllers[Controller::expression] = 1.0f;
    controllers[Controller::sustain] = 0.0f;
    pedalDown = false;
}

int MidiChannel::addHeldNote(int note, int subKey, int velocity) {
    // Releasing first prevents duplicates and gives a repeated note its new velocity. It also
    // removes a held note whose new velocity lies outside the range.
    const int others = releaseHeldNote(note, subKey);
    if (keyRange.contains(note) && velocityRange.contains(velocity) && count < keys.size())
        keys[count++] = {{static_cast<int8_t>(note), static_cast<int8_t>(subKey)},
                         static_cast<int8_t>(velocity)};
    return others;
}

int MidiChannel::releaseHeldNote(int note, int subKey) {
    if (const size_t position = find(note, subKey); position < count) {
        // Releasing 60 from 60, 64, 67 leaves 64, 67. When the only note goes, nothing is copied
        // and its entry stays for firstHeld() and lastHeld() to read.
        std::copy(keys.begin() + position + 1, keys.begin() + count, keys.begin() + position);
        --count;
    }
    return heldCount();
}

std::optional<int> MidiChannel::heldVelocity(int note, int subKey) const {
    const size_t position = find(note, subKey);
    return position < count ? std::optional<int>(keys[position].velocity) : std::nullopt;
}

HeldNote MidiChannel::lowestHeld() const {
    // Compares note and sub-key only; velocity plays no part.
    return count > 0 ? HeldNote(std::ranges::min(heldNotes(), std::less<HeldNote>()))
                     : HeldNote{.note = numMidiNotes - 1};
}

HeldNote MidiChannel::highestHeld() const {
    return count > 0 ? HeldNote(std::ranges::max(heldNotes(), std::less<HeldNote>()))
                     : HeldNote{.note = 0};
}

size_t MidiChannel::find(int note, int subKey) const {
    const auto held = heldNotes();
    const auto match = std::ranges::find_if(
        held, [&](const Key& key) { return key.note == note && key.subKey == subKey; });
    return static_cast<size_t>(match - held.begin());
}

} // namespace Kivo
