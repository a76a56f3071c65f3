#include "engine/state/ChainEdits.h"

#include "engine/Messages.h"
#include "engine/OS.h"
#include "model/effects/ChainEditing.h"
#include "modulation/DestIds.h"

#include <juce_events/juce_events.h>

namespace OSHelpers::FX {
namespace {

bool onMessageThread() {
    return juce::MessageManager::existsAndIsCurrentThread();
}

/// Brings the group's processing in line with its record, and tells the editor.
void takeUpChain(OS& engine, FXGroupEffects& effects, bool resync) {
    effects.rebuildChain();
    if (resync) {
        effects.syncWithPreset();
        engine.announce(Kivo::Message::chainChanged);
    }
}

} // namespace

int addToChain(OS& engine, int group, FXId id, int position) {
    const auto index = Kivo::fxGroupIndex(group);
    auto& chain = engine.preset.fxGroups[size_t(index)].chain;
    if (!isValid(id) || chain.properties.length() == FX_CHAIN_PROP::maxLength)
        return -1;

    const bool interactive = onMessageThread();
    std::unique_lock<std::recursive_mutex> region;
    if (interactive)
        region = engine.getCriticalRegion().scopedEnter();
    const int at = addToChain(chain, id, position);
    takeUpChain(engine, engine.getGroupEffects(index), interactive);
    return at;
}

void removeEffect(OS& engine, int group, FXId id) {
    if (!isValid(id))
        return;
    const auto index = Kivo::fxGroupIndex(group);
    auto& chain = engine.preset.fxGroups[size_t(index)].chain;

    const auto region = engine.getCriticalRegion().scopedEnter();
    *getPresetData(chain, id) = 0;
    removeFromChain(chain, id);
    takeUpChain(engine, engine.getGroupEffects(index), onMessageThread());
}

void clearModDest(OS& engine, std::string_view destination, int group) {
    if (destination.empty() || destination.starts_with('-'))
        return;
    if (const int dest = Kivo::findFxGroupModDest(Kivo::fxGroupIndex(group), destination);
        dest >= 0)
        engine.clearModulation(dest);
}

} // namespace OSHelpers::FX

namespace OSHelpers::Layer {

void resetModulationValue(OS& engine, std::string_view destination, int layer) {
    if (destination.empty() || destination.starts_with('-'))
        return;
    if (const int dest = findModDest(destination, layer); dest >= 0)
        engine.clearModulation(dest);
}

} // namespace OSHelpers::Layer
