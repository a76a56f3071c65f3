/// Turns the samples of an impulse file into the response that is convolved. Not for the audio
/// thread.
#pragma once

#include "model/effects/UnitPresets.h"
#include "samples/bank/ImpulseFile.h"

#include <vector>

namespace Kivo {

/// Two channels of equal length, at the rate of the effect.
struct ImpulseResponse {
    std::vector<float> left, right;
};

/// Resamples by the record's pitch and applies its envelope. A mono file serves both channels.
ImpulseResponse shapeImpulse(const ImpulseSamples& samples, const IMPULSE_PRESET& record,
                             float sampleRate);

} // namespace Kivo
