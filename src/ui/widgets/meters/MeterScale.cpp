/*
 * Converts linear gains to decibels and to shares of a bar, and passes on the display clock's
 * seconds.
 */
#include "ui/widgets/meters/MeterScale.h"

#include "ui/graphics/DisplayClock.h"

#include <algorithm>
#include <cmath>

namespace Kivo::MeterScale {

float decibelsOf(float gain) {
    // Zero, negative and NaN gains fail the test and read as the floor.
    return gain > 0.0f ? std::max(floorDecibels, 20.0f * std::log10(gain)) : floorDecibels;
}

float proportionOf(float gain) {
    const float decibels = decibelsOf(gain);
    if (decibels < -rangeDecibels)
        return 0.0f;
    if (decibels > 0.0f)
        return 1.0f;
    // For example, -15 dB gives 1 - 15 / 60 = 0.75.
    return 1.0f + decibels / rangeDecibels;
}

double now() {
    return DisplayClock::seconds();
}

} // namespace Kivo::MeterScale
