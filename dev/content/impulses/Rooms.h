/// The impulse responses that ship with the library, worked out from seeded noise so that every
/// build writes the same bytes.
#pragma once

#include "samples/bank/ImpulseFile.h"

#include <string_view>
#include <vector>

namespace Kivo::content {

/// What a room sounds like, in the terms of its synthesis.
struct Room {
    std::string_view name;   ///< also the file's name below the impulse folder
    double seconds;          ///< the length of the response
    double lowDecay;         ///< seconds for the lows to fall by 60 dB
    double highDecay;        ///< the same for the highs, which die sooner in any real room
    double crossoverHz;      ///< between the two decays
    int reflections;         ///< discrete early echoes
    double reflectionSpread; ///< seconds over which they arrive
    double buildUp;          ///< seconds for the diffuse tail to reach its full density
    double springPeriod = 0; ///< seconds between the chirps of a spring, 0 for any other room
};

/// About a dozen rooms, plates, halls and a spring, from 0.3 to 6 seconds. The first is the one
/// that every impulse record names until the user picks another.
const std::vector<Room>& rooms();

/// 44,100 Hz stereo, its two sides decorrelated, its peak near full scale.
ImpulseSamples synthesise(const Room& room, unsigned seed);

} // namespace Kivo::content
