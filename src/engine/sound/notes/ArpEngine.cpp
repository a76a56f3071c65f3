/*
 * Turns the held keys into a walk over a sorted list, an octave and a pattern step, which
 * nextStep() moves on by one. renderPattern() copies the settings and sortNotes() lists the keys
 * under them, so a new order or key filter takes effect only with the next sortNotes(). Neither
 * touches the walk, so both can run in the middle of an arpeggio; clearNotes() and reset() start
 * it over.
 */
#include "engine/sound/notes/ArpEngine.h"

#include "dsp/core/Random.h"

#include <algorithm>

using namespace Kivo;

std::optional<HeldNote> Kivo::filterKeys(const MidiChannel& keys, ArpKeyFilter filter) {
    switch (filter) {
    case ArpKeyFilter::first:
        return keys.firstHeld();
    case ArpKeyFilter::last:
        return keys.lastHeld();
    case ArpKeyFilter::lowest:
        return keys.lowestHeld();
    case ArpKeyFilter::highest:
        return keys.highestHeld();
    default:
        return std::nullopt;
    }
}

void ArpEngine::renderPattern(const ARP_PRESET& settings, const ARP_PATTERN_PRESET& newPattern) {
    mode = settings.mode;
    keyFilter = settings.keyFilter;
    octaves = std::max(1, settings.extraOctaves + 1);
    length = std::clamp<int>(settings.length, 0, ARP_PATTERN_PRESET::maxSteps);
    loopStart = settings.loopStart >= 0 && settings.loopStart < length ? settings.loopStart : 0;
    std::copy_n(newPattern.steps.begin(), length, pattern.steps.begin());
}

void ArpEngine::reset() {
    count = 0;
    clearNotes();
}

void ArpEngine::sortNotes() {
    const auto held = keys.heldNotes();
    count = held.size();
    if (count == 0)
        return;

    if (const auto key = filterKeys(keys, keyFilter); key && mode < ArpMode::chord) {
        sorted.front() = *key;
        count = 1;
        return;
    }

    const auto list = std::span(sorted).first(count);
    std::ranges::copy(held, list.begin());
    if (mode == ArpMode::up || mode == ArpMode::upAndDown || mode == ArpMode::chord)
        std::ranges::sort(list);
    else if (mode == ArpMode::down)
        std::ranges::sort(list, std::greater());

    // Appends the inner keys in reverse, so that neither end sounds twice in a row: 60 64 67 71
    // becomes 60 64 67 71 67 64, and the count goes from 4 to 6.
    if (mode == ArpMode::upAndDown && count > 2) {
        std::reverse_copy(list.begin() + 1, list.end() - 1, sorted.data() + count);
        count = 2 * count - 2;
    }
}

void ArpEngine::nextOctave() {
    walk.octave = walk.octave + 1 < octaves ? walk.octave + 1 : 0;
}

int ArpEngine::nextNote() {
    const auto inOctave = [&](size_t index) {
        return std::clamp(sorted[index].note + semitonesPerOctave * walk.octave, 0, highestNote);
    };

    // A chord changes its octave with every step, the other modes once they are through the keys.
    if (mode == ArpMode::chord) {
        if (walk.noteIndex >= count)
            walk.noteIndex = 0;
        const int note = inOctave(walk.noteIndex++);
        walk.chordOctave = walk.octave;
        nextOctave();
        return note;
    }

    if (count == 0)
        return 0;
    // Two keys 60 and 64 over two octaves give 60 64 72 76 and then 60 again. Random mode counts
    // the same way, so its octave changes after as many steps as the list is long.
    if (walk.noteIndex >= count) {
        nextOctave();
        walk.noteIndex = 0;
    }
    const size_t inOrder = walk.noteIndex++;
    return inOctave(mode == ArpMode::random ? size_t(SharedRandom().nextIndex(int(count)))
                                            : inOrder);
}

std::optional<int> ArpEngine::nextStep() {
    if (length == 0) {
        const int note = nextNote();
        walk.transpose = semitonesPerOctave * walk.octave;
        return note;
    }

    const int index = walk.lastStep = walk.step;
    walk.step = index + 1 < length ? index + 1 : loopStart;
    const ArpStep& step = pattern.steps[size_t(index)];
    // A rest returns before nextNote(), so keys and octaves wait and the next sounding step takes
    // the key that was due.
    if (step.length == 0)
        return std::nullopt;

    const int note = nextNote();
    // A pattern shortened under a running walk can leave the index past the end, so at least one
    // step counts. At index 6 of 8 a longer note is cut to a gate of 2.0.
    const int unitsToEnd = std::max(length - index, 1) * arpUnitsPerStep;
    walk.gate = float(std::min<int>(step.length, unitsToEnd)) / arpUnitsPerStep;
    walk.velocity = uint8_t(step.velocity);
    walk.transpose = step.pitchOffset() + semitonesPerOctave * walk.chordOctave;
    return std::clamp(note + step.pitchOffset(), 0, highestNote);
}
