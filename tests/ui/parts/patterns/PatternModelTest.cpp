/*
 * Checks the logic beneath the pattern editors without opening a window: the set of selected
 * indexes, the arithmetic of step width, scroll and overview, and the edits on an arpeggiator
 * pattern. Edit tests build a record with patternOf, let the edit change it in place and read it
 * back with notesIn, so that both sides compare as short note lists. Note positions count in steps
 * and lengths in units, 32 to a step. Where an edit returns an optional, an empty one means
 * refused or not found. The tests share no state and can run in any order.
 */
#include "ui/parts/patterns/ArpPatternEdits.h"
#include "ui/parts/patterns/PatternAxis.h"
#include "ui/parts/patterns/PatternSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// NaN compares false with everything, so a limit that let it through would also fail the EXPECT_GE
// and EXPECT_EQ checks below.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

/// Notes as {step, length in units, pitch}.
struct Note {
    // Pitch alone has a default, so cases about position and length can leave it out.
    int step, length, pitch = 0;
};

// Each note goes into the slot of its step, so a second note on the same step would replace the
// first. The pitch goes wholly into the semitone field; the octave keeps its default.
ARP_PATTERN_PRESET patternOf(std::initializer_list<Note> notes) {
    ARP_PATTERN_PRESET pattern;
    for (const auto& note : notes) {
        // The step is not checked here, so it must lie between 0 and maxSteps - 1.
        auto& step = pattern.steps[size_t(note.step)];
        step.length = uint16_t(note.length);
        step.semitone = int8_t(note.pitch);
    }
    return pattern;
}

// A length of 0 marks a step without a note. The notes come out in step order whatever order they
// were written in, so expected lists must be sorted by step. The pitch is read through
// pitchOffset, which takes in octave and semitone together.
std::vector<Note> notesIn(const ARP_PATTERN_PRESET& pattern) {
    std::vector<Note> notes;
    for (int step = 0; step < ARP_PATTERN_PRESET::maxSteps; ++step)
        if (const auto& s = pattern.steps[size_t(step)]; s.length != 0)
            notes.push_back({step, s.length, s.pitchOffset()});
    return notes;
}

// Lets EXPECT_EQ compare whole vectors of notes. It has to stay in the namespace of Note, where
// the vector's own comparison finds it by argument-dependent lookup.
bool operator==(const Note& a, const Note& b) {
    return a.step == b.step && a.length == b.length && a.pitch == b.pitch;
}

TEST(PatternSelection, TellsItsListenersOnlyOfChanges) {
    PatternSelection selection;
    int told = 0;
    selection.addListener([&] { ++told; });
    selection.set({2, 5, 7});
    EXPECT_EQ(told, 1);
    // The selection compares as a set, so the order of the indexes passed in must not count as a
    // change.
    selection.set({7, 2, 5});
    EXPECT_EQ(told, 1) << "the same indexes in another order";
    selection.set({2, 5});
    EXPECT_EQ(told, 2) << "one index fewer";
    // Three calls without effect: 5 is already selected, 9 is not, and with shift there is no
    // index above 9 to move down.
    selection.add(5);
    selection.remove(9, false);
    selection.remove(9, true);
    EXPECT_EQ(told, 2) << "nothing changed";
    // The first clear empties {2, 5} and tells the listener a third time; the second finds nothing
    // to clear and stays silent.
    selection.clear();
    selection.clear();
    EXPECT_EQ(told, 3);
}

// With shift, the removed index stands for an entry that has left the list, so each selected index
// above it must drop by one to keep pointing at the same entry. That holds even if the removed
// entry was not selected: taking out 4 turns {2, 5} into {2, 4}.
TEST(PatternSelection, RemovingWithShiftMovesTheLaterIndexesDown) {
    struct Case {
        std::vector<int> before;
        int removed;
        std::vector<int> after;
    };
    for (const auto& c :
         {Case{{2, 5, 7}, 5, {2, 6}}, Case{{2, 5}, 4, {2, 4}}, Case{{0, 1}, 3, {0, 1}}}) {
        PatternSelection selection;
        selection.set(c.before);
        selection.remove(c.removed, true);
        EXPECT_EQ(selection.toArray(), c.after) << "removing " << c.removed;
    }
}

