/// What every picture of an effect shares: how it reads its effect's parameters and its chain
/// level pair. For the message thread; the audio thread writes what these read, without a lock.
#pragma once

#include "dsp/core/IEffect.h"

#include <algorithm>
#include <cmath>

namespace Kivo::visuals {

/// A value within low..high; one that is not a number reads as 0 (held within the range), so
/// that no picture loops for ever or draws outside itself on a bad stored value.
inline float withinRange(float value, float low = 0.0f, float high = 1.0f) {
    if (!std::isfinite(value))
        value = 0.0f;
    return std::clamp(value, low, high);
}

/// An effect's parameter by its name, held within low..high.
template <typename Name>
float readParameter(const IEffect& effect, Name name, float low = 0.0f, float high = 1.0f) {
    return withinRange(effect.getParameter(name), low, high);
}

/// How much a shown level falls on each paint.
constexpr float levelDecay = 0.02f;

} // namespace Kivo::visuals
