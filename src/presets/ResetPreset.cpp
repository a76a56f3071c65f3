/*
 * Overwrites an image or a layer with its starting sound. The base defaults must come first,
 * because the later steps change single fields of them and take the arpeggiator's length from
 * them.
 */
#include "presets/ResetPreset.h"

#include "presets/upgrade/Conversions.h"

namespace Kivo {
namespace {

// Steps from `arp.length` on keep the length they had. The arpeggiator's length must lie between 0
// and the number of steps, since `first` does not check it.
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

} // namespace Kivo
