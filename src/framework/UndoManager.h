/// Undo and redo over one block of memory, kept as compressed differences. Any thread but the
/// audio thread; the callbacks run on the caller's thread with the history locked.
#pragma once

#include "base/codec/Bytes.h"
#include "model/Limits.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Kivo {

class UndoManager {
public:
    static constexpr size_t maxSteps = maxUndoSteps;

    /// Byte offsets into the block; the end is exclusive.
    struct Range {
        size_t start = 0, end = 0;

        bool operator==(const Range&) const = default;
    };

    /// What an undo or a redo is about to do, or has done.
    struct Info {
        bool wholePreset = false;
        std::vector<Range> changedRanges; ///< ascending
        Bytes extraNow;                   ///< the owner's extra state before the restore
        Bytes extraOfStep;                ///< the extra state that goes with the restored bytes
        ByteSpan restored; ///< the whole block as the restore leaves it, already before it

        bool touches(Range field) const;
    };

    /// Each may be empty.
    std::function<void()> onChange; ///< after every call that was not refused
    std::function<void(const Info&)> beforeRestore, afterRestore;
    std::function<std::string()> getName; ///< of a new step
    std::function<Bytes()> getExtra;      ///< state of the owner's, to be kept with a new step

    /// Watches this memory from now on, and forgets all steps.
    void setBlock(MutableByteSpan memory);
    bool containsAddress(const void* address) const;

    /// Ends a step. Returns true when the block had changed, so that a step was stored.
    bool pushState(bool wholePreset);
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;

    /// While blocked, pushState, undo and redo do nothing.
    void setBlocked(bool shouldBlock);

    /// Makes the block as it is now the state that the steps lead to and away from, without a
    /// step of its own: for a restored state that its owner had to rebuild. Undo and redo then go
    /// on from here, and the steps still to be redone are kept. `amendExtra` may bring the extra
    /// state of this state up to date.
    void takeUpChanges(const std::function<void(Bytes& extra)>& amendExtra = {});

    /// The name of the step that undo would take back, and the extra state from before it.
    std::string getCurrentName() const;
    Bytes getCurrentExtra() const;

private:
    struct Step {
        std::string name;
        bool wholePreset = false;
        Range changed;    ///< from the first to the last byte that differs
        Bytes difference; ///< new minus old over that range, compressed
        Bytes extraBefore, extraAfter;
    };

    enum class Direction { back, forward };
    bool storeStep(bool wholePreset);
    bool addToStep(Step& step, Range changed, const Bytes& change, bool subtract) const;
    void restore(const Step& step, Direction direction);
    void notifyChange() const;

    mutable std::recursive_mutex mutex;
    MutableByteSpan block;
    Bytes lastState; ///< the block as it was when the last step ended
    Bytes lastExtra;
    std::deque<Step> steps;
    size_t numApplied = 0; ///< the steps behind these wait to be redone
    bool blocked = false;
};

} // namespace Kivo
