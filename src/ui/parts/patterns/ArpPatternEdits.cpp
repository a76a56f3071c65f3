/*
 * Converts between grid pixels and steps or pitches, and edits the step records. A step with a
 * nonzero length starts a note, which reaches over the steps after it. stepsCovered() and endOf()
 * turn lengths into step ranges, notesOf() lists the note starts, and the hit tests and block
 * edits build on these. Nothing is kept between calls. endOf(), soundsAt(), moveBlock() and
 * duplicate() index the record without a range check, so callers must pass steps from 0 to
 * maxSteps - 1.
 */
#include "ui/parts/patterns/ArpPatternEdits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ArpPattern {
namespace {

constexpr int units = Kivo::arpUnitsPerStep;

/// The grid's rows start below the room that a note on the top row needs.
float rowHeight(int height) {
    // Zero or negative once the height is no more than noteHeight; both callers test for that
    // before they divide by it.
    return static_cast<float>(height - noteHeight) / static_cast<float>(pitchRows);
}

// A length of 0 marks an empty step. Steps outside the record count as empty, so the searches
// below can probe past either end.
bool isNote(const ARP_PATTERN_PRESET& pattern, int step) {
    return step >= 0 && step < maxSteps && pattern.steps[size_t(step)].length != 0;
}

} // namespace

int lengthOf(const ARP_PRESET& arp) {
    return std::clamp(static_cast<int>(arp.length), 0, maxSteps);
}

// A length of one unit more than a step covers two steps, and a length of 0 covers none.
int stepsCovered(const Kivo::ArpStep& step) {
    return (static_cast<int>(step.length) + units - 1) / units;
}

int endOf(const ARP_PATTERN_PRESET& pattern, int step) {
    return std::min(maxSteps, step + stepsCovered(pattern.steps[size_t(step)]));
}

int noteCovering(const ARP_PATTERN_PRESET& pattern, int step) {
    if (step < 0 || step >= maxSteps)
        return -1;
    // The nearest note at or before the step decides alone. With a two-step note at 2, step 3
    // gives 2 and step 4 gives -1, without a look at still earlier notes.
    for (int earlier = step; earlier >= 0; --earlier)
        if (isNote(pattern, earlier))
            return step < earlier + stepsCovered(pattern.steps[size_t(earlier)]) ? earlier : -1;
    return -1;
}

// The list is in ascending step order, which is why soundingStep() and noteAt() return the
// earliest match.
std::vector<int> notesOf(const ARP_PATTERN_PRESET& pattern, int numSteps) {
    std::vector<int> notes;
    for (int step = 0; step < std::min(numSteps, maxSteps); ++step)
        if (isNote(pattern, step))
            notes.push_back(step);
    return notes;
}

// Uses the exact length, not whole steps: a half-step note at 3 sounds from 3.0 up to, but not at,
// 3.5. A negative position matches no note.
bool soundsAt(const ARP_PATTERN_PRESET& pattern, int step, float position) {
    const auto& note = pattern.steps[size_t(step)];
    return note.length != 0 && static_cast<float>(step) <= position &&
           position < static_cast<float>(step) + static_cast<float>(note.length) / units;
}

int soundingStep(const ARP_PATTERN_PRESET& pattern, int numSteps, float position) {
    for (const int step : notesOf(pattern, numSteps))
        if (soundsAt(pattern, step, position))
            return step;
    return -1;
}

// The right edge stops a pixel short, which leaves a gap between adjacent notes: at 20 pixels a
// step, a one-step note at 3 spans 60 to 79. In a grid 182 high, 160 pixels are shared by 80 rows,
// so pitch 0 lies at y = 160 * 44 / 80 = 88.
juce::Rectangle<int> noteBounds(int step, const Kivo::ArpStep& note, float stepWidth, int height) {
    const int left = static_cast<int>(stepWidth * static_cast<float>(step));
    const float end = static_cast<float>(step) + static_cast<float>(note.length) / units;
    const int right = static_cast<int>(stepWidth * end - 1.0f);
    const int y = static_cast<int>(static_cast<float>(height - noteHeight) *
                                   static_cast<float>(highestPitch - note.pitchOffset()) /
                                   static_cast<float>(pitchRows));
    return {left, y, std::max(0, right - left), noteHeight};
}

std::optional<int> noteAt(const ARP_PATTERN_PRESET& pattern, int numSteps, juce::Point<int> point,
                          float stepWidth, int height) {
    for (const int step : notesOf(pattern, numSteps))
        if (noteBounds(step, pattern.steps[size_t(step)], stepWidth, height).contains(point))
            return step;
    return std::nullopt;
}

std::optional<int> nearestNote(const ARP_PATTERN_PRESET& pattern, int numSteps,
                               juce::Point<int> point, float stepWidth, int height) {
    std::optional<int> nearest;
    float best = std::numeric_limits<float>::max();
    for (const int step : notesOf(pattern, numSteps)) {
        const auto box = noteBounds(step, pattern.steps[size_t(step)], stepWidth, height).toFloat();
        // Distance is measured to these five points, not to the box's edges. On a tie the earlier
        // note stays, because the comparison is strict.
        for (const auto corner : {box.getTopLeft(), box.getTopRight(), box.getBottomLeft(),
                                  box.getBottomRight(), box.getCentre()})
            if (const float distance = corner.getDistanceFrom(point.toFloat()); distance < best) {
                best = distance;
                nearest = step;
            }
    }
    return nearest;
}

