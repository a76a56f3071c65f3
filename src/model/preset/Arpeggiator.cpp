#include "model/preset/Arpeggiator.h"

#include <algorithm>

namespace Kivo::sequences {
namespace {

constexpr int16_t noLoop = -1;

} // namespace

int noteCountOf(const SEQUENCE_PRESET& sequence) {
    return std::clamp<int>(sequence.count, 0, SEQUENCE_PRESET::maxNotes);
}

int lastNoteOf(const SEQUENCE_PRESET& sequence) {
    return std::clamp<int>(sequence.last, -1, noteCountOf(sequence) - 1);
}

void keepInLimits(SEQUENCE_PRESET& sequence) {
    const int count = noteCountOf(sequence);
    // An empty sequence keeps the 0 that a new record holds; the engine reads it as none.
    sequence.last =
        static_cast<int16_t>(std::clamp<int>(sequence.last, -1, std::max(count - 1, 0)));
    sequence.count = static_cast<int16_t>(count);
    // A loop that starts outside the notes plays as none.
    if (sequence.firstLooped < 0 || sequence.firstLooped > sequence.last)
        sequence.firstLooped = noLoop;
    sequence.wrap = std::max<int16_t>(sequence.wrap, 0);
}

} // namespace Kivo::sequences
