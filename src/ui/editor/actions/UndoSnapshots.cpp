#include "ui/editor/actions/UndoSnapshots.h"
#include "engine/OS.h"

#include "engine/AsyncPresetIO.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/FrontPanel.h"
#include "ui/widgets/EditInProgress.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cstring>

namespace Kivo {

Bytes UndoExtra::encode() const {
    Bytes block(sizeof selectionKey);
    std::memcpy(block.data(), &selectionKey, sizeof selectionKey);
    const auto path = presetPath.toStdString();
    block.insert(block.end(), path.begin(), path.end());
    block.push_back(0);
    return block;
}

std::optional<UndoExtra> UndoExtra::decode(ByteSpan block) {
    UndoExtra extra;
    if (block.size() < sizeof extra.selectionKey)
        return std::nullopt;
    std::memcpy(&extra.selectionKey, block.data(), sizeof extra.selectionKey);
    const auto path = block.subspan(sizeof extra.selectionKey);
    const auto end = std::ranges::find(path, uint8_t{0});
    extra.presetPath =
        juce::String::fromUTF8(reinterpret_cast<const char*>(path.data()), int(end - path.begin()));
    return extra;
}

namespace {

/// None for a step without the editor's data.
juce::File presetFileOf(const std::optional<UndoExtra>& extra) {
    const auto path = extra ? extra->presetPath : juce::String();
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}

} // namespace

UndoSnapshots::UndoSnapshots(EditorContext& owner, PluginEditor_Front& frontPanel)
    : editor(owner), front(frontPanel) {
    auto& os = editor.getOS();
    auto& memory = editor.getDirectMemory();
    memory.onUserEdit = [this, &os](const void* address) {
        if (os.isUndoable(address))
            editor.requestUndoSnapshot(false);
    };
    auto& worker = editor.getPresetIO();
    os.setUndoEditorHooks({
        // On the thread that stores the step: the worker keeps its file under its own lock.
        .getExtra =
            [this, &worker] {
                const std::scoped_lock held(copyMutex);
                return UndoExtra{selectionCopy, worker.getPresetFile().getFullPathName()}.encode();
            },
        .refresh =
            [&memory](ByteSpan restored) {
                if (juce::MessageManager::existsAndIsCurrentThread())
                    memory.refreshRange(restored.data(), restored.size());
            },
        // The reload names the preset, and its layers, after the file it came from.
        .beforeReload =
            [&worker](ByteSpan extra) {
                worker.setPresetFile(presetFileOf(UndoExtra::decode(extra)));
            },
    });
    noteSelection();
}

UndoSnapshots::~UndoSnapshots() {
    editor.getOS().setUndoEditorHooks({});
    editor.getDirectMemory().onUserEdit = nullptr;
}

GUI_LibrarianBase& UndoSnapshots::shownLibrarian() {
    // By the page that shows rather than the instance's record, which a load on another thread
    // may be writing.
    if (front.getShownPageId() == PageId::retro)
        if (auto* browser = front.retroPanel().getLibrarian())
            return *browser;
    return front.getMainLibrarian();
}

void UndoSnapshots::noteSelection() {
    const auto key = shownLibrarian().getSelectionKey();
    const std::scoped_lock held(copyMutex);
    selectionCopy = key;
}

void UndoSnapshots::takeSnapshot() {
    if (isEditInProgress()) {
        editor.requestUndoSnapshot(false);
        return;
    }
    noteSelection();
    editor.getOS().pushUndoStep(false);
}

void UndoSnapshots::undo() {
    restore(true);
}

void UndoSnapshots::redo() {
    restore(false);
}

void UndoSnapshots::restore(bool back) {
    auto& engine = editor.getOS();
    auto& worker = editor.getPresetIO();
    if (worker.isBusy())
        return;
    noteSelection();
    engine.pushUndoStep(false);
    back ? engine.undo() : engine.redo();
    // A load's step is reloaded by the worker, which then says "undoFinished".
    if (!worker.isBusy())
        followRestoredStep();
}

void UndoSnapshots::undoFinished() {
    followRestoredStep();
}

void UndoSnapshots::followRestoredStep() {
    auto& worker = editor.getPresetIO();
    const auto extra = UndoExtra::decode(editor.getOS().getRestoredUndoExtra());
    worker.setPresetFile(presetFileOf(extra));
    if (!extra)
        return;
    shownLibrarian().setSelectionKey(extra->selectionKey);
    noteSelection();
    front.getHeader().setLiked(editor.getPresetCatalogue().isLiked(worker.getPresetName()));
}

} // namespace Kivo
