/*
 * Converts the fixed modulation depths of the layer LFOs into matrix rows, and the separate
 * limiter into the main group's last insert. A later step moves pan rows back into the LFOs and
 * clears rows whose insert has no parameter to move. Both steps pair a layer with the effect group
 * of the same index and share one rule for which insert types can be modulated.
 */
#include "presets/upgrade/Conversions.h"
#include "presets/upgrade/FieldEdits.h"

#include <utility>

namespace Kivo {
namespace {

/// A route that every layer LFO once had built in.
struct FixedRoute {
    int8_t LFO_PRESET::* depth;
    const char* destination;
    bool bipolar = false;
};

constexpr FixedRoute voiceRoutes[] = {
    {&LFO_PRESET::legacyToCutoff, "fltCut"},
    {&LFO_PRESET::legacyToResonance, "fltRes"},
    {&LFO_PRESET::legacyToPitch, "oscPitch", true},
    {&LFO_PRESET::legacyToPulseWidth, "oscPwm"},
};
constexpr int8_t LFO_PRESET::* insertDepths[] = {&LFO_PRESET::legacyToInsert1,
                                                 &LFO_PRESET::legacyToInsert2};

/// Which of an insert's parameters a layer LFO could move, counted from 1; 0 for none.
int modulatedParameter(const INSERT_FX_PRESET& insert) {
    // A 0 means that turnDepthsIntoRows writes no row for the insert, and that
    // upgradeLfoPanAndInsertTargets clears a row that aims at it.
    switch (insert.properties.type) {
    case InsertType::degrader:
    case InsertType::distortion:
        return 1;
    case InsertType::talkbox:
        return 3;
    default:
        return 0;
    }
}

void moveLimiterToLastInsert(OS_PRESET& image) {
    auto& insert = image.mainGroup().chain.inserts.back();
    const auto& [enabled, settings] = image.legacyLimiter;

    // With the limiter off, the insert is switched off too but keeps its type and settings.
    insert.properties.enabled = enabled != 0;
    if (!enabled)
        return;

    insert.properties.type = InsertType::limiter;
    insert.limiter.gain = static_cast<int8_t>(settings[0]);
    insert.limiter.threshold = static_cast<int8_t>(settings[1]);
    insert.limiter.attack = static_cast<int8_t>(settings[2]);
    insert.limiter.release = static_cast<int8_t>(settings[3]);
}

void turnDepthsIntoRows(LAY_PRESET& layer, const FX_CHAIN_PRESET& effects) {
    // Rows are written from the front of the layer's matrix, over whatever is there. A depth of
    // zero uses no row, so the written ones stay without gaps.
    auto row = layer.modSlots.begin();
    const auto convert = [&](size_t lfo, const FixedRoute& route) {
        auto& depth = layer.lfos[lfo].*route.depth;
        if (depth == 0)
            return;
        row->source.assign(fmt::format("{}LFO{}", route.bipolar ? "bi" : "", lfo + 1));
        row->destination.assign(route.destination);
        // Moving the depth out leaves zero behind, so the old field no longer holds the route as
        // well.
        row->amount = std::exchange(depth, int8_t{0});
        row->enabled = 1;
        ++row;
    };
    // Four voice routes and two insert routes per LFO must fit, since the row iterator is not
    // checked while it advances.
    static_assert((std::size(voiceRoutes) + std::size(insertDepths)) * LAY_PRESET::numLfos <=
                  LAY_PRESET::numModSlots);

    for (size_t lfo = 0; lfo < layer.lfos.size(); ++lfo)
        for (const auto& route : voiceRoutes)
            convert(lfo, route);

    for (size_t slot = 0; slot < std::size(insertDepths); ++slot) {
        if (const int parameter = modulatedParameter(effects.inserts[slot])) {
            // A talkbox in the second slot gives "i2Par3". The route keeps just a pointer to this
            // text, which therefore has to live until the inner loop ends.
            const auto destination = fmt::format("i{}Par{}", slot + 1, parameter);
            for (size_t lfo = 0; lfo < layer.lfos.size(); ++lfo)
                convert(lfo, {insertDepths[slot], destination.c_str()});
        }
    }
}

} // namespace

void upgradeLfoDepthsToModMatrix(OS_PRESET& image) {
    // Has to precede the rebuild, which takes a main unit into the chain by its on switch.
    moveLimiterToLastInsert(image);
    rebuildFxChainFromFlags(image);

    for (auto& row : image.modSlots)
        if (const auto id = row.destination.view();
            startsWithIgnoringCase(id, "osc") && endsWithIgnoringCase(id, "pos"))
            row = {};

    for (size_t layer = 0; layer < image.layers.size(); ++layer)
        turnDepthsIntoRows(image.layers[layer], image.fxGroups[layer].chain);
}

void upgradeLfoPanAndInsertTargets(OS_PRESET& image) {
    for (size_t index = 0; index < image.layers.size(); ++index) {
        auto& layer = image.layers[index];
        const auto& inserts = image.fxGroups[index].chain.inserts;

        for (auto& row : layer.modSlots) {
            for (size_t lfo = 0; lfo < layer.lfos.size(); ++lfo) {
                if (row.destination == "ampPan" && row.source == fmt::format("biLFO{}", lfo + 1)) {
                    // If several rows pan with the same LFO, the last one sets the depth.
                    layer.lfos[lfo].toPan = row.amount;
                    row = {};
                }
            }
            if (const auto slot = legacyInsertTargetOf(row);
                slot && !modulatedParameter(inserts[*slot]))
                row = {};
        }
    }
}

// The result counts from zero and indexes the inserts directly: "i1Par1" gives 0 and "i2Par3"
// gives 1. The prefix must match in letter case.
std::optional<size_t> legacyInsertTargetOf(const MODMATRIX2_SLOT& row) {
    if (row.destination.view().starts_with("i1"))
        return 0;
    if (row.destination.view().starts_with("i2"))
        return 1;
    return std::nullopt;
}

} // namespace Kivo
