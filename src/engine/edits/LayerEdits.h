/// The edits of a layer that the editor makes: its mute and solo switches, and adding and deleting
/// it. Each writes the image, brings the engine in line and returns what it wrote, so that the
/// editor can show it. Message thread.
#pragma once

#include "engine/edits/WrittenFields.h"

class OS;

namespace OSHelpers::Layer {

/// These write single fields while the sound plays on.
Kivo::WrittenFields setMuted(OS& engine, int layer, bool muted);
Kivo::WrittenFields setSoloed(OS& engine, int layer, bool soloed);
/// Leaves only this layer muted (soloed), or, for false, none. The solo mask's upper half, which
/// holds no layers, is kept.
Kivo::WrittenFields setMutedExclusive(OS& engine, int layer, bool muted);
Kivo::WrittenFields setSoloedExclusive(OS& engine, int layer, bool soloed);

/// Turns a free layer slot into a layer at its defaults, named after its number, playing the
/// first free oscillator slot, or sharing the lowest used one when none is free.
Kivo::WrittenFields addLayer(OS& engine, int layer);

/// Switches the layer off and gives up the slots that only it played; their records stay until
/// they are next taken up. The rest of the layer's record is kept too.
Kivo::WrittenFields deleteLayer(OS& engine, int layer);

} // namespace OSHelpers::Layer
