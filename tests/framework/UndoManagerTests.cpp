/*
 * Edits a small byte block, pushes the edits as steps and checks what undo and redo put back. The
 * fixture hands the history its own buffer, so tests write to the block directly and the history
 * restores into the same bytes. Callbacks record each restore, and a counter serves as the extra
 * state that travels with each step.
 */
#include "framework/UndoManager.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using testing::ElementsAre;
using Range = UndoManager::Range;

struct Undo : testing::Test {
    Undo() {
        history.setBlock(block);
        history.onChange = [this] { ++changes; };
        history.getExtra = [this] { return Bytes{extra}; };
        history.beforeRestore = [this](const auto&) { blockBeforeRestore = block; };
        history.afterRestore = [this](const auto& info) { restored = info; };
    }

    void edit(size_t at, uint8_t value) {
        block[at] = value;
        // Counts up before the push, so the first edit carries extra state 1 and the second 2.
        ++extra;
        history.pushState(false);
    }

    Bytes block = Bytes(12, 0x10), blockBeforeRestore;
    uint8_t extra = 0;
    int changes = 0;
    UndoManager history;
    UndoManager::Info restored;
};

TEST_F(Undo, WalksBackAndForthThroughTheExactBytes) {
    const Bytes start = block;
    edit(0, 0x05);
    const Bytes first = block;
    block[3] = block[4] = block[11] = 0xff;
    history.getName = [] { return "second"; };
    history.pushState(true);
    const Bytes second = block;
    EXPECT_EQ(history.getCurrentName(), "second");

    block[7] = 1; // an edit that never became a step
    history.undo();
    EXPECT_EQ(block, first);
    EXPECT_EQ(blockBeforeRestore[3], 0xff);
    EXPECT_TRUE(restored.wholePreset);
    // Ranges exclude their end: bytes 3 and 4 give {3, 5}. Byte 7 is put back too, but belongs to
    // no step and is not reported.
    EXPECT_THAT(restored.changedRanges, ElementsAre(Range{3, 5}, Range{11, 12}));
    EXPECT_TRUE(restored.touches({4, 8}));
    // Bytes 5 to 10 lie exactly between the two changed ranges.
    EXPECT_FALSE(restored.touches({5, 11}));

    history.undo();
    EXPECT_EQ(block, start);
    history.redo();
    history.redo();
    EXPECT_EQ(block, second);

    history.undo();
    edit(1, 2);
    EXPECT_FALSE(history.canRedo());
}

TEST_F(Undo, GivesEachRestoreTheExtraStateThatGoesWithItsBytes) {
    edit(0, 1);
    edit(0, 2);
    EXPECT_EQ(history.getCurrentExtra(), Bytes{1});
    history.undo();
    EXPECT_EQ(restored.extraNow, Bytes{2});
    EXPECT_EQ(restored.extraOfStep, Bytes{1});
    history.redo();
    // The counter still stands at 2 here; extraNow goes with the bytes being left, not with the
    // live value.
    EXPECT_EQ(restored.extraNow, Bytes{1});
    EXPECT_EQ(restored.extraOfStep, Bytes{2});
}

TEST_F(Undo, ARebuiltStateLeadsBothWaysWithoutAStepOfItsOwn) {
    const Bytes start = block;
    edit(0, 1);
    edit(5, 7);
    const Bytes second = block;
    history.undo();
    // The owner rebuilds what the undo put back, inside and outside the step's bytes.
    block[0] = 9;
    block[11] = 3;
    const Bytes rebuilt = block;
    // Makes the rebuilt bytes the current state and swaps its extra state for 42, while the redo
    // step survives.
    history.takeUpChanges([](Bytes& extra) { extra = {42}; });

    EXPECT_FALSE(history.pushState(false)) << "nothing is left to store";
    ASSERT_TRUE(history.canRedo());
    history.redo();
    EXPECT_EQ(block, second);
    EXPECT_EQ(restored.extraNow, Bytes{42});
    history.undo();
    EXPECT_EQ(block, rebuilt);
    EXPECT_EQ(restored.extraOfStep, Bytes{42});
    history.undo();
    EXPECT_EQ(block, start);
    history.redo();
    EXPECT_EQ(block, rebuilt);
}

TEST_F(Undo, KeepsTheLastHundredSteps) {
    for (uint8_t value = 101; value <= 205; ++value)
        edit(2, value);
    while (history.canUndo())
        history.undo();
    // 105 edits write 101 to 205. A hundred undos drop the values 205 down to 106, which leaves
    // the fifth edit's 105.
    EXPECT_EQ(block[2], 105);
}

TEST_F(Undo, DoesNothingWithoutAChangeOrWhileBlocked) {
    EXPECT_FALSE(history.pushState(false));
    history.undo();
    history.redo();
    EXPECT_EQ(changes, 1);

    edit(0, 1);
    history.setBlocked(true);
    history.undo();
    edit(0, 2);
    EXPECT_EQ(block[0], 2);
    // The edit before blocking raised the count to 2; the blocked undo and push add nothing.
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace Kivo::test
