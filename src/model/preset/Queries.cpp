#include "model/preset/Queries.h"

#include <algorithm>
#include <utility>

namespace {

using namespace Kivo;

/// The numbers from 0 to count - 1 that pass the test.
template <typename Test>
std::vector<int> indexesWhere(int count, Test test) {
    std::vector<int> indexes;
    for (int index = 0; index < count; ++index)
        if (test(static_cast<std::size_t>(index)))
            indexes.push_back(index);
    return indexes;
}

const LAY_PRESET& layerAt(const OS_PRESET& preset, int layer) {
    return preset.layers[static_cast<std::size_t>(layer)];
}

std::vector<int> enabledLayers(const OS_PRESET& preset) {
    return indexesWhere(numLayers,
                        [&](auto layer) { return preset.layers[layer].properties.enabled; });
}

/// Layers with equal keys stay in the order of their numbers.
template <typename KeyOf>
std::vector<int> enabledLayersBy(const OS_PRESET& preset, KeyOf keyOf) {
    auto layers = enabledLayers(preset);
    std::ranges::sort(layers, {},
                      [&](int layer) { return std::pair(keyOf(layerAt(preset, layer)), layer); });
    return layers;
}

/// A layer without a colour comes after the eight colours that the editor offers.
int colourOrder(const LAY_PRESET& layer) {
    constexpr int uncoloured = 9;
    return layer.keyZone == LAY_PRESET::noKeyZone ? uncoloured : layer.keyZone;
}

/// `numOscillators` when the layer plays none.
auto lowestSlot(const LAY_PRESET& layer) {
    const auto& plays = layer.sources.plays;
    return std::ranges::find_if(plays, [](uint8_t on) { return on != 0; }) - plays.begin();
}

constexpr bool isOwnGroup(int fxGroup) {
    return fxGroup >= 0 && fxGroup < mainFxGroup;
}

} // namespace

namespace OSHelpers::OSC {

std::bitset<numOscillators> getUsedOscillatorMask(const OS_PRESET& preset) {
    std::bitset<numOscillators> used;
    for (const auto& layer : preset.layers)
        if (layer.properties.enabled)
            for (std::size_t slot = 0; slot < used.size(); ++slot)
                if (layer.sources.plays[slot])
                    used.set(slot);
    return used;
}

std::vector<int> getUsedOscillators(const OS_PRESET& preset) {
    const auto used = getUsedOscillatorMask(preset);
    return indexesWhere(numOscillators, [&](auto slot) { return used[slot]; });
}

std::vector<int> getFreeOscillators(const OS_PRESET& preset) {
    const auto used = getUsedOscillatorMask(preset);
    return indexesWhere(numOscillators, [&](auto slot) { return !used[slot]; });
}

bool isMuted(const OS_PRESET& preset, int slot) {
    return preset.oscillators[static_cast<std::size_t>(slot)].mute != 0;
}

bool isSoloed(const OS_PRESET& preset, int slot) {
    return preset.oscillators[static_cast<std::size_t>(slot)].solo != 0;
}

} // namespace OSHelpers::OSC

namespace OSHelpers::Layer {

std::vector<int> getOscillators(const OS_PRESET& preset, int layer) {
    const auto& plays = layerAt(preset, layer).sources.plays;
    return indexesWhere(numOscillators, [&](auto slot) { return plays[slot]; });
}

std::vector<int> getLayersUsingOscillator(const OS_PRESET& preset, int slot) {
    auto layers = enabledLayers(preset);
    std::erase_if(layers, [&](int layer) {
        return !layerAt(preset, layer).sources.plays[static_cast<std::size_t>(slot)];
    });
    return layers;
}

std::vector<int> getFreeLayers(const OS_PRESET& preset) {
    return indexesWhere(numLayers,
                        [&](auto layer) { return !preset.layers[layer].properties.enabled; });
}

std::vector<int> getSortedLayers(const OS_PRESET& preset) {
    return enabledLayersBy(preset, colourOrder);
}

std::vector<int> getLayerList(const OS_PRESET& preset) {
    return enabledLayersBy(preset, [](const LAY_PRESET& layer) {
        return std::pair(colourOrder(layer), lowestSlot(layer));
    });
}

std::vector<int> getArpLayers(const OS_PRESET& preset) {
    std::vector<int> tabs{0};
    for (const int layer : getSortedLayers(preset))
        tabs.push_back(layer + 1);
    return tabs;
}

juce::Array<int> getUsedFxGroups(const OS_PRESET& preset) {
    juce::Array<int> groups;
    for (const auto& layer : preset.layers)
        if (layer.properties.enabled && isOwnGroup(layer.properties.fxGroup))
            groups.addIfNotAlreadyThere(layer.properties.fxGroup);
    return groups;
}

bool isMuted(const OS_PRESET& preset, int layer) {
    return layerAt(preset, layer).properties.mute != 0;
}

bool isSoloed(const OS_PRESET& preset, int layer) {
    const std::bitset<32> soloed = preset.properties.layerSoloMask;
    return soloed[static_cast<std::size_t>(layer) % soloed.size()];
}

} // namespace OSHelpers::Layer

namespace OSHelpers::FX {

juce::Array<int> getFreeFxGroups(const OS_PRESET& preset) {
    const auto used = Layer::getUsedFxGroups(preset);
    juce::Array<int> groups;
    for (int group = 0; group < mainFxGroup; ++group)
        if (!used.contains(group))
            groups.add(group);
    return groups;
}

bool canGetOwnFxGroup(const OS_PRESET& preset, int layer) {
    const auto layers = enabledLayers(preset);
    if (Layer::getUsedFxGroups(preset).size() == std::ssize(layers))
        return false;

    const auto groupOf = [&](int index) { return layerAt(preset, index).properties.fxGroup; };
    return !isOwnGroup(groupOf(layer)) || std::ranges::any_of(layers, [&](int other) {
        return other != layer && groupOf(other) == groupOf(layer);
    });
}

} // namespace OSHelpers::FX

namespace Kivo {

std::vector<ActiveKeyZone> getActiveKeyZones(const OS_PRESET& preset) {
    const auto& [count, zones] = preset.keyZones;
    std::vector<ActiveKeyZone> active;
    for (int index = 0; index < std::min<int>(count, KEYZONE_PRESET::maxZones); ++index)
        if (const auto& zone = zones[static_cast<std::size_t>(index)]; zone.enabled)
            active.push_back({zone.low, zone.high, index});

    std::ranges::sort(active, {}, [](const ActiveKeyZone& zone) {
        return std::pair(zone.low - zone.high, zone.index);
    });
    return active;
}

} // namespace Kivo
