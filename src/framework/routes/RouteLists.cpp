/*
 * Holds the fixed-size route lists and runs them for one voice at a time. Modulation routes read a
 * source, shape it, scale it and write to the table; function routes combine two sources and hand
 * the result to a module. Adding resolves the operation number to a function pointer, so
 * processing needs no range check.
 */
#include "framework/routes/RouteLists.h"

#include "dsp/core/Maths.h"
#include "framework/routes/ModulationCurve.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

// Turns a continuous source into a yes or no for the three logic operations at the end of the
// table; exactly 0.5 counts as yes.
constexpr bool isHigh(float value) {
    return value >= 0.5f;
}

using Operation = float (*)(float, float);

/// In the order of the numbers that presets store.
constexpr Operation operations[] = {
    [](float a, float b) { return a + b; },
    [](float a, float b) { return a - b; },
    [](float a, float b) { return (a + b) * 0.5f; },
    [](float a, float b) { return a * 0.5f + b; },
    [](float a, float b) { return a * 0.25f + b * 0.5f; },
    [](float a, float b) { return (a + 2.0f * b) * (1.0f / 3.0f); },
    [](float a, float b) { return a * b; },
    [](float a, float b) { return -(a * b); },
    [](float a, float b) { return (a + b) * (a + b); },
    [](float a, float b) { return std::abs(a + b); },
    [](float a, float b) { return std::abs(a - b); },
    [](float a, float b) { return std::min(a, b); },
    [](float a, float b) { return std::max(a, b); },
    [](float a, float b) { return a != 0.0f ? std::trunc(a * b) / a : 0.0f; }, // b in steps of 1/a
    [](float a, float b) { return polySin(a + b); },
    [](float a, float b) { return isHigh(a) && isHigh(b) ? 1.0f : 0.0f; },
    [](float a, float b) { return isHigh(a) || isHigh(b) ? 1.0f : 0.0f; },
    [](float a, float b) { return isHigh(a) != isHigh(b) ? 1.0f : 0.0f; },
};

// Keeps `combine` callable for a number outside the table; such a function gives 0.
constexpr Operation unknownOperation = [](float, float) { return 0.0f; };

} // namespace

void MoraModMatrix::addRoute(RouteSource source, int curve, int destination, float depth) {
    if (const size_t used = count; used < capacity) {
        // The entry is filled before the count grows to include it. Its display value starts at 0.
        list[used] = {source, curve, destination, depth, 0.0f};
        count = used + 1;
    }
}

void MoraModMatrix::process(int voice, ModulationTable& table) {
    for (auto& route : std::span(list).first(count)) {
        // The curve comes before the depth: a source of 0.5 on the soft curve gives 0.25, and a
        // depth of 0.5 makes that 0.125. Depth therefore scales the result without changing the
        // curve's shape.
        const float value =
            applyModulationCurve(route.curve, route.source.read(voice)) * route.depth;
        // Shared by all voices, so it shows the voice processed last.
        route.lastValue = value;
        table.write(route.destination, voice, value);
    }
}

void MoraFuncMatrix::addFunction(RouteSource a, RouteSource b, int operation,
                                 IDSPModule& function) {
    // Compares modules only, so the bipolar output of the function's own module is refused as
    // well.
    if (a.module == &function || b.module == &function || count == capacity)
        return;
    const bool known = operation >= 0 && operation < std::ssize(operations);
    list[count++] = {a, b, known ? operations[operation] : unknownOperation, &function};
}

void MoraFuncMatrix::process(int voice) const {
    for (const auto& route : std::span(list).first(count))
        route.function->setVoiceParameter(0, voice,
                                          route.combine(route.a.read(voice), route.b.read(voice)));
}

} // namespace Kivo
