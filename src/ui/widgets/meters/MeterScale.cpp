#include "ui/widgets/meters/MeterScale.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace Kivo::MeterScale {

float decibelsOf(float gain) {
    return gain > 0.0f ? std::max(floorDecibels, 20.0f * std::log10(gain)) : floorDecibels;
}

float proportionOf(float gain) {
    const float decibels = decibelsOf(gain);
    if (decibels < -rangeDecibels)
        return 0.0f;
    if (decibels > 0.0f)
        return 1.0f;
    return 1.0f + decibels / rangeDecibels;
}

double now() {
    constexpr double secondsPerMillisecond = 0.001;
    return juce::Time::getMillisecondCounterHiRes() * secondsPerMillisecond;
}

} // namespace Kivo::MeterScale
