/*
 * Each click reads the layer's present switch from the preset image, asks for the opposite through
 * an edit, then refreshes the controls bound to the fields that the edit reports and requests an
 * undo snapshot. Shift works in opposite ways on the two switches: it makes a mute exclusive, but
 * lets a solo join others.
 */
#include "ui/editor/layertabs/LayerTabActions.h"

#include "engine/edits/LayerEdits.h"
#include "model/preset/Queries.h"
#include "ui/editor/EditorContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace LayerTabActions {
namespace {

/// Every control bound to what the edit wrote shows it, and the edit becomes an undo step.
void announce(EditorContext& editor, const Kivo::WrittenFields& written) {
    for (const auto& field : written)
        editor.getDirectMemory().refresh(field.start);
    editor.requestUndoSnapshot(false);
}

} // namespace

void clickMute(EditorContext& editor, int layer, const juce::ModifierKeys& keys) {
    auto& engine = editor.getOS();
    // The state to set, not the present one: a muted layer gives false here.
    const bool muted = !OSHelpers::Layer::isMuted(editor.image(), layer);
    announce(editor, keys.isShiftDown() ? OSHelpers::Layer::setMutedExclusive(engine, layer, muted)
                                        : OSHelpers::Layer::setMuted(engine, layer, muted));
}

void clickSolo(EditorContext& editor, int layer, const juce::ModifierKeys& keys) {
    auto& engine = editor.getOS();
    const bool soloed = !OSHelpers::Layer::isSoloed(editor.image(), layer);
    const bool besideOthers = keys.isShiftDown() || keys.isRightButtonDown();
    announce(editor, besideOthers ? OSHelpers::Layer::setSoloed(engine, layer, soloed)
                                  : OSHelpers::Layer::setSoloedExclusive(engine, layer, soloed));
}

} // namespace LayerTabActions
