/// Going back to the init sound, a saw on the first layer, as a load would put it in place: one
/// step under the engine's locks that rebuilds all that follows from the image, and an undo step.
/// Message thread.
#pragma once

#include <functional>

class AsyncPresetIO;
class OS;
struct OS_PRESET;

namespace Kivo {

/// Sends `Message::presetLoaded` from the preset worker afterwards. Does nothing, and returns
/// false, while the worker is busy, so that no load or save meets a half-replaced sound.
/// `finish` may write the new image before the undo step is stored.
bool resetToInitSound(OS& engine, AsyncPresetIO& worker,
                      const std::function<void(OS_PRESET&)>& finish = {});

} // namespace Kivo
