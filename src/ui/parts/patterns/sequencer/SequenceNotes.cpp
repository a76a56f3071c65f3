/*
 * Converts between the stored sequence, where each note holds its distance from the one before,
 * and an editable list with absolute starts, and supplies the edits, hit tests and MIDI import
 * that work on that list. Times are in units, `unitsPerStep` to a step, and the edits address
 * notes by their index in the list. The list may stand in any order, because `encode` sorts a copy
 * before it takes distances. `boundsOf` and `pitchAt` share one layout, with `highestPitch` in the
 * top row, so drawing and hit tests agree.
 */
#include "ui/parts/patterns/sequencer/SequenceNotes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace SeqNotes {

namespace {

// Stands for no note in `firstLooped` and `last`, where 0 is a valid index.
constexpr int16_t none = -1;

// Limits instead of wrapping round: 40000 is stored as 32767, not as a negative number.
int16_t toStored16(int value) {
    return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

} // namespace

// Sums the distances into starts: 0, 4, 0, 4 become 0, 4, 4, 8, the zero making a chord. A
// negative count gives an empty list, and one above `maxNotes` is cut to it.
NoteList decode(const SEQUENCE_PRESET& record) {
    const int count = std::clamp(static_cast<int>(record.count), 0, maxNotes);
    NoteList notes;
    notes.reserve(size_t(count));
    int start = 0;
    for (int index = 0; index < count; ++index) {
        const auto& stored = record.notes[size_t(index)];
        start += stored.delta;
        notes.push_back({start, stored.length, stored.pitch, stored.velocity});
    }
    return notes;
}

SEQUENCE_PRESET encode(const NoteList& notes, int steps, int loopStart) {
    auto sorted = notes;
    // Notes equal in start and pitch go in one fixed order, so that equal lists store alike.
    std::sort(sorted.begin(), sorted.end(), [](const SeqNote& a, const SeqNote& b) {
        return std::tie(a.start, a.pitch, a.length, a.velocity) <
               std::tie(b.start, b.pitch, b.length, b.velocity);
    });
    // Cut after sorting, so that the notes dropped are the latest ones.
    if (sorted.size() > size_t(maxNotes))
        sorted.resize(size_t(maxNotes));

    SEQUENCE_PRESET record;
    record.count = 0;
    record.wrap = 0;
    record.firstLooped = none;
    record.last = none;
    const int loopUnit = loopStart * unitsPerStep, endUnit = steps * unitsPerStep;
    int previous = 0;
    for (size_t index = 0; index < sorted.size(); ++index) {
        const auto& note = sorted[index];
        const int start = std::max(0, note.start);
        record.notes[index] = {
            .delta = static_cast<uint16_t>(std::clamp(start - previous, 0, longestStored)),
            .length = static_cast<uint16_t>(std::clamp(note.length, 0, longestStored)),
            .pitch = static_cast<int8_t>(std::clamp(note.pitch, lowestPitch, highestPitch)),
            .velocity = static_cast<uint8_t>(std::clamp(note.velocity, 0, 127)),
        };
        previous = start;
        if (record.firstLooped == none && start >= loopUnit)
            record.firstLooped = static_cast<int16_t>(index);
        // The first note at or past the pattern's end makes its predecessor the last one played.
        // Index 0 has no predecessor and is passed over.
        if (record.last == none && index >= 1 && start >= endUnit)
            record.last = static_cast<int16_t>(index - 1);
    }
    record.count = static_cast<int16_t>(sorted.size());
    // No note ended the search, so the last is the final one; for an empty list this gives -1, the
    // same as `none`.
    if (record.last == none)
        record.last = static_cast<int16_t>(record.count - 1);
    // The distance from the last note to the first looped one across the loop's jump. With the end
    // at unit 64, the loop at 16, the last note at 60 and the first looped at 20, it is 64 + 20 -
    // (16 + 60) = 8: four units to the end and four after the loop point.
    if (record.firstLooped != none && record.last >= 0)
        record.wrap = toStored16(endUnit + sorted[size_t(record.firstLooped)].start -
                                 (loopUnit + sorted[size_t(record.last)].start));
    return record;
}

// Shifts are measured from `snapshot`, not from the current notes, so repeated calls during one
// drag don't add up. The whole group shares one limited shift and keeps its shape: starts 4 and 10
// moved by -6 go to 0 and 6. Returns the pitch shift really applied, 0 when no index is valid.
int move(NoteList& notes, const NoteList& snapshot, const std::vector<int>& indexes, int dStart,
         int dPitch, int steps) {
    int lowStart = std::numeric_limits<int>::min(), highStart = std::numeric_limits<int>::max();
    int lowPitch = std::numeric_limits<int>::min(), highPitch = std::numeric_limits<int>::max();
    bool any = false;
    for (const int index : indexes) {
        if (index < 0 || index >= int(snapshot.size()) || index >= int(notes.size()))
            continue;
        const auto& note = snapshot[size_t(index)];
        any = true;
        lowStart = std::max(lowStart, -note.start);
        highStart = std::min(highStart, steps * unitsPerStep - note.end());
        lowPitch = std::max(lowPitch, lowestPitch - note.pitch);
        highPitch = std::min(highPitch, highestPitch - note.pitch);
    }
    if (!any)
        return 0;
    // `std::clamp` needs its limits in order. When the group reaches too far for the pattern, the
    // upper limit falls below the lower, and the lower one wins.
    dStart = std::clamp(dStart, lowStart, std::max(lowStart, highStart));
    dPitch = std::clamp(dPitch, lowPitch, std::max(lowPitch, highPitch));
    for (const int index : indexes) {
        if (index < 0 || index >= int(snapshot.size()) || index >= int(notes.size()))
            continue;
        notes[size_t(index)].start = snapshot[size_t(index)].start + dStart;
        notes[size_t(index)].pitch = snapshot[size_t(index)].pitch + dPitch;
    }
    return dPitch;
}

// Places copies right behind the chosen notes, a whole number of steps later, and returns their
// indexes. Copies go at the list's end, so existing indexes stay valid. Both refusals come before
// the first change, so a refused call leaves the list as it was.
std::optional<std::vector<int>> duplicate(NoteList& notes, const std::vector<int>& indexes,
                                          int steps) {
    std::vector<int> chosen;
    for (const int index : indexes)
        if (index >= 0 && index < int(notes.size()))
            chosen.push_back(index);
    // An index given twice must yield one copy and count once against `maxNotes`.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    if (chosen.empty() || notes.size() + chosen.size() > size_t(maxNotes))
        return std::nullopt;
    int first = std::numeric_limits<int>::max(), last = 0;
    for (const int index : chosen) {
        first = std::min(first, notes[size_t(index)].start);
        last = std::max(last, notes[size_t(index)].end());
    }
    // Widens the span to step borders, so copies keep their place within a step. Notes from the
    // middle of step 2 to the middle of step 3 span 2 to 4; their copies fill 4 to 6, which needs
    // a pattern of at least 6 steps.
    const int from = first / unitsPerStep * unitsPerStep;
    const int to = (last + unitsPerStep - 1) / unitsPerStep * unitsPerStep;
    const int span = to - from;
    if ((2 * to - from) / unitsPerStep > steps)
        return std::nullopt;
    std::vector<int> copies;
    for (const int index : chosen) {
        auto copy = notes[size_t(index)];
        copy.start += span;
        copies.push_back(int(notes.size()));
        notes.push_back(copy);
    }
    return copies;
}

// Moves starts to the nearest step border, a half step going up, and leaves lengths alone. The
// division is done in `double`, as an integer one would drop the fraction before rounding.
void quantize(NoteList& notes, const std::vector<int>& indexes) {
    for (const int index : indexes)
        if (index >= 0 && index < int(notes.size())) {
            auto& start = notes[size_t(index)].start;
            start = static_cast<int>(std::round(static_cast<double>(start) / unitsPerStep)) *
                    unitsPerStep;
        }
}

// Each edge is cut to a whole pixel from its absolute position, not from a rounded size, so
// neighbours meet without gap or overlap: at row height 10.5 the top rows cover 0 to 10 and 10 to
// 21.
juce::Rectangle<int> boundsOf(const SeqNote& note, float stepWidth, float rowHeight) {
    const float unit = stepWidth / unitsPerStep;
    const int x1 = static_cast<int>(static_cast<float>(note.start) * unit);
    const int x2 = static_cast<int>(static_cast<float>(note.end()) * unit);
    const int y1 = static_cast<int>(rowHeight * static_cast<float>(highestPitch - note.pitch));
    const int y2 = static_cast<int>(rowHeight * static_cast<float>(highestPitch + 1 - note.pitch));
    return juce::Rectangle<int>::leftTopRightBottom(x1, y1, x2, y2);
}

// `rowHeight` must not be zero. At height 10, y = 25 lies in the third row, two below
// `highestPitch`.
int pitchAt(int y, float rowHeight) {
    return highestPitch - static_cast<int>(static_cast<float>(y) / rowHeight);
}

std::optional<int> noteAt(const NoteList& notes, juce::Point<int> point, float stepWidth,
                          float rowHeight) {
    // Written as a negation so that a NaN size is refused too.
    if (!(stepWidth > 0.0f) || !(rowHeight > 0.0f))
        return std::nullopt;
    const int unit = static_cast<int>(static_cast<float>(point.x) * unitsPerStep / stepWidth);
    const int pitch = pitchAt(point.y, rowHeight);
    for (size_t index = 0; index < notes.size(); ++index) {
        const auto& note = notes[index];
        // The end is exclusive, so where two notes touch, the later one is hit. Of overlapping
        // notes the first in the list wins.
        if (note.start <= unit && unit < note.end() && note.pitch == pitch)
            return int(index);
    }
    return std::nullopt;
}

// Measures to each note's four corners and its centre, not to its edges. On a tie the earlier note
// stays, and only an empty list gives no result.
std::optional<int> nearestNote(const NoteList& notes, juce::Point<int> point, float stepWidth,
                               float rowHeight) {
    std::optional<int> nearest;
    float best = std::numeric_limits<float>::max();
    const auto p = point.toFloat();
    for (size_t index = 0; index < notes.size(); ++index) {
        const auto box = boundsOf(notes[index], stepWidth, rowHeight);
        const auto r = juce::Rectangle<float>(
            static_cast<float>(box.getX()), static_cast<float>(box.getY()),
            static_cast<float>(box.getWidth() - 1), static_cast<float>(box.getHeight()));
        for (const auto corner : {r.getTopLeft(), r.getTopRight(), r.getBottomLeft(),
                                  r.getBottomRight(), r.getCentre()})
            if (const float distance = p.getDistanceFrom(corner); distance < best) {
                best = distance;
                nearest = int(index);
            }
    }
    return nearest;
}

Kivo::Result<Imported> fromMidi(const juce::MidiFile& file, double stepQuarters) {
    // Positive values are ticks per quarter note; frame-based files give a negative one, which has
    // no relation to steps.
    const int ticksPerQuarter = file.getTimeFormat();
    if (ticksPerQuarter <= 0)
        return Kivo::Error{"The file counts its time in frames, not in beats."};
    juce::MidiMessageSequence merged;
    for (int track = 0; track < file.getNumTracks(); ++track)
        merged.addSequence(*file.getTrack(track), 0.0);
    // Pairing searches forward from each note-on for its note-off, so the merged tracks must be in
    // time order first.
    merged.sort();
    merged.updateMatchedPairs();

    // At 480 ticks per quarter and 0.25 quarters per step, a step is 120 ticks, and a note at tick
    // 240 starts on step 2.
    const double ticksPerStep = stepQuarters * ticksPerQuarter;
    const double unitsPerTick = unitsPerStep / ticksPerStep;
    Imported imported;
    double end = 0.0;
    int previousStart = 0;
    for (int index = 0; index < merged.getNumEvents(); ++index) {
        if (imported.notes.size() >= size_t(maxNotes))
            break;
        const auto* event = merged.getEventPointer(index);
        const auto& message = event->message;
        // A note-on without a matching note-off has no length and is left out.
        if (message.isNoteOn() && event->noteOffObject != nullptr) {
            const int start = static_cast<int>(message.getTimeStamp() * unitsPerTick);
            if (!imported.notes.empty() && start - previousStart > longestStored)
                break; // the stored start distance holds no more
            int length = static_cast<int>(
                event->noteOffObject->message.getTimeStamp() * unitsPerTick - start);
            // Keeps very short notes at one unit, so that they can still be seen and hit.
            length = std::min(length < 2 ? 1 : length, longestStored);
            imported.notes.push_back({std::max(0, start), length,
                                      message.getNoteNumber() - pitchOffset,
                                      message.getVelocity()});
            previousStart = start;
            end = std::max(end, static_cast<double>(start + length) / unitsPerStep);
        } else if (message.isEndOfTrackMetaEvent()) {
            // Sets the end from the track's own end, so that silence after the last note counts.
            // Later events can still move it.
            end = message.getTimeStamp() / ticksPerStep;
        }
    }
    if (imported.notes.empty())
        return Kivo::Error{"The file holds no notes."};
    // A started step counts whole: an end at 3.2 gives 4 steps.
    imported.steps = std::clamp(static_cast<int>(std::ceil(end)), 1, maxSteps);
    return imported;
}

Kivo::Result<juce::MidiFile> readMidiFile(const juce::File& file) {
    juce::FileInputStream stream(file);
    if (!stream.openedOk())
        return Kivo::Error{"The file could not be opened."};
    juce::MidiFile midi;
    if (!midi.readFrom(stream, true))
        return Kivo::Error{"The file is not a MIDI file."};
    return midi;
}

} // namespace SeqNotes
