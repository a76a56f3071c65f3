/// Going back to the init sound, a saw on the first layer, as a load would put it in place: one
/// step under the engine's locks that rebuilds all that follows from the image, and an undo step.
/// Message thread.
#pragma once

class AsyncPresetIO;
class OS;

namespace Kivo {

/// Sends `Message::presetLoaded` from the preset worker afterwards. Does nothing, and returns
/// false, while the worker is busy, so that no load or save meets a half-replaced sound.
bool resetToInitSound(OS& engine, AsyncPresetIO& worker);

} // namespace Kivo
