#include "ui/editor/edits/StructuralEdits.h"

#include "engine/edits/FxGroupEdits.h"
#include "engine/edits/LayerEdits.h"
#include "engine/edits/OscillatorEdits.h"
#include "ui/editor/EditorContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

/// Shows the written fields and asks for the undo step that the binder would not.
void announce(EditorContext& editor, const Kivo::WrittenFields& written) {
    editor.getDirectMemory().refreshRanges(written);
    editor.requestUndoSnapshot(false);
}

/// What every structural edit does after the engine's part: the pages that show slots, layers and
/// groups are refreshed once, at once when they show, else when they are next shown.
void takeUp(EditorContext& editor, const Kivo::WrittenFields& written) {
    announce(editor, written);
    editor.invalidatePage(PageId::layers);
    editor.invalidatePage(PageId::routing);
}

/// Runs one of the engine's edits for the editor.
template <typename... Args>
void edit(EditorContext& editor, Kivo::WrittenFields (*operation)(OS&, Args...),
          Args... arguments) {
    takeUp(editor, operation(editor.getOS(), arguments...));
}

} // namespace

namespace OSHelpers::OSC {

void setMuted(EditorContext& editor, int slot, bool muted) {
    edit<int, bool>(editor, setMuted, slot, muted);
}

void setSoloed(EditorContext& editor, int slot, bool soloed) {
    edit<int, bool>(editor, setSoloed, slot, soloed);
}

void setMutedExclusive(EditorContext& editor, int slot, bool muted) {
    edit<int, bool>(editor, setMutedExclusive, slot, muted);
}

void setSoloedExclusive(EditorContext& editor, int slot, bool soloed) {
    edit<int, bool>(editor, setSoloedExclusive, slot, soloed);
}

void setOscillatorMembership(EditorContext& editor, int layer, int slot, bool member) {
    edit<int, int, bool>(editor, setOscillatorMembership, layer, slot, member);
}

void setOscillatorType(EditorContext& editor, int slot, int type) {
    const auto written = setOscillatorType(editor.getOS(), slot, type);
    editor.showStartupNotices();
    announce(editor, written);
    editor.refreshAll();
}

} // namespace OSHelpers::OSC

namespace OSHelpers::Layer {

void setMuted(EditorContext& editor, int layer, bool muted) {
    edit<int, bool>(editor, setMuted, layer, muted);
}

void setSoloed(EditorContext& editor, int layer, bool soloed) {
    edit<int, bool>(editor, setSoloed, layer, soloed);
}

void setMutedExclusive(EditorContext& editor, int layer, bool muted) {
    edit<int, bool>(editor, setMutedExclusive, layer, muted);
}

void setSoloedExclusive(EditorContext& editor, int layer, bool soloed) {
    edit<int, bool>(editor, setSoloedExclusive, layer, soloed);
}

void addLayer(EditorContext& editor, int layer) {
    edit<int>(editor, addLayer, layer);
}

void deleteLayer(EditorContext& editor, int layer) {
    edit<int>(editor, deleteLayer, layer);
}

} // namespace OSHelpers::Layer

namespace OSHelpers::FX {

void createFxGroup(EditorContext& editor, int layer, int group) {
    edit<int, int>(editor, createFxGroup, layer, group);
}

} // namespace OSHelpers::FX
