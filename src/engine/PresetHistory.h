/// Undo and redo for the preset image: ends steps, and brings the sound in line with a restored
/// image as cheaply as the step allows. Any thread but the audio thread, without the engine lock.
#pragma once

#include "framework/UndoManager.h"

#include <functional>
#include <memory>

class OS;

namespace Kivo {

class EngineHost;

/// Each step keeps the engine's change counters. While they are the same before and after, only
/// single controls have moved, and those are simply written back while the sound plays on.
class PresetHistory {
public:
    PresetHistory(OS& engine, EngineHost& host, UndoManager& steps);
    ~PresetHistory();

    /// Stores what has changed since the last step. `wholePreset` marks a load.
    void pushState(bool wholePreset);

    /// Both are ignored while the preset worker is busy.
    void undo() { restore(&UndoManager::undo); }
    void redo() { restore(&UndoManager::redo); }
    bool canUndo() const { return steps.canUndo(); }
    bool canRedo() const { return steps.canRedo(); }
    bool containsAddress(const void* address) const { return steps.containsAddress(address); }

    /// The preset worker's share in undoing a load: samples and generators are loaded afresh.
    void reloadRestoredPreset();

    /// What an open editor adds to the history. Either may be empty.
    struct EditorHooks {
        /// Asked whenever a step is stored, on the thread that stores it.
        std::function<Bytes()> getExtra;
        /// Every control whose field overlaps these bytes of the image shows an old value. Called
        /// on the thread that undoes, after a step that changed only single controls.
        std::function<void(ByteSpan restored)> refresh;
        /// Given what went with a restored load, on the thread that undoes, before the preset
        /// worker reloads it: the reload then knows the preset as the file it came from.
        std::function<void(ByteSpan extra)> beforeReload;
    };
    void setEditorHooks(EditorHooks hooks);

    /// What the editor gave for the state before the step that undo would take back.
    Bytes getCurrentExtra() const;
    /// What the editor gave with the state that the last undo or redo put back; empty before any.
    Bytes getRestoredExtra() const;

private:
    using Info = UndoManager::Info;
    struct PreparedFiles;

    void restore(void (UndoManager::*move)());
    void beforeRestore(const Info& info);
    void afterRestore(const Info& info);
    bool onlyControlsChange(const Info& info) const;
    bool changesSource(const Info& info, int slot) const;
    bool changes(const Info& info, const auto& field) const;
    size_t offsetInImage(const auto& field) const;
    void readFiles(const Info& info);
    void takeUpFiles(const Info& info);

    OS& engine;
    EngineHost& host;
    UndoManager& steps;
    EditorHooks editor;
    Bytes restoredExtra; ///< under the state mutex
    /// Read for the restore under way, before it takes the engine lock.
    std::unique_ptr<PreparedFiles> prepared;
};

} // namespace Kivo
