#include "engine/edits/InitSound.h"

#include "engine/LumarAudioProcessor.h"
#include "engine/Messages.h"
#include "presets/ResetPreset.h"
#include "presets/StateChunk.h"

namespace Kivo {

bool resetToInitSound(OS& engine) {
    auto& worker = engine.processor.presetIO;
    if (worker.isBusy())
        return false;

    worker.setPresetFile({});
    const auto init = std::make_unique<OS_PRESET>();
    resetPreset(*init, true);
    {
        const std::scoped_lock held(engine.stateMutex);
        engine.setChunk(encodeState(StateKind::preset, *init, engine.instance), true);
        engine.history.pushState(true);
    }
    engine.processor.presetReplaced();
    worker.sendActionMessage(Message::presetLoaded);
    return true;
}

} // namespace Kivo
