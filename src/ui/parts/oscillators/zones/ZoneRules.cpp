/*
 * Works out limit choices, handle positions and drag results from the arguments alone. A drag
 * takes the values at the press and the whole distance since. Key drags may leave the limits, and
 * committedKeys then rejects a crossed range or clamps the rest, whereas dragVelocities does its
 * own bounding and returns a range ready to store.
 */
#include "ui/parts/oscillators/zones/ZoneRules.h"

#include <algorithm>
#include <cmath>

namespace OscZones {
namespace {

int8_t storedValue(int value) {
    // Clamped before the narrowing, so that 130 becomes 127 instead of wrapping to a negative
    // byte.
    return static_cast<int8_t>(std::clamp(value, 0, highestValue));
}

/// The nearest multiple, less one, so that a zone ends just below it: 11, 23, 35 ...
int snapToEnd(int value, int step) {
    // 40 snaps to 36 and gives 35; 130 gives 131, which the callers' later clamping brings to 127.
    return snapToMultiple(value, step) - 1;
}

} // namespace

LimitChoices limitChoices(const Kivo::FadedRange& keys, const Kivo::FadedRange& velocities) {
    // The velocity bounds stop at 2 and 126, so that neither closes on the end of the scale: with
    // high at 1 the low limit is not shown, yet its maximum is still 2.
    return {
        .highestKeyLow = keys.high,
        .lowestKeyHigh = keys.low,
        .velocityLowShown = velocities.high >= 2,
        .velocityLowMax = std::max<int>(velocities.high, 2),
        .velocityHighShown = velocities.low != highestValue,
        .velocityHighMin = std::clamp<int>(velocities.low, lowestVelocity, highestValue - 1),
    };
}

int snapToMultiple(int value, int step) {
    // Divided as doubles, since whole numbers would truncate before the rounding: 42 by 12 is 3.5
    // and gives 48.
    return int(std::lround(double(value) / step)) * step;
}

std::optional<int> keyOfHandle(const Values& keys, Handle handle) {
    switch (handle) {
    case Handle::low:
        return keys.low;
    case Handle::high:
        return keys.high;
    case Handle::fadeStart:
        if (keys.fadeIn <= keys.low)
            return keys.low - keys.fadeIn;
        return std::nullopt;
    case Handle::fadeEnd:
        if (keys.high + keys.fadeOut <= highestValue)
            return keys.high + keys.fadeOut;
        return std::nullopt;
    case Handle::none:
        break;
    }
    return std::nullopt;
}

Values dragKeys(const Values& pressed, Handle handle, int delta, bool fine) {
    Values values = pressed;
    switch (handle) {
    case Handle::fadeStart:
        // Moving left is a negative delta and lengthens the fade: 5 keys to the left add 5.
        values.fadeIn = pressed.fadeIn - delta;
        break;
    case Handle::low:
        values.low = pressed.low + delta;
        if (!fine)
            values.low = snapToMultiple(values.low, keySnap);
        break;
    case Handle::high:
        values.high = pressed.high + delta;
        if (!fine)
            values.high = snapToEnd(values.high, keySnap);
        break;
    case Handle::fadeEnd:
        values.fadeOut = pressed.fadeOut + delta;
        break;
    case Handle::none:
        break;
    }
    return values;
}

std::optional<Kivo::FadedRange> committedKeys(const Values& values) {
    if (values.low > values.high)
        return std::nullopt;
    return Kivo::FadedRange{.fadeIn = storedValue(values.fadeIn),
                            .low = storedValue(values.low),
                            .high = storedValue(values.high),
                            .fadeOut = storedValue(values.fadeOut)};
}

Handle velocityHandleAt(const Values& velocities, int velocity) {
    // The first match wins, so without a fade-in, where low and the fade's start share a velocity,
    // low is taken.
    const std::pair<Handle, int> handles[] = {
        {Handle::low, velocities.low},
        {Handle::high, velocities.high},
        {Handle::fadeStart, velocities.low - velocities.fadeIn},
        {Handle::fadeEnd, velocities.high + velocities.fadeOut},
    };
    for (const auto& [handle, at] : handles)
        if (at == velocity)
            return handle;
    return Handle::none;
}

Kivo::FadedRange dragVelocities(const Values& pressed, Handle handle, int delta, bool fine) {
    Values values = pressed;
    switch (handle) {
    case Handle::fadeStart:
        values.fadeIn = std::clamp(pressed.fadeIn - delta, 0, highestValue);
        break;
    case Handle::low:
        values.low = pressed.low + delta;
        if (!fine)
            values.low = snapToMultiple(values.low, velocitySnap);
        // Bounded after the snapping, which may overshoot: with high at 100, a low of 110 snaps to
        // 112 and is held at 100. At the bottom, 5 snaps to 0 and is raised to 1.
        values.low = std::min(values.low, pressed.high);
        if (values.low <= 0)
            values.low = lowestVelocity;
        break;
    case Handle::high:
        values.high = pressed.high + delta;
        if (!fine)
            values.high = snapToEnd(values.high, velocitySnap);
        // The lower bound is applied last, so the high end stops at the low one however far down
        // the drag goes.
        values.high = std::max(std::min(values.high, highestValue), pressed.low);
        break;
    case Handle::fadeEnd:
        values.fadeOut = std::clamp(pressed.fadeOut + delta, 0, highestValue);
        break;
    case Handle::none:
        break;
    }
    return {.fadeIn = storedValue(values.fadeIn),
            .low = storedValue(values.low),
            .high = storedValue(values.high),
            .fadeOut = storedValue(values.fadeOut)};
}

} // namespace OscZones