TEST(PatternAxis, StepWidthAndScrollStayInsideTheView) {
    // The lower limit of 10 has to hold for NaN and both infinities too, since a width of 0 or NaN
    // would spoil later divisions by it.
    for (const float asked : {0.0f, 1.0f, 10.0f, 33.0f, 80.0f, 500.0f, nan, infinity, -infinity})
        EXPECT_GE(PatternAxis::limitStepWidth(asked, 640.0f), 10.0f) << asked;
    EXPECT_EQ(PatternAxis::limitStepWidth(500.0f, 640.0f), 80.0f);
    EXPECT_EQ(PatternAxis::limitStepWidth(33.0f, 640.0f), 33.0f);

    // 16 steps of 50 pixels are 800 wide; less the view's 640, that leaves at most 160 to scroll.
    // 8 steps are 400 wide, fit the view and leave 0.
    EXPECT_EQ(PatternAxis::limitScroll(1000.0f, 16, 50.0f, 640.0f), 160.0f) << "no gap at the end";
    EXPECT_EQ(PatternAxis::limitScroll(100.0f, 8, 50.0f, 640.0f), 0.0f) << "narrower than the view";
    EXPECT_EQ(PatternAxis::limitScroll(-5.0f, 16, 50.0f, 640.0f), 0.0f);
    EXPECT_EQ(PatternAxis::limitScroll(nan, 16, 50.0f, 640.0f), 0.0f);

    EXPECT_FALSE(PatternAxis::fittingStepWidth(0, 640.0f)) << "nothing to fit";
    EXPECT_FALSE(PatternAxis::fittingStepWidth(16, 0.0f));
    // 640 / 16 = 40 fits as it is. 640 / 256 = 2.5 is raised to the minimum of 10, and 640 / 2 =
    // 320 is lowered to the maximum of 80.
    EXPECT_EQ(*PatternAxis::fittingStepWidth(16, 640.0f), 40.0f);
    EXPECT_EQ(*PatternAxis::fittingStepWidth(256, 640.0f), 10.0f);
    EXPECT_EQ(*PatternAxis::fittingStepWidth(2, 640.0f), 80.0f);
}

TEST(PatternAxis, AStoredViewThatMakesNoSenseCountsAsNeverStored) {
    // 1e30 is finite and positive, yet refused: a stored size must also be of a plausible
    // magnitude.
    for (const float bad : {0.0f, -3.0f, nan, infinity, -infinity, 1e30f})
        EXPECT_FALSE(PatternAxis::storedSize(bad)) << bad;
    // 87.875 has an exact binary form, so it can be compared without a tolerance. It comes back
    // unchanged although it is above the step width limit of 80.
    EXPECT_EQ(*PatternAxis::storedSize(87.875f), 87.875f);
    // Unlike a size, a bad scroll has a natural fallback, the start of the pattern, so the result
    // is a plain 0 and not an empty optional.
    for (const float bad : {-1.0f, nan, -infinity})
        EXPECT_EQ(PatternAxis::storedScroll(bad), 0.0f) << bad;
    EXPECT_EQ(PatternAxis::storedScroll(120.0f), 120.0f);
    EXPECT_FALSE(PatternAxis::stepWidthForWindow(100.0f, 20.0f, 0.0f)) << "a window of no width";
    // 100 * 20 / 50 = 40, so a narrower window gives wider steps.
    EXPECT_EQ(*PatternAxis::stepWidthForWindow(100.0f, 20.0f, 50.0f), 40.0f);
}

TEST(PatternAxis, TheOverviewWindowShowsWhatTheGridShows) {
    const juce::Rectangle<float> inner(2.0f, 2.0f, 400.0f, 16.0f);
    // 1600 pixels of content on a strip 400 wide make a factor of 0.25. The range from 400 to 800
    // therefore starts at 2 + 100 = 102 and is 100 wide. With no content the width must come out
    // as 0, not as the result of a division by zero.
    EXPECT_EQ(PatternAxis::overviewWindow(inner, 1600.0, 400.0, 800.0),
              juce::Rectangle<float>(102.0f, 2.0f, 100.0f, 16.0f));
    EXPECT_EQ(PatternAxis::overviewWindow(inner, 0.0, 0.0, 0.0).getWidth(), 0.0f);
}

