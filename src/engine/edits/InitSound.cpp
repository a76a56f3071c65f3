/*
 * Builds the init preset aside, encodes it with the engine's present instance records and hands it
 * to the worker to put in place.
 */
#include "engine/edits/InitSound.h"

#include "engine/AsyncPresetIO.h"
#include "engine/OS.h"
#include "presets/ResetPreset.h"
#include "presets/StateChunk.h"

namespace Kivo {

bool resetToInitSound(OS& engine, AsyncPresetIO& worker,
                      const std::function<void(OS_PRESET&)>& finish) {
    if (worker.isBusy())
        return false;

    const auto init = std::make_unique<OS_PRESET>();
    resetPreset(*init, true);
    // Held across both encoding and replacing, so that the records cannot change in between.
    const auto held = engine.holdState();
    return worker.replacePresetNow(encodeState(StateKind::preset, *init, engine.instanceRecords()),
                                   finish);
}

} // namespace Kivo
