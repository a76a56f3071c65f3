#include "presets/ResetPreset.h"

#include "model/effects/EffectUnits.h"

namespace Kivo {
namespace {

using OSHelpers::FX::FXId;
using enum FXId;

constexpr FXId fixedMainChain[]{insert1, insert2, tranceGate, filter,  eq1,     eq2,     eq3,
                                eq4,     delay,   reverb,     impulse, insert3, insert4, insert5};
constexpr FXId fixedGroupChain[]{boost,   eq1,     eq2,        eq3,   eq4,
                                 insert1, insert2, tranceGate, delay, reverb};

void append(FX_CHAIN_PROP& chain, FXId unit) {
    chain.slotIds[static_cast<size_t>(chain.count++)].assign(OSHelpers::FX::getSlotId(unit));
}

void fillPattern(const ARP_PRESET& arp, ARP_PATTERN_PRESET& pattern) {
    for (auto& step : std::span(pattern.steps).first(static_cast<size_t>(arp.length)))
        step.length = arpUnitsPerStep;
}

} // namespace

void resetPreset(OS_PRESET& image, bool factory) {
    constexpr int8_t modWheel = 1;

    makeInitPreset(image);
    image.oscillatorNames.front().path.assign(defaultWaveform);
    image.mainGroup().properties.enabled = 1;
    image.modSlots.front() = {.source = modWheel, .amount = -64, .destination = "fltCut"};

    if (factory) {
        auto& layer = image.layers.front();
        layer.properties.enabled = 1;
        layer.properties.active = 1;
        layer.sources.plays.front() = 1;
        layer.filters.front().enabled = 1;
        image.properties.folder.assign("Factory Presets");
    }

    fillPattern(image.arp, image.arpPattern);
    for (auto& layer : image.layers)
        fillPattern(layer.arp, layer.arpPattern);

    rebuildFxChainFromFlags(image);
}

void resetLayer(LAY_PRESET& layer) {
    resetToDefaults(layer);
    fillPattern(layer.arp, layer.arpPattern);
}

void rebuildFxChainFromFlags(OS_PRESET& image) {
    for (auto& group : image.fxGroups)
        group.chain.properties.count = 0;

    for (auto& group : std::span(image.fxGroups).first<mainFxGroup>())
        for (const auto unit : fixedGroupChain)
            append(group.chain.properties, unit);

    auto& main = image.mainGroup().chain;
    for (const auto unit : fixedMainChain)
        if (OSHelpers::FX::isEnabled(main, unit))
            append(main.properties, unit);
}

} // namespace Kivo
