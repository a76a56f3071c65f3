/// The room that a set of taps needs to grow to a view's size: made on an editing thread outside
/// the engine lock, where it may take its time, and taken up under the lock without a heap call. A
/// tap keeps its room once it has it, so only its first growth needs any.
#pragma once

#include "dsp/core/EffectMemory.h"
#include "dsp/core/taps/ScopeFifo.h"

#include <span>
#include <vector>

namespace Kivo::tapRoom {

/// The taps in a fixed order: the room made for them is taken up in the same order.
using Taps = std::span<ScopeFifo* const>;
using ReadTaps = std::span<const ScopeFifo* const>;
/// One for each tap; an empty one for a tap that has room already.
using Rooms = std::vector<ScopeFifo::Room>;

/// Outside the engine lock. Empty when every tap has room for `frames` already.
Rooms make(ReadTaps taps, int frames = ScopeFifo::viewSize);
/// The same as memory that an effect's `makeMemory` hands out; null when no tap needs room.
EffectMemoryPtr makeMemory(ReadTaps taps, int frames = ScopeFifo::viewSize);

/// Under the engine lock: sizes every tap that has room, or finds it in `rooms`, to `frames`, and
/// leaves in `rooms` what the taps held before, to be freed outside the lock. A tap without room
/// keeps its size, and its view sees nothing until its room comes.
void grow(Taps taps, Rooms& rooms, int frames = ScopeFifo::viewSize);
/// The same with what `makeMemory` made, or with any other memory or none, which is not touched.
/// Hands the memory back, to be freed outside the lock.
EffectMemoryPtr grow(Taps taps, EffectMemoryPtr memory, int frames = ScopeFifo::viewSize);
/// Under the engine lock: the size of taps that no view reads, which needs no room.
void idle(Taps taps);

} // namespace Kivo::tapRoom
