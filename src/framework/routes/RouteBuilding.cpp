/*
 * Resolves the source and destination names in preset rows and fills the route lists with module
 * pointers and indexes, so that the tick needs no text lookups. Both rebuilds clear their list
 * first, skip inactive rows, and mark the sources of the rows they accept. They only add to the
 * flags, so one set can gather the needs of both matrices.
 */
#include "framework/routes/RouteBuilding.h"

#include "modulation/DestIds.h"

namespace Kivo {

// Finds the source's place within its run of LFOs, envelopes or step modulators, so env3 sets
// entry 2. Other sources set no flag. The runs must stay contiguous in `LayerSource`.
void UsedLayerSources::mark(LayerSource source) {
    using enum LayerSource;
    if (const auto lfo = placeInRun(source, lfo1, lfo2))
        lfoUsed[static_cast<size_t>(*lfo)] = true;
    else if (const auto envelope = placeInRun(source, env1, env4))
        envUsed[static_cast<size_t>(*envelope)] = true;
    else if (const auto step = placeInRun(source, step1, step2))
        stepUsed[static_cast<size_t>(*step)] = true;
}

void rebuildLayerModMatrix(int layer, std::span<MODMATRIX2_SLOT> rows, LayerSourceModules sources,
                           MoraModMatrix& routes, UsedLayerSources& used) {
    routes.clear();
    for (auto& row : rows) {
        if (!row.isActive())
            continue;

        const int source = findLayerModSource(row.source.view());
        const int destination = OSHelpers::Layer::findModDest(row.destination.view(), layer);
        // A negative number means that the name was not found. Checking here also protects the
        // index into `sources` below.
        if (source < 0 || destination < 0) {
            row = {};
            continue;
        }

        routes.addRoute({sources[static_cast<size_t>(source)], row.bipolar != 0},
                        static_cast<int>(row.curve), destination, normalised(row.amount));
        used.mark(static_cast<LayerSource>(source));
    }
}

void rebuildLayerFuncMatrix(std::span<FUNCMATRIX_SLOT, LAY_PRESET::numFunctions> rows,
                            LayerSourceModules sources, MoraFuncMatrix& functions,
                            UsedLayerSources& used) {
    // Starts at the first function module, so results[i] belongs to row i. Skipped rows do not
    // shift the later ones to another module.
    const auto results = sources.subspan<static_cast<size_t>(LayerSource::func1)>();

    functions.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& row = rows[i];
        if (!row.isActive())
            continue;

        const int a = findLayerModSource(row.sourceA.view());
        const int b = findLayerModSource(row.sourceB.view());
        if (a < 0 || b < 0) {
            row = {};
            continue;
        }

        // A source may itself be a function module; rows are added in ascending order, which
        // decides whose result is fresh within a tick.
        functions.addFunction({sources[static_cast<size_t>(a)], row.bipolarA != 0},
                              {sources[static_cast<size_t>(b)], row.bipolarB != 0}, row.operation,
                              *results[i]);
        used.mark(static_cast<LayerSource>(a));
        used.mark(static_cast<LayerSource>(b));
    }
}

} // namespace Kivo
