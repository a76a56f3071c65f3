/// An effect that remembers its parameters and hears only of real changes. Threads as `IEffect`.
#pragma once

#include "dsp/core/IEffect.h"
#include "dsp/core/MixLaws.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

namespace Kivo::fx {

/// The values last set, indexed by an enum that ends in `count`. Editors read them without a lock.
template <typename Param>
class ParameterValues {
public:
    /// What a parameter reads before it is first set, so that the first value counts as a change.
    static constexpr float unset = -1.0f;

    ParameterValues() { values.fill(unset); }

    Relaxed<float>& operator[](Param name) { return values[size_t(name)]; }
    float operator[](Param name) const { return values[size_t(name)]; }

    /// 0 for a parameter that does not exist.
    float get(ParamIndex index) const {
        return index.isBelow(Param::count) ? (*this)[index.as<Param>()] : 0.0f;
    }

    /// Stores the value and says whether the parameter exists and was something else before.
    bool change(ParamIndex index, float value) {
        if (!index.isBelow(Param::count) || get(index) == value)
            return false;
        (*this)[index.as<Param>()] = value;
        return true;
    }

private:
    std::array<Relaxed<float>, size_t(Param::count)> values;
};

/// `enum class ChorusParam { dry, wet, mix, ..., count }; class Chorus : public
/// Effect<ChorusParam>` makes `Chorus::Param::mix` the name that callers use.
template <typename ParamEnum>
class Effect : public IEffect {
public:
    using Param = ParamEnum;

    void setParameter(ParamIndex index, float value) override {
        if (!params.change(index, value))
            return;
        parameterChanged(index.as<Param>(), value);
        changed = true;
    }

    float getParameter(ParamIndex index) const override { return params.get(index); }

protected:
    /// The value is already stored. An effect that reads `param` once per block needs no override.
    virtual void parameterChanged(Param, float /*value*/) {}

    float param(Param name) const { return params[name]; }

    /// The starting values, applied in order. Call it from the most derived constructor.
    void setParameters(std::initializer_list<std::pair<Param, float>> values) {
        for (const auto& [name, value] : values)
            setParameter(name, value);
    }

    /// Sends every stored value again as a change, for an effect that has just built its state.
    /// `derived` is left out, as its value lives on in the parameters that it sets.
    void reapplyParameters(std::optional<Param> derived = {}) {
        for (int i = 0; i < int(Param::count); ++i) {
            const auto name = Param(i);
            if (name == derived)
                continue;
            const float value = params[name];
            params[name] = ParameterValues<Param>::unset;
            setParameter(name, value);
        }
    }

    /// The mix control of effects with `dry` and `wet` parameters: it sets both, at equal power.
    void setDryAndWet(float mix) {
        const auto gains = equalPowerMix(mix);
        setParameter(Param::dry, gains.dry);
        setParameter(Param::wet, gains.wet);
    }

    ParameterValues<Param> params;
};

} // namespace Kivo::fx
