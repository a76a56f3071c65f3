/*
 * Moves each voice along the points of the preset's shape and reads the level between two of them.
 * `tick` first lets `moveTo` settle the position and the point ahead, because `levelOf` relies on
 * both agreeing. Times and levels pass through `finiteOrZero`, so a NaN in the record does not
 * reach the comparisons.
 */
#include "dsp/modulators/MultistageEnvelope.h"

#include "dsp/modulators/ModulatorRate.h"
#include "model/tables/TempoSync.h"

#include <algorithm>
#include <cmath>

namespace Kivo {

void CModSource_MultistageEnvelope::tick(int voiceIndex) {
    Voice& voice = voices[size_t(voiceIndex)];
    moveTo(voice.position + unitsPerSecond(voice) / controlRate, voice);

    const float depth = depthOf(voice);
    const float output = depth * levelOf(voice);
    voice.output = output;
    // At a depth of 0.5 the range is -0.5 to 0.5, or -1 to 0 with the legacy scaling.
    voice.bipolarOutput = 2.0f * output - (shape->legacyScaling != 0 ? 1.0f : depth);
}

double CModSource_MultistageEnvelope::unitsPerSecond(const Voice& voice) const {
    switch (shape->timeMode) {
    case EnvelopeTimeMode::free:
        return freeRateHz(speedOf(voice));
    case EnvelopeTimeMode::tempoSync:
        return syncedRateHz(envelopeSyncLengths, speedOf(voice), tempo);
    default:
        return 0.0;
    }
}

double CModSource_MultistageEnvelope::timeOf(int point) const {
    return finiteOrZero(shape->points[size_t(point)].time);
}

void CModSource_MultistageEnvelope::moveTo(double position, Voice& voice) const {
    const int last = modulators::pointCountOf(*shape) - 1;
    // The shape may have lost points since the last tick.
    int next = std::min(voice.nextPoint, last);
    const auto walkUpTo = [&](int furthest) {
        while (next < furthest && position > timeOf(next))
            ++next;
    };

    const int loopStart = modulators::loopStartOf(*shape);
    const int loopEnd = modulators::loopEndOf(*shape);
    const bool hasLeftLoop = next > loopEnd || (voice.released && shape->releaseLeavesLoop != 0);
    const bool isLooping = shape->looped != 0 && !hasLeftLoop;

    walkUpTo(isLooping ? loopEnd : last);

    // A loop without a length holds at its end; any other carries the overshoot back to its start.
    const double overshoot = position - timeOf(next);
    if (isLooping && overshoot > 0.0 && loopStart < loopEnd &&
        timeOf(loopStart) < timeOf(loopEnd)) {
        // With a loop from 1 to 3, a position of 3.2 becomes 1.2. The remainder also copes with a
        // step longer than the whole loop.
        position = timeOf(loopStart) + std::fmod(overshoot, timeOf(loopEnd) - timeOf(loopStart));
        next = loopStart;
        walkUpTo(loopEnd);
    }

    voice.nextPoint = next;
    // Holds the voice at the last point, or at the end of a loop without a length, instead of
    // letting the time run on.
    voice.position = std::min(position, timeOf(next));
}

float CModSource_MultistageEnvelope::levelOf(const Voice& voice) const {
    const int next = voice.nextPoint, previous = std::max(next - 1, 0);
    const double duration = timeOf(next) - timeOf(previous);
    // Points at the same time, or out of order, have no span to divide by and jump to the next
    // level. So does the first point, which is its own predecessor.
    const double progress =
        duration > 0.0 ? std::clamp((voice.position - timeOf(previous)) / duration, 0.0, 1.0) : 1.0;

    const auto levelAt = [&](int point) {
        return clamp01(finiteOrZero(shape->points[size_t(point)].level));
    };
    const float bend = finiteOrZero(shape->points[size_t(next)].curve);
    return interpolateLinear(levelAt(previous), levelAt(next), bendRamp(float(progress), bend));
}

} // namespace Kivo
