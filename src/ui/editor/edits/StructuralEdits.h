/// The editor's half of the structural edits of oscillator slots, layers and effect groups: each
/// runs the engine's operation, shows every field it wrote in the controls bound to it, refreshes
/// the layers and routing pages once and asks for an undo step. For the message thread.
#pragma once

class EditorContext;

namespace OSHelpers::OSC {

void setMuted(EditorContext& editor, int slot, bool muted);
void setSoloed(EditorContext& editor, int slot, bool soloed);
void setMutedExclusive(EditorContext& editor, int slot, bool muted);
void setSoloedExclusive(EditorContext& editor, int slot, bool soloed);
void setOscillatorMembership(EditorContext& editor, int layer, int slot, bool member);
/// Also shows what the engine noted while it loaded the new source, and refreshes every page.
void setOscillatorType(EditorContext& editor, int slot, int type);

} // namespace OSHelpers::OSC

namespace OSHelpers::Layer {

void setMuted(EditorContext& editor, int layer, bool muted);
void setSoloed(EditorContext& editor, int layer, bool soloed);
void setMutedExclusive(EditorContext& editor, int layer, bool muted);
void setSoloedExclusive(EditorContext& editor, int layer, bool soloed);
void addLayer(EditorContext& editor, int layer);
void deleteLayer(EditorContext& editor, int layer);

} // namespace OSHelpers::Layer

namespace OSHelpers::FX {

void createFxGroup(EditorContext& editor, int layer, int group);

} // namespace OSHelpers::FX
