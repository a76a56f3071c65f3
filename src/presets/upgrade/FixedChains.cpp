/*
 * Builds the effect chains that had no stored order, from two fixed lists of units. All counts are
 * cleared first because append continues from the count, so a repeated call gives the same chains
 * instead of longer ones.
 */
#include "model/effects/EffectUnits.h"
#include "presets/upgrade/Conversions.h"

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

} // namespace

void rebuildFxChainFromFlags(OS_PRESET& image) {
    for (auto& group : image.fxGroups)
        group.chain.properties.count = 0;

    // These groups receive the full list, even units that are off; the main chain below takes a
    // unit only when it is on.
    for (auto& group : std::span(image.fxGroups).first<mainFxGroup>())
        for (const auto unit : fixedGroupChain)
            append(group.chain.properties, unit);

    auto& main = image.mainGroup().chain;
    for (const auto unit : fixedMainChain)
        if (OSHelpers::FX::isEnabled(main, unit))
            append(main.properties, unit);
}

} // namespace Kivo
