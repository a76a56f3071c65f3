/// What every picture of an effect shares: how it reads its effect's parameters and its chain
/// level pair. For the message thread; the audio thread writes what these read, without a lock.
#pragma once

#include "dsp/core/IEffect.h"
#include "ui/widgets/visuals/PictureFall.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
struct LevelPair;
}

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

/// The same for an effect that may be missing, which reads as 0.
template <typename Name>
float readParameter(const IEffect* effect, Name name, float low = 0.0f, float high = 1.0f) {
    return effect != nullptr ? readParameter(*effect, name, low, high)
                             : withinRange(0.0f, low, high);
}

/// The fractional part, for phases that only ever grow.
inline float wrapPhase(float phase) {
    return std::isfinite(phase) ? phase - std::trunc(phase) : 0.0f;
}

/// `OSHelpers::getVisualizerScale` of a pair that may be missing (silence).
float levelScale(const LevelPair* levels);
/// `OSHelpers::getVisualizerGain` of the louder side of a pair that may be missing.
float levelGain(const LevelPair* levels);
/// One paint's fall of a pair that may be missing.
void decayLevels(LevelPair* levels);

} // namespace Kivo::visuals