TEST(ArpPatternGeometry, NotesLieWhereTheirStepAndPitchSay) {
    const auto pattern = patternOf({{2, 48, 44}, {5, 32, -36}});
    constexpr int height = 422; // 400 pixels of rows, 5 to a semitone
    // 48 units are 1.5 steps, 30 pixels at 20 a step, less one pixel of gap. Pitch 44 is the top
    // row, so y is 0.
    EXPECT_EQ(ArpPattern::noteBounds(2, pattern.steps[2], 20.0f, height),
              juce::Rectangle<int>(40, 0, 29, 22));
    // -36 lies 80 semitones below 44, and 80 * 5 = 400; with its 22 pixels the note ends exactly
    // at the height of 422.
    EXPECT_EQ(ArpPattern::noteBounds(5, pattern.steps[5], 20.0f, height).getY(), 400);
    EXPECT_EQ(ArpPattern::noteAt(pattern, 16, {50, 10}, 20.0f, height), 2);
    EXPECT_FALSE(ArpPattern::noteAt(pattern, 16, {50, 30}, 20.0f, height));
    EXPECT_FALSE(ArpPattern::noteAt(pattern, 4, {105, 410}, 20.0f, height))
        << "past the pattern's end";
    EXPECT_EQ(ArpPattern::nearestNote(pattern, 16, {200, 420}, 20.0f, height), 5);
    EXPECT_FALSE(ArpPattern::nearestNote(ARP_PATTERN_PRESET{}, 16, {1, 1}, 20.0f, height));

    // New notes land on whole octaves, from the top row down.
    struct Case {
        int y, pitch;
    };
    // Below the top 22 pixels, the pitch under the pointer goes down to the next octave, not to
    // the nearest. 22 + 5 * 9 is pitch 35 and gives 24; 22 + 5 * 45 is -1 and gives -12, so
    // rounding toward zero would be wrong. The top row keeps 44, which is no whole octave.
    for (const auto& c : {Case{0, 44}, Case{22, 36}, Case{22 + 5 * 8, 36}, Case{22 + 5 * 9, 24},
                          Case{22 + 5 * 44, 0}, Case{22 + 5 * 45, -12}, Case{421, -36}})
        EXPECT_EQ(ArpPattern::octavePitchAt(c.y, height), c.pitch) << "y " << c.y;
    EXPECT_EQ(ArpPattern::semitonesBetween(100, 90, height), 2) << "up is higher";
}

TEST(ArpPatternEdits, MovesStopAtTheNeighboursAndTheEnds) {
    struct Case {
        const char* what;
        std::initializer_list<Note> notes;
        std::vector<int> moving;
        int delta, moved;
        std::vector<Note> after;
    };
    // The block moves by one common distance, cut to the room it has, and that distance is the
    // result. Notes of the block do not stand in each other's way, as the first case shows. In the
    // fourth, 64 units from step 0 fill steps 0 and 1, so the note at step 5 gets to step 2: -3 of
    // the -9 asked for.
    const Case cases[] = {
        {"right into free room", {{0, 32}, {1, 32}}, {0, 1}, 2, 2, {{2, 32}, {3, 32}}},
        {"right against a note that touches", {{0, 32}, {1, 32}}, {0}, 1, 0, {{0, 32}, {1, 32}}},
        {"left at step 0", {{0, 32}}, {0}, -1, 0, {{0, 32}}},
        {"left as far as the earlier note ends",
         {{0, 64}, {5, 32}},
         {5},
         -9,
         -3,
         {{0, 64}, {2, 32}}},
        {"right up to the pattern's end", {{12, 32}}, {12}, 9, 3, {{15, 32}}},
        {"a long note at the record's end", {{255, 65535}}, {255}, 1, 0, {{255, 65535}}},
        {"nothing to move", {{3, 32}}, {}, 1, 0, {{3, 32}}},
    };
    for (const auto& c : cases) {
        auto pattern = patternOf(c.notes);
        EXPECT_EQ(ArpPattern::moveBlock(pattern, 16, c.moving, c.delta), c.moved) << c.what;
        EXPECT_EQ(notesIn(pattern), c.after) << c.what;
    }
    // The stored length reaches far beyond the last step, but that must neither stop a move to the
    // left nor shorten the note.
    auto wide = patternOf({{250, 65535}});
    EXPECT_EQ(ArpPattern::moveBlock(wide, 256, {250}, -2), -2) << "cut at the record's end";
    EXPECT_EQ(notesIn(wide), (std::vector<Note>{{248, 65535}}));
}