int octavePitchAt(int y, int height) {
    if (height <= noteHeight)
        return 0;
    const int row = static_cast<int>(static_cast<float>(y - noteHeight) / rowHeight(height));
    // Rounding down keeps rows below pitch 0 in the octave beneath. In a grid 182 high, y 110 is
    // row 44 and gives 0, while y 112 is row 45 and gives -12, where plain truncation would give
    // 0. At y 0 the result 48 is clamped to 44, so the top limit need not be a whole octave.
    const int octave = static_cast<int>(std::floor(static_cast<float>(highestPitch - row) / 12.0f));
    return std::clamp(octave * 12, lowestPitch, highestPitch);
}

int semitonesBetween(int fromY, int toY, int height) {
    const float row = rowHeight(height);
    // Truncates towards zero, so a part of a row doesn't count: at 2 pixels a row, 5 pixels
    // upwards give 2.
    return row > 0.0f ? -static_cast<int>(static_cast<float>(toY - fromY) / row) : 0;
}

bool setPitch(Kivo::ArpStep& step, int pitch) {
    const auto limited = static_cast<int8_t>(std::clamp(pitch, lowestPitch, highestPitch));
    // A step that still has a nonzero octave is rewritten and reported as changed, even if its
    // semitone byte already matches.
    if (step.octave == 0 && step.semitone == limited)
        return false;
    step.octave = 0;
    step.semitone = limited;
    return true;
}

// Everything from the first step up to the end of the furthest-reaching note moves as one block,
// including unselected notes in between.
int moveBlock(ARP_PATTERN_PRESET& pattern, int numSteps, const std::vector<int>& steps, int delta) {
    if (steps.empty())
        return 0;
    const int first = *std::ranges::min_element(steps);
    int end = first;
    for (const int step : steps)
        end = std::max(end, endOf(pattern, step));
    const int limit = std::min(numSteps, maxSteps);

    // Finds the first note after the block. For one-step notes at 2 and 5, moving the first by 5
    // has end 3 and next 5, so roomRight is 2 and the note lands on 4.
    int next = end;
    while (next < limit && !isNote(pattern, next))
        ++next;
    // A block that already reaches past the pattern's end gets no room to the right, not a
    // negative amount, which would break the clamp's bounds.
    const int roomRight = std::max(0, std::min(next, limit) - end);
    int previousEnd = 0;
    for (int earlier = first - 1; earlier >= 0; --earlier)
        if (isNote(pattern, earlier)) {
            previousEnd = endOf(pattern, earlier);
            break;
        }
    const int roomLeft = std::max(0, first - previousEnd);

    const int moved = std::clamp(delta, -roomLeft, roomRight);
    if (moved == 0)
        return 0;
    // The old and new ranges can overlap, so the steps are read from a copy.
    const auto before = pattern;
    // Clears the old and new ranges together, so no part of the block stays behind at its old
    // place.
    const int clearFrom = std::max(0, std::min(first, first + moved));
    const int clearTo = std::min(maxSteps, std::max(end, end + moved));
    for (int step = clearFrom; step < clearTo; ++step)
        pattern.steps[size_t(step)] = {.velocity = 0};
    for (int step = first; step < end; ++step)
        if (const int target = step + moved; target >= 0 && target < maxSteps)
            pattern.steps[size_t(target)] = before.steps[size_t(step)];
    return moved;
}

std::optional<std::vector<int>> duplicate(ARP_PATTERN_PRESET& pattern, int numSteps,
                                          const std::vector<int>& selected) {
    if (selected.empty())
        return std::nullopt;
    const int first = *std::ranges::min_element(selected);
    int end = first;
    for (const int step : selected)
        end = std::max(end, endOf(pattern, step));
    // The copies keep their spacing: one-step notes at 0 and 2 end at 3, so they are copied to 3
    // and 5. With numSteps 5 the second copy would start at the limit, and nothing is copied at
    // all.
    const int offset = end - first;
    if (offset <= 0 || std::ranges::any_of(selected, [&](int step) {
            return step + offset >= std::min(numSteps, maxSteps);
        }))
        return std::nullopt;

    const auto before = pattern;
    // Notes already in the target range are replaced. Unselected notes between the selected ones
    // are not copied, so their places stay empty.
    for (int step = end; step < std::min(maxSteps, end + offset); ++step)
        pattern.steps[size_t(step)] = {.velocity = 0};
    std::vector<int> copies;
    for (const int step : selected) {
        pattern.steps[size_t(step + offset)] = before.steps[size_t(step)];
        copies.push_back(step + offset);
    }
    return copies;
}

int resizedLength(const ARP_PATTERN_PRESET& pattern, int numSteps, int step, int originalLength,
                  int delta) {
    const int limit = std::min(numSteps, maxSteps);
    int next = step + 1;
    while (next < limit && !isNote(pattern, next))
        ++next;
    // A note at 2 with the next at 5 may grow to three steps. The lower bound keeps the clamp's
    // range valid when the step lies at or past the limit.
    const int longest = std::max(shortestLength, (std::min(next, limit) - step) * units);
    // The upper limit also fits the 16-bit field in which the editor stores the length.
    return std::clamp(originalLength + delta, shortestLength,
                      std::min(longest, static_cast<int>(std::numeric_limits<uint16_t>::max())));
}

} // namespace ArpPattern
