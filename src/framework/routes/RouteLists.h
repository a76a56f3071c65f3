/// The modulation and function routes of a layer or an effect group, as the control tick runs
/// them. They are refilled under the engine lock, or built aside and copied in between blocks.
#pragma once

#include "dsp/core/IDSPModule.h"
#include "dsp/core/Relaxed.h"
#include "modulation/ModulationTable.h"

#include <array>
#include <span>

namespace Kivo {

/// One output of a modulation source.
struct RouteSource {
    const IDSPModule* module = nullptr;
    bool bipolar = false;

    float read(int voice) const {
        return bipolar ? module->getBipolarOutput(voice) : module->getOutput(voice);
    }
};

/// Sources, shaped and scaled into destinations.
class MoraModMatrix {
public:
    static constexpr size_t capacity = 14;

    struct Route {
        RouteSource source;
        int curve = 0;            ///< as `applyModulationCurve` numbers them
        int destination = 0;      ///< index in the modulation table
        float depth = 0.0f;       ///< -1..1
        Relaxed<float> lastValue; ///< the latest contribution, for displays
    };

    void clear() { count = 0; }
    /// A full list ignores the route.
    void addRoute(RouteSource source, int curve, int destination, float depth);

    void process(int voice, ModulationTable& table);

    std::span<const Route> routes() const { return std::span(list).first(count); }

private:
    std::array<Route, capacity> list;
    Relaxed<size_t> count;
};

/// Pairs of sources, combined into the function modules, which are sources in their turn.
class MoraFuncMatrix {
public:
    static constexpr size_t capacity = 5;

    void clear() { count = 0; }
    /// Ignores a function that would feed itself. `operation` is the number that presets store.
    void addFunction(RouteSource a, RouteSource b, int operation, IDSPModule& function);

    /// In the order of adding: a function sees this tick's value of an earlier one and the last
    /// tick's value of a later one.
    void process(int voice) const;

    size_t size() const { return count; }

private:
    struct Route {
        RouteSource a, b;
        float (*combine)(float, float) = nullptr;
        IDSPModule* function = nullptr;
    };

    std::array<Route, capacity> list;
    size_t count = 0;
};

} // namespace Kivo
