#include "model/tables/FmDiagrams.h"

#include "model/preset/FMPreset.h"

namespace OSHelpers::OSC {
namespace {

using Diagram = std::array<FmDiagramEntry, Kivo::FMPreset::numOperators>;

constexpr Diagram diagrams[]{
    {{{1.5f, 0.0f, {'C'}}, {1.5f, 1.0f, {'B'}}, {1.5f, 2.0f, {'A'}}, {1.5f, 3.0f, {}}}},
    {{{2.0f, 0.5f, {'B'}}, {1.0f, 0.5f, {'B'}}, {1.5f, 1.5f, {'A'}}, {1.5f, 2.5f, {}}}},
    {{{2.0f, 1.5f, {'A'}}, {1.0f, 0.5f, {'B'}}, {1.0f, 1.5f, {'A'}}, {1.5f, 2.5f, {}}}},
    {{{1.5f, 0.5f, {'B', 'C'}}, {2.0f, 1.5f, {'A'}}, {1.0f, 1.5f, {'A'}}, {1.5f, 2.5f, {}}}},
    {{{1.5f, 0.5f, {'C'}}, {1.5f, 1.5f, {'A', 'B'}}, {1.0f, 2.5f, {}}, {2.0f, 2.5f, {}}}},
    {{{2.0f, 0.5f, {'C'}}, {2.0f, 1.5f, {'B'}}, {2.0f, 2.5f, {}}, {1.0f, 2.5f, {}}}},
    {{{2.5f, 1.0f, {'A'}}, {1.5f, 1.0f, {'A'}}, {0.5f, 1.0f, {'A'}}, {1.5f, 2.0f, {}}}},
    {{{2.0f, 1.0f, {'C'}}, {2.0f, 2.0f, {}}, {1.0f, 1.0f, {'A'}}, {1.0f, 2.0f, {}}}},
    {{{1.5f, 1.0f, {'C', 'B', 'A'}}, {2.5f, 2.0f, {}}, {1.5f, 2.0f, {}}, {0.5f, 2.0f, {}}}},
    {{{2.5f, 1.0f, {'C'}}, {2.5f, 2.0f, {}}, {1.5f, 2.0f, {}}, {0.5f, 2.0f, {}}}},
    {{{3.0f, 1.5f, {}}, {2.0f, 1.5f, {}}, {1.0f, 1.5f, {}}, {0.0f, 1.5f, {}}}},
};
static_assert(std::size(diagrams) == Kivo::FMPreset::numAlgorithms);

} // namespace

std::vector<FmDiagramEntry> getFmAlgorithmDiagram(int algorithm) {
    if (algorithm < 0 || algorithm >= Kivo::FMPreset::numAlgorithms)
        return {};
    const auto& diagram = diagrams[algorithm];
    return {diagram.begin(), diagram.end()};
}

} // namespace OSHelpers::OSC
