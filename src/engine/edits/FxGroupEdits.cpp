/*
 * Both edits rewrite a group's record under the engine lock, then reset its effects and sync them
 * with that record. `createFxGroup` also points the layer at the group, while `proposeFxGroup`
 * leaves the layer's destination alone.
 */
#include "engine/edits/FxGroupEdits.h"

#include "engine/Messages.h"
#include "engine/OS.h"
#include "model/preset/Queries.h"
#include "model/tables/DisplayNames.h"

namespace OSHelpers::FX {

Kivo::WrittenFields createFxGroup(OS& engine, int layer, int group) {
    using Kivo::WrittenField;
    auto& destination = engine.image().layers[size_t(layer)].properties.fxGroup;
    // Nothing is reset here: other layers may be playing through this group.
    if (!getFreeFxGroups(engine.image()).contains(group)) {
        destination = int8_t(group);
        engine.update();
        return {WrittenField::of(destination)};
    }

    auto& record = engine.image().fxGroups[size_t(group)];
    {
        const std::scoped_lock held(engine);
        // The defaults go in first, since they would overwrite the switch and the name.
        Kivo::resetToDefaults(record);
        record.properties.enabled = 1;
        record.properties.name.assign(Kivo::getDefaultFxGroupName(group));
        // Changed under the same lock as the reset, so that the layer does not feed the old chain
        // in between.
        destination = int8_t(group);
        auto& effects = engine.getGroupEffects(size_t(group));
        effects.reset();
        effects.syncWithPreset();
        engine.update();
    }
    // Announced after the lock is released.
    engine.announce(Kivo::Message::chainChanged);
    return {WrittenField::of(record), WrittenField::of(destination)};
}

Kivo::WrittenFields proposeFxGroup(OS& engine, int layer, int group) {
    auto& record = engine.image().fxGroups[size_t(group)];
    const auto layerName = engine.image().layers[size_t(layer)].properties.name.toString();
    // Layers count from 0 but names from 1: layer 2 called "layer3" still has its born name, so
    // the group takes its own default; one called "Bass" passes that on.
    const bool bornName = layerName == "layer" + juce::String(layer + 1);
    {
        const std::scoped_lock held(engine);
        Kivo::resetToDefaults(record);
        record.properties.enabled = 1;
        record.properties.name.assign(bornName ? Kivo::getDefaultFxGroupName(group) : layerName);
        // Emptied before the sync below, which brings the effects in line with the record.
        record.chain.properties.count = 0;
        auto& effects = engine.getGroupEffects(group);
        effects.reset();
        effects.syncWithPreset();
    }
    return {Kivo::WrittenField::of(record)};
}

} // namespace OSHelpers::FX
