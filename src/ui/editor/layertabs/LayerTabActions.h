/// What a layer tab's mute and solo switches do when clicked, the same on every page. For the
/// message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EditorContext;

namespace LayerTabActions {

/// Flips the layer's mute; with shift, this layer alone is muted, or none.
void clickMute(EditorContext& editor, int layer, const juce::ModifierKeys& keys);

/// Flips the layer's solo: alone, or with shift or the right button beside those already soloed.
void clickSolo(EditorContext& editor, int layer, const juce::ModifierKeys& keys);

} // namespace LayerTabActions
