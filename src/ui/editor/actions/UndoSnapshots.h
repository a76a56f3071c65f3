/// Turns the user's edits into undo steps of the engine's history, and brings back with each
/// undone or redone step the preset file and the librarian selection that went with it. Owned by
/// the editor, for the message thread; the history asks for the extra data on the threads that
/// store steps, and gets copies kept under a lock.
#pragma once

#include "base/codec/Bytes.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <mutex>
#include <optional>

class EditorContext;
class PluginEditor_Front;

namespace Kivo {

class GUI_LibrarianBase;

/// What a step keeps for the editor: the librarian's selection key, then the preset file's path.
struct UndoExtra {
    uint64_t selectionKey = 0; ///< 0 for none
    juce::String presetPath;   ///< empty for none

    Bytes encode() const;
    /// Fewer than eight bytes hold nothing; the path ends at its zero or at the end of the block.
    static std::optional<UndoExtra> decode(ByteSpan block);
};

class UndoSnapshots {
public:
    /// How long the snapshot timer waits after the last request before it takes the step: edits
    /// that come closer together than this are one step. The slow wait is for pattern edits.
    static constexpr int stepWaitMs = 50, slowStepWaitMs = 250;

    UndoSnapshots(EditorContext& editor, PluginEditor_Front& front);
    ~UndoSnapshots();

    /// The snapshot timer's work: a step, unless a drag or typing is still going on, in which case
    /// the timer is started again.
    void takeSnapshot();

    /// Each first stores what has changed since the last step, which a pending snapshot would
    /// have taken.
    void undo();
    void redo();

    /// After the preset worker has reloaded the restored preset of a load's step.
    void undoFinished();

    /// Keeps the librarian's selection for the steps that other threads store: before a load,
    /// whose step the preset worker stores with the entry that the librarian has just selected.
    void noteSelection();

private:
    void restore(bool back);
    void followRestoredStep();
    GUI_LibrarianBase& shownLibrarian();

    EditorContext& editor;
    PluginEditor_Front& front;

    mutable std::mutex copyMutex;
    uint64_t selectionCopy = 0; ///< the librarian's, as last seen on the message thread
};

} // namespace Kivo
