/// The two menus that rewire a sound without the routing canvas: which layers play an oscillator,
/// and where a layer's output goes. The caller shows them; each item carries its action, which
/// runs on the message thread when it is picked.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EditorContext;

namespace OSHelpers::OSC {

/// One item for each enabled layer, ticked when it plays the oscillator; picking it puts the
/// oscillator in or takes it out.
void buildOSCDestMenu(EditorContext& editor, juce::PopupMenu& menu, int oscillator);

} // namespace OSHelpers::OSC

namespace OSHelpers::Layer {

/// "Main FX", the groups in use in their order, and "New FX Group" when the layer may have one of
/// its own; the layer's destination is ticked.
void buildLayerDestMenu(EditorContext& editor, juce::PopupMenu& menu, int layer);

} // namespace OSHelpers::Layer
