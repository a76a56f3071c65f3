/*
 * The switches write the image and call `update`, without taking the lock or stopping voices.
 * Adding and deleting a layer take the engine lock, silence the voices, change the record and the
 * slots it plays, and then call `takeUpMembership` once for all the changes. Every edit collects
 * the fields it wrote; `changeMembership` appends its own to the same list.
 */
#include "engine/edits/LayerEdits.h"

#include "engine/OS.h"
#include "engine/edits/OscillatorEdits.h"
#include "model/preset/Queries.h"
#include "model/tables/DisplayNames.h"
#include "presets/ResetPreset.h"

#include <algorithm>

namespace OSHelpers::Layer {
namespace {

using Kivo::WrittenField;
using Kivo::WrittenFields;

/// The bits of the solo mask that stand for layers.
constexpr uint32_t layerBits = (1u << Kivo::numLayers) - 1;

LAY_PROPERTIES& propertiesOf(OS& engine, int layer) {
    return engine.image().layers[size_t(layer)].properties;
}

uint32_t& soloMask(OS& engine) {
    return engine.image().properties.layerSoloMask;
}

// The remainder keeps the shift below the mask's 32 bits, as a wider shift would be undefined.
uint32_t bitOf(int layer) {
    return 1u << (unsigned(layer) % 32u);
}

} // namespace

WrittenFields setMuted(OS& engine, int layer, bool muted) {
    auto& mute = propertiesOf(engine, layer).mute;
    mute = muted ? 1 : 0;
    engine.update();
    return {WrittenField::of(mute)};
}

WrittenFields setSoloed(OS& engine, int layer, bool soloed) {
    auto& mask = soloMask(engine);
    mask = soloed ? mask | bitOf(layer) : mask & ~bitOf(layer);
    engine.update();
    return {WrittenField::of(mask)};
}

WrittenFields setMutedExclusive(OS& engine, int layer, bool muted) {
    WrittenFields written;
    for (int other = 0; other < Kivo::numLayers; ++other) {
        auto& mute = propertiesOf(engine, other).mute;
        // True for the chosen layer alone, and only when muting; with `muted` false every layer
        // gets 0.
        mute = other == layer && muted ? 1 : 0;
        written.push_back(WrittenField::of(mute));
    }
    engine.update();
    return written;
}

WrittenFields setSoloedExclusive(OS& engine, int layer, bool soloed) {
    auto& mask = soloMask(engine);
    // Clears the layers' bits, then sets at most one. With 16 layers, soloing layer 1 turns
    // 0x00010005 into 0x00010002: bit 16 stays, and layers 0 and 2 lose their solo.
    mask = (mask & ~layerBits) | (soloed ? bitOf(layer) & layerBits : 0);
    engine.update();
    return {WrittenField::of(mask)};
}

WrittenFields addLayer(OS& engine, int layer) {
    auto& record = engine.image().layers[size_t(layer)];
    WrittenFields written{WrittenField::of(record), WrittenField::of(soloMask(engine))};

    const std::scoped_lock held(engine);
    // Silenced first, because the slot's generator may be replaced below.
    engine.initVoices();
    Kivo::resetLayer(record);
    record.properties.enabled = 1;
    record.properties.name.assign(Kivo::getDefaultLayerName(layer));
    // A solo bit left by an earlier layer in this place would otherwise carry over to the new one.
    soloMask(engine) &= ~bitOf(layer);

    const auto free = OSC::getFreeOscillators(engine.image());
    // When no slot is free they are all in use, so the used list has a front to take.
    const auto slot = free.empty() ? OSC::getUsedOscillators(engine.image()).front() : free.front();
    OSC::changeMembership(engine, layer, slot, true, written);
    OSC::takeUpMembership(engine);
    return written;
}

WrittenFields deleteLayer(OS& engine, int layer) {
    auto& properties = propertiesOf(engine, layer);
    WrittenFields written{WrittenField::of(properties.enabled), WrittenField::of(soloMask(engine))};

    const std::scoped_lock held(engine);
    engine.initVoices();
    properties.enabled = 0;
    soloMask(engine) &= ~bitOf(layer);

    // Asked after the layer is switched off, so that slots it alone played now count as free. If
    // it played 1 and 4 and another layer also plays 4, only 1 is given up. The binary search
    // relies on this list being in ascending order.
    const auto free = OSC::getFreeOscillators(engine.image());
    for (const int slot : getOscillators(engine.image(), layer))
        if (std::ranges::binary_search(free, slot))
            OSC::changeMembership(engine, layer, slot, false, written);
    // Resets the engine and sends the held notes again, so that keys still down sound through the
    // remaining layers.
    OSC::takeUpMembership(engine);
    return written;
}

} // namespace OSHelpers::Layer
