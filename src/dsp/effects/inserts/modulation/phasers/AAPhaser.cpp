/*
 * Turns shares between 0 and 1 into the units of the all-pass core, which does the audio work and
 * limits what it is given. `update` writes the core's targets, `reset` clears both base and core,
 * and the core glides to new values by itself.
 */
#include "dsp/effects/inserts/modulation/phasers/AAPhaser.h"

namespace Kivo::fx {
namespace {

using Core = CAAPh_Kivo::Param;

constexpr float topCutoffHz = 20000.0f;
constexpr float stageRange = 15.0f;
constexpr float fewestStages = 1.01f; ///< a little above 1, so that truncation gives whole stages
constexpr float topFrequencyHz = 16000.0f;
constexpr float topRateHz = 5.0f;
constexpr float feedbackRange = 0.999f; ///< either way
constexpr float halfTurnDegrees = 180.0f;

} // namespace

AAPhaser::AAPhaser() {
    setParameters({{Param::dry, 0.7071067f},
                   {Param::wet, 0.70710677f},
                   {Param::preFilter, 1.0f},
                   {Param::stages, 0.2f},
                   {Param::lowerFrequency, 0.0625f},
                   {Param::upperFrequency, 0.5f},
                   {Param::lfo, 0.02f},
                   {Param::feedback, 0.75f},
                   {Param::phase, 0.25f}});
    params[Param::mix] = 0.5f;
    reset();
}

void AAPhaser::setSampleRate(float rate) {
    // The core drops its low-pass memory and restarts its tick on this call, so an unchanged rate
    // must not reach it.
    if (rate != sampleRate)
        core.setSampleRate(rate);
    InsertEffect::setSampleRate(rate);
}

void AAPhaser::reset() {
    InsertEffect::reset();
    core.reset();
}

void AAPhaser::update() {
    core.setParameter(Core::dry, param(Param::dry));
    core.setParameter(Core::wet, param(Param::wet));
    core.setParameter(Core::cutoffHz, squared(param(Param::preFilter)) * topCutoffHz);
    // The core truncates: a share of 0.2 gives 4.01 and so 4 stages, and 1.0 gives 16.01, limited
    // to 16.
    core.setParameter(Core::stages, param(Param::stages) * stageRange + fewestStages);
    core.setParameter(Core::lowHz, param(Param::lowerFrequency) * topFrequencyHz);
    core.setParameter(Core::highHz, param(Param::upperFrequency) * topFrequencyHz);
    core.setParameter(Core::rateHz, squared(param(Param::lfo)) * topRateHz);
    // A share of 0.5 means no feedback, 0.75 gives +0.4995, and the core cuts the ends to 0.95
    // either way.
    core.setParameter(Core::feedback, (2.0f * param(Param::feedback) - 1.0f) * feedbackRange);
    core.setParameter(Core::stereoPhase, param(Param::phase) * halfTurnDegrees);
}

} // namespace Kivo::fx