TEST(ArpPatternEdits, DuplicateCopiesRightAfterTheSelection) {
    // The pitches differ so that the result shows which note each copy came from. The selection
    // spans 4 steps, so each copy lands 4 steps later, and the copy of step 1 replaces the note of
    // pitch 9 on step 5.
    auto pattern = patternOf({{0, 32, 1}, {1, 32, 2}, {2, 32, 3}, {3, 32, 4}, {5, 32, 9}});
    const auto copies = ArpPattern::duplicate(pattern, 16, {0, 1, 2, 3});
    ASSERT_TRUE(copies);
    EXPECT_EQ(*copies, (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(notesIn(pattern), (std::vector<Note>{{0, 32, 1},
                                                   {1, 32, 2},
                                                   {2, 32, 3},
                                                   {3, 32, 4},
                                                   {4, 32, 1},
                                                   {5, 32, 2},
                                                   {6, 32, 3},
                                                   {7, 32, 4}}));

    auto atTheEnd = patternOf({{14, 32}, {15, 32}});
    EXPECT_FALSE(ArpPattern::duplicate(atTheEnd, 16, {14, 15})) << "would run past the end";
    EXPECT_FALSE(ArpPattern::duplicate(atTheEnd, 16, {})) << "nothing selected";
    // 65535 units are almost 2048 steps, so a copy placed after this note would start far beyond
    // step 256.
    auto longOne = patternOf({{200, 65535}});
    EXPECT_FALSE(ArpPattern::duplicate(longOne, 256, {200}));
}

TEST(ArpPatternEdits, LengthsAndPitchesKeepTheirLimits) {
    const auto pattern = patternOf({{0, 32}, {3, 32}});
    // 32 + 200 = 232 is cut to the 3 * 32 = 96 units before the next note; 32 - 100 is negative
    // and is raised to 8.
    EXPECT_EQ(ArpPattern::resizedLength(pattern, 16, 0, 32, 200), 96) << "stops at the next note";
    EXPECT_EQ(ArpPattern::resizedLength(pattern, 16, 0, 32, -100), 8) << "a quarter step at least";
    EXPECT_EQ(ArpPattern::resizedLength(pattern, 16, 3, 32, 1000), 13 * 32) << "the pattern's end";
    // Step 3 lies behind the end of a 2-step pattern, so the room is negative. The minimum length
    // wins over the upper limit there.
    EXPECT_EQ(ArpPattern::resizedLength(pattern, 2, 3, 32, 0), 8) << "a note past the end";

    // Octave 1 and 2 semitones already make 14, yet the first setPitch reports a change because it
    // rewrites how the pitch is stored. The second call finds nothing to change.
    Kivo::ArpStep step{.length = 32, .octave = 1, .semitone = 2};
    EXPECT_TRUE(ArpPattern::setPitch(step, 14)) << "the whole offset goes into the semitones";
    EXPECT_EQ(step.octave, 0);
    EXPECT_FALSE(ArpPattern::setPitch(step, 14));
    ArpPattern::setPitch(step, 60);
    EXPECT_EQ(step.pitchOffset(), 44);
    ArpPattern::setPitch(step, -60);
    EXPECT_EQ(step.pitchOffset(), -36);

    // 100 units from step 2 reach 4 units into step 5, which starts 96 units after it. Step 6
    // starts at 128 and is free, which the result shows as -1.
    EXPECT_EQ(ArpPattern::noteCovering(patternOf({{2, 100}}), 5), 2);
    EXPECT_EQ(ArpPattern::noteCovering(patternOf({{2, 100}}), 6), -1);
    ARP_PRESET arp;
    for (const int16_t length : {int16_t(-5), int16_t(0), int16_t(300)}) {
        arp.length = length;
        EXPECT_GE(ArpPattern::lengthOf(arp), 0);
        EXPECT_LE(ArpPattern::lengthOf(arp), 256);
    }
}

} // namespace
