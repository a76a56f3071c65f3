/*
 * Turns the clock's ticks into a place in the row of steps, then bends between neighbouring
 * values. `loop` reads the pattern afresh at each tick, `advance` folds the place into it, and
 * `valueOf` relies on that place lying within the steps. The last loop of each voice is kept to
 * notice an edit.
 */
#include "dsp/modulators/StepSequencer.h"

#include "dsp/modulators/ModulatorRate.h"
#include "model/tables/TempoSync.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kivo {

void CModSource_StepSequencer::tick(int voiceIndex) {
    Voice& voice = voices[size_t(voiceIndex)];
    const auto current = loop();
    // The exchange stores the new loop and yields the old one, so the clock refolds just when the
    // pattern differs from this voice's last tick.
    advance(voice, std::exchange(clockLoops[size_t(voiceIndex)], current) != current, current);

    const float depth = depthOf(voice);
    const float output = depth * valueOf(voice, current.numSteps);
    voice.output = output;
    voice.bipolarOutput = 2.0f * output - depth;
}

CModSource_StepSequencer::Loop CModSource_StepSequencer::loop() const {
    return {.numSteps = modulators::stepCountOf(*shape),
            .loopStart = modulators::loopStartOf(*shape)};
}

double CModSource_StepSequencer::fold(double unfolded, const Loop& loop) {
    if (unfolded < loop.numSteps)
        return unfolded;
    // The first pass plays all steps and later ones start at `loopStart`: with 8 steps and a start
    // of 2, 8.5 becomes 2.5 and 15 becomes 3. `loopStart` must be below `numSteps`, or the divisor
    // is 0.
    return loop.loopStart + std::fmod(unfolded - loop.numSteps, loop.numSteps - loop.loopStart);
}

void CModSource_StepSequencer::advance(Voice& voice, bool refolds, const Loop& current) {
    // The place is a function of the ticks since the voice started or changed its speed or loop,
    // so that ticks that the engine rested through are caught up at the next one.
    const double passesPerSecond = syncedRateHz(envelopeSyncLengths, speedOf(voice), tempo);
    const auto folded = [&current](double unfolded) { return fold(unfolded, current); };
    const uint64_t now = voice.clock.nextTick(*hostSync);
    voice.position =
        folded(voice.clock.advance(now, passesPerSecond * current.numSteps / controlRate,
                                   voice.position, *hostSync, folded, refolds));
}

float CModSource_StepSequencer::valueOf(const Voice& voice, int numSteps) const {
    constexpr float sharpestBend = 500.0f;
    const float contour =
        limit(fromMidi(shape->contour) + voice.offset(VoiceParam::glide), -1.0f, 1.0f);
    // A fourth power that keeps the sign: a contour of 0.5 gives -31.25, and -0.5 gives 31.25.
    const float bend = -sharpestBend * std::abs(contour) * contour * contour * contour;

    const int step = std::min(int(voice.position), numSteps - 1);
    // Step 0 comes from the last step, even on the first pass; `loopStart` comes from the step
    // before it.
    const int previous = (step > 0 ? step : numSteps) - 1;
    const auto valueAt = [&](int index) { return fromMidi(shape->steps[size_t(index)].value); };
    return interpolateLinear(valueAt(previous), valueAt(step),
                             bendRamp(float(voice.position - step), bend));
}

} // namespace Kivo
