/*
 * Keeps copies of layer and oscillator settings and writes them back into a preset. A copy only
 * fills the clipboard; a paste first locks the engine and resets its voices through `silence`,
 * then assigns. An oscillator paste may also have to load a sample, through the caller's callback.
 */
#include "engine/sound/Clipboards.h"

#include <fmt/format.h>

#include <mutex>

namespace {

void assignFilterAmp(LAY_PRESET& to, const LAY_PRESET& from) {
    to.filterRouting = from.filterRouting;
    to.filters = from.filters;
    to.amp = from.amp;
}

void assignProperties(LAY_PRESET& to, const LAY_PRESET& from) {
    to.properties = from.properties;
    to.sources = from.sources;
    to.portamento = from.portamento;
    to.legacyKeyRange = from.legacyKeyRange;
    to.lfos = from.lfos;
}

// Only the beginning of the name counts: pasted at index 2, "layer1" becomes "layer3", while a
// name such as "Bass" stays.
void fixLayerName(OS_PRESET& preset, int layer) {
    if (auto& name = preset.layers[size_t(layer)].properties.name; name.view().starts_with("layer"))
        name.assign(fmt::format("layer{}", layer + 1));
}

/// Holds the engine for a scope, with no voice left to run on half-copied settings.
[[nodiscard]] std::unique_lock<Kivo::Mora> silence(Kivo::Mora& engine) {
    // The lock moves out to the caller and lasts as long as the returned object, so each paste
    // must keep it in a variable until its last assignment.
    std::unique_lock held(engine);
    engine.initVoices();
    return held;
}

} // namespace

void LayerClipboard::copy(const LAY_PRESET& source) {
    content = source;
    hasLayer = hasFilterAmp = hasProperties = true;
}

// Replaces only this part of `content`; the other settings and flags stay as an earlier copy left
// them.
void LayerClipboard::copyFilterAmp(const LAY_PRESET& source) {
    assignFilterAmp(content, source);
    hasFilterAmp = true;
}

void LayerClipboard::copyProperties(const LAY_PRESET& source) {
    assignProperties(content, source);
    hasProperties = true;
}

void LayerClipboard::paste(Kivo::Mora& engine, OS_PRESET& preset, int layer) const {
    const auto held = silence(engine);
    preset.layers[size_t(layer)] = content;
    fixLayerName(preset, layer);
}

void LayerClipboard::pasteFilterAmp(Kivo::Mora& engine, OS_PRESET& preset, int layer) const {
    const auto held = silence(engine);
    assignFilterAmp(preset.layers[size_t(layer)], content);
}

void LayerClipboard::pasteProperties(Kivo::Mora& engine, OS_PRESET& preset, int layer) const {
    const auto held = silence(engine);
    assignProperties(preset.layers[size_t(layer)], content);
    fixLayerName(preset, layer);
}

void GeneratorClipboard::copy(const OS_PRESET& preset, int slot) {
    const auto index = size_t(slot);
    oscillator = preset.oscillators[index];
    name = preset.oscillatorNames[index];
    fm = preset.fm[index];
    cloud = preset.cloud[index];
    retro = preset.retro[index];
    grain = preset.grain[index];
    valid = true;
}

void GeneratorClipboard::paste(Kivo::Mora& engine, OS_PRESET& preset, int slot,
                               const LoadSample& load) const {
    const auto held = silence(engine);
    const auto index = size_t(slot);
    // The old oscillator is kept, because the test below needs to know what the slot played
    // before.
    const auto replaced = std::exchange(preset.oscillators[index], oscillator);
    preset.fm[index] = fm;
    preset.cloud[index] = cloud;
    preset.retro[index] = retro;
    preset.grain[index] = grain;

    // The slot's name has not been assigned yet, so this compares old with new. The load comes
    // last, with the pasted settings already in place and the engine still locked.
    if (preset.oscillatorNames[index].path != name.path || replaced.type != oscillator.type ||
        replaced.stretchMode != oscillator.stretchMode ||
        replaced.stretchOrder != oscillator.stretchOrder)
        load(slot, name.path.toString());
}
