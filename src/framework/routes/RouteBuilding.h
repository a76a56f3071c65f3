/// Turns the rows of names that a preset stores into the route lists that the control tick runs.
/// Not for the audio thread; the caller owns the rows, the list and the flags during a call.
///
/// A rebuild replaces the whole list. A row that asks for a route with a name that does not exist
/// is emptied in the preset; rows that are off or incomplete are left as they are.
#pragma once

#include "framework/routes/RouteLists.h"
#include "model/preset/Layer.h"
#include "modulation/Sources.h"

#include <array>
#include <span>

namespace Kivo {

/// A layer's modules, in the order of `LayerSource`. The last five hold the functions' results.
using LayerSourceModules = std::span<IDSPModule* const, numLayerSources>;

/// Which of a layer's modulators have to run. A rebuild sets flags and never clears one.
struct UsedLayerSources {
    std::array<bool, LAY_PRESET::numLfos> lfoUsed{};
    std::array<bool, LAY_PRESET::numEnvelopes> envUsed{};
    std::array<bool, LAY_PRESET::numStepModulators> stepUsed{};

    void mark(LayerSource source);
};

void rebuildLayerModMatrix(int layer, std::span<MODMATRIX2_SLOT> rows, LayerSourceModules sources,
                           MoraModMatrix& routes, UsedLayerSources& used);

/// Row i writes the module of the source "func" i + 1.
void rebuildLayerFuncMatrix(std::span<FUNCMATRIX_SLOT, LAY_PRESET::numFunctions> rows,
                            LayerSourceModules sources, MoraFuncMatrix& functions,
                            UsedLayerSources& used);

} // namespace Kivo
