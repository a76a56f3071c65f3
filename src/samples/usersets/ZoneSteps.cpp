/*
 * Steps through the zones of the current variation and transposes their roots, passing over zones
 * whose power is 0. stepZone only works out an index and leaves the settings alone, while
 * shiftRoots edits them in place.
 */
#include "samples/usersets/ZoneSteps.h"

#include "samples/import/ZoneImport.h"

#include <algorithm>

namespace OSHelpers::Samples {
namespace {

constexpr int highestKey = 127;

const SAMPLE_SETTINGS::Variation& currentVariation(const SAMPLE_SETTINGS& settings) {
    // Clamped, so that a number past the end still picks an existing variation.
    return settings.variations[std::min<size_t>(settings.prop.currentVariation,
                                                SAMPLE_SETTINGS::maxVariations - 1)];
}

} // namespace

int stepZone(const SAMPLE_SETTINGS& settings, int step) {
    const auto zones = currentVariation(settings).usedZones();
    std::vector<int> order;
    for (int zone = 0; zone < int(zones.size()); ++zone)
        if (zones[size_t(zone)].power != 0)
            order.push_back(zone);
    if (order.empty())
        return 0;
    // The sort is not stable, so the index in the pair decides between equal starts.
    std::ranges::sort(order, {},
                      [&](int zone) { return std::pair(zones[size_t(zone)].start, zone); });
    const auto found = std::ranges::find(order, int(settings.prop.currentZone));
    const int at = found == order.end() ? 0 : int(found - order.begin());
    const int count = int(order.size());
    // The second remainder brings negative positions back into range: from 0 of 3, a step of -1
    // gives -1, then 2.
    return order[size_t(((at + step) % count + count) % count)];
}

bool shiftRoots(SAMPLE_SETTINGS& settings, int semitones) {
    const int variation =
        std::min<int>(settings.prop.currentVariation, SAMPLE_SETTINGS::maxVariations - 1);
    auto& record = settings.variations[size_t(variation)];
    const auto zones = record.usedZones();
    if (zones.empty()) {
        sortAndSplitKeys(settings, variation);
        return false;
    }
    // Checks all roots before changing one, so the zones move together or not at all: 120 + 12 =
    // 132 blocks the whole shift.
    const bool blocked = std::ranges::any_of(zones, [&](const SAMPLE_PRESET& zone) {
        const int root = zone.rootKey + semitones;
        return zone.power != 0 && (root < 0 || root > highestKey);
    });
    if (blocked)
        return false;
    for (auto& zone : std::span(record.zones).first(zones.size()))
        if (zone.power != 0)
            zone.rootKey += semitones;
    sortAndSplitKeys(settings, variation);
    return true;
}

} // namespace OSHelpers::Samples
