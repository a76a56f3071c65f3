/// The clock that the editor's moving pictures run by: spinners, pulses, fades, puffs, falling
/// meters and the front panel's rest. It is the process's steady clock, unless a program that must
/// draw the same picture every time (the editor's screenshots) holds it: then it reads the moment
/// held, which moves only when that program moves it, so every moving picture shows the phase that
/// the program's own steps give it. Message thread.
#pragma once

#include <cstdint>

namespace Kivo::DisplayClock {

/// Seconds since some moment before the first reading.
double seconds();
double milliseconds();

/// Holds the clock at this many seconds; pictures drawn from now on move only by `advance`.
void hold(double seconds);
/// Moves a held clock on; does nothing to one that runs.
void advance(double seconds);
/// Lets the clock run again, from the steady clock's reading.
void release();

/// A seed for what a picture draws by chance, as the tilt of a sticker: a new one each time while
/// the clock runs, the same one while it is held.
std::int64_t randomSeed();

} // namespace Kivo::DisplayClock
