/*
 * Resizes a group of taps in two steps: `make` allocates storage ahead, and `grow` only swaps it
 * in. Rooms match taps by index, so both calls need the same taps in the same order.
 */
#include "dsp/core/taps/TapRoom.h"

#include <algorithm>

namespace Kivo::tapRoom {

Rooms make(ReadTaps taps, int frames) {
    if (std::ranges::all_of(taps, [&](const ScopeFifo* tap) { return tap->hasRoomFor(frames); }))
        return {};
    Rooms rooms;
    rooms.reserve(taps.size());
    for (const auto* tap : taps)
        rooms.push_back(tap->roomFor(frames));
    return rooms;
}

EffectMemoryPtr makeMemory(ReadTaps taps, int frames) {
    auto rooms = make(taps, frames);
    return rooms.empty() ? nullptr : MemoryOf<Rooms>::wrap(std::move(rooms));
}

void grow(Taps taps, Rooms& rooms, int frames) {
    // Stands in for a missing room. A tap that already has the storage still changes size; one
    // that needs more keeps its old size.
    ScopeFifo::Room none;
    for (size_t i = 0; i < taps.size(); ++i)
        taps[i]->setSize(frames, i < rooms.size() ? rooms[i] : none);
}

EffectMemoryPtr grow(Taps taps, EffectMemoryPtr memory, int frames) {
    EffectMemoryPtr shell;
    if (MemoryOf<Rooms>::take(memory, shell, [&](Rooms& rooms) { grow(taps, rooms, frames); }))
        return shell;
    // Without rooms to take, only taps that once were this large can grow.
    Rooms none;
    grow(taps, none, frames);
    return memory;
}

void idle(Taps taps) {
    // Shrinking keeps the storage, so a later `make` for the former size returns no rooms.
    for (auto* tap : taps)
        tap->setSize(ScopeFifo::idleSize);
}

} // namespace Kivo::tapRoom
