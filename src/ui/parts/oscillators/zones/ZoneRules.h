/// The rules of the key and velocity ranges of an oscillator, apart from any display: which
/// choices each limit offers, where the handles lie, and what a drag of one stores. Plain
/// functions, for any thread.
#pragma once

#include "model/preset/Oscillator.h"

#include <optional>

namespace OscZones {

inline constexpr int lowestVelocity = 1;
inline constexpr int highestValue = 127; ///< of keys, velocities and fades
inline constexpr int keySnap = 12, velocitySnap = 16;

/// The four values of a range as plain numbers, which a drag may take past their limits.
struct Values {
    int fadeIn = 0, low = 0, high = 0, fadeOut = 0;

    static Values of(const Kivo::FadedRange& range) {
        return {range.fadeIn, range.low, range.high, range.fadeOut};
    }
    bool operator==(const Values&) const = default;
};

/// The dragged handle; the order is that of the hit test.
enum class Handle : int { none, low, high, fadeStart, fadeEnd };

/// What the range section offers for each limit.
struct LimitChoices {
    int highestKeyLow, lowestKeyHigh;
    bool velocityLowShown;
    int velocityLowMax;
    bool velocityHighShown;
    int velocityHighMin;
};
LimitChoices limitChoices(const Kivo::FadedRange& keys, const Kivo::FadedRange& velocities);

/// To the nearest multiple of `step`, halves away from zero.
int snapToMultiple(int value, int step);

/// The key that a handle sits on, or none while the handle is not there to take.
std::optional<int> keyOfHandle(const Values& keys, Handle handle);

/// A drag on the keyboard from the press, by `delta` keys.
Values dragKeys(const Values& pressed, Handle handle, int delta, bool fine);
/// What a key drag stores: nothing while the lowest key would lie above the highest.
std::optional<Kivo::FadedRange> committedKeys(const Values& values);

/// The handle of the velocity bar at a velocity 1..127.
Handle velocityHandleAt(const Values& velocities, int velocity);
/// A drag on the velocity bar from the press, by `delta` velocities; always stored.
Kivo::FadedRange dragVelocities(const Values& pressed, Handle handle, int delta, bool fine);

/// A stored note made safe as an index of the 128 keys.
constexpr int clampNote(int note) {
    return note < 0 ? 0 : (note > highestValue ? highestValue : note);
}

} // namespace OscZones
