/*
 * Works out how long a loop's crossfade can be and mixes it into 16-bit samples in place. The
 * first function cuts the wish down to the audio there is, which gives the second a length that it
 * can read and write without leaving the buffer.
 */
#include "samples/sets/Crossfade.h"

#include "dsp/core/Maths.h"

#include <cmath>

namespace Kivo {

LoopCrossfade crossfadeOf(const SAMPLE_PRESET& zone) {
    if (!zone.loopOn || !zone.crossfadeOn)
        return {};
    // Widened to 64 bits, since the difference of two stored positions may not fit in 32.
    const int64_t loopStart = zone.loopStart;
    // With start 100, loop start 400, end 1000 and a wish of 500, the limits are 500, 300 and 600,
    // so 300 frames are faded. A loop start outside the zone gives a negative length, which
    // becomes 0 below.
    const auto length =
        std::min<int64_t>({zone.crossfade, loopStart - zone.start, zone.end - loopStart});
    return {int(std::max<int64_t>(length, 0)), normalised(zone.fadeCurve)};
}

void crossfadeLoop(std::span<int16_t> samples, int loopStart, int loopEnd, int length,
                   float curve) {
    // Adding a half would carry a value just short of a half up to the next integer.
    constexpr float almostHalf = 0.49999997f;

    for (int i = 0; i < length; ++i) {
        const float t = float(i) * (1.0f / float(length));
        // The last frame read is the one just before the loop start, so the jump back goes on from
        // where the fade ended. While the length fits in the loop, no frame written here is read
        // later as incoming.
        const float incoming = samples[size_t(loopStart - length + i)];
        int16_t& outgoing = samples[size_t(loopEnd - length + i)];

        const float mix = incoming * bendRamp(t, curve) + outgoing * bendRamp(1.0f - t, curve);
        outgoing = int16_t(limit(mix + std::copysign(almostHalf, mix), INT16_MIN, INT16_MAX));
    }
}

} // namespace Kivo
