/*
 * Runs a phaser whose settings move in steps of about a millisecond. `setParameter` stores limited
 * targets; `process` calls `tick` every `tickLength` samples to move the glides, advance the
 * triangle and retune both channels' stages, and `processChannel` uses those held values in
 * between. The low-pass is redesigned only while its cutoff is still on the way. `reset` lands all
 * glides on their targets, so targets must be set before it.
 */
#include "dsp/effects/inserts/modulation/phasers/CAAPh_Kivo.h"

#include "dsp/core/Maths.h"

namespace Kivo {
namespace {

constexpr float tickSeconds = 0.001f;
constexpr double glideRadiansPerSecond = 18849.557; ///< 2 pi x 3 kHz: about 2.3 ticks
constexpr float lowestHz = 60.0f, highestHz = 16000.0f;
constexpr float lowestCutoffHz = 20.0f, highestCutoffHz = 20000.0f;
constexpr float lowPassOffFromHz = 19999.0f;
constexpr float cutoffSettledHz = 2.0f;
constexpr float lowestCutoffShare = 0.0005f, highestCutoffShare = 0.4999f; ///< of the rate
constexpr float stoppedBelowHz = 0.00001f;
constexpr float largestFeedback = 0.95f;
constexpr float highestRateHz = 5.0f;
constexpr float halfTurnDegrees = 180.0f;
constexpr int maxStages = 16;
constexpr float stageSpacing = 0.957f; ///< each stage after the second lies this much lower

/// Butterworth of the fourth order, as two sections.
constexpr std::array<double, 2> butterworthDamping{0.765367, 1.847759};

} // namespace

CAAPh_Kivo::CAAPh_Kivo(float rate) {
    dry.target = wet.target = 0.5f;
    rateHz.target = 0.1f;
    rateOn.target = 1.0f;
    // At 44.1 kHz this is limited to 20 kHz and the low-pass starts off; at 32 kHz it is 16 kHz
    // and starts on.
    cutoffHz.target = limit(0.5f * rate, lowestCutoffHz, highestCutoffHz);
    lowPassOn = cutoffHz.target < lowPassOffFromHz;
    // This derives the sweep's normalised targets, which `reset` then snaps to, so the order
    // matters.
    setSampleRate(rate);
    reset();
}

float CAAPh_Kivo::normalised(float hertz) const {
    // A result of 1 gives a stage coefficient of 0 in `tuneStages`, which makes the stage a plain
    // one-sample delay.
    return hertz > 0.5f * sampleRate ? 1.0f : hertz / sampleRate;
}

void CAAPh_Kivo::setSampleRate(float rate) {
    sampleRate = rate;
    tickLength = int(tickSeconds * rate);
    countdown = 0;
    // The cutoff target is at least 20 Hz, so 0 cannot match it and an active low-pass is designed
    // again at the next tick.
    appliedCutoff = 0.0f;
    for (auto* channel : {&left, &right})
        channel->lowPass = {};
    // The limits are kept in Hz as well, so that their shares of the new rate can be derived here.
    lowNorm.target = normalised(lowHz);
    highNorm.target = normalised(highHz);
    // Applied once per tick: at 48 kHz it is about 0.675, so a glide covers roughly a third of the
    // remaining way each time.
    keep = float(std::exp(-glideRadiansPerSecond / rate));
}

void CAAPh_Kivo::reset() {
    for (auto* channel : {&left, &right})
        *channel = Channel{};
    for (auto* glide :
         {&dry, &wet, &feedback, &stereoPhase, &lowNorm, &highNorm, &cutoffHz, &rateHz, &rateOn})
        glide->snap();
    appliedCutoff = -1.0f;
    phaseLeft = phaseRight = 0.0f;
    direction = 1.0f;
}

void CAAPh_Kivo::setParameter(Param name, float value) {
    switch (name) {
    case Param::dry:
        dry.target = clamp01(value);
        break;
    case Param::wet:
        wet.target = clamp01(value);
        break;
    case Param::cutoffHz:
        cutoffHz.target = limit(value, lowestCutoffHz, highestCutoffHz);
        lowPassOn = cutoffHz.target < lowPassOffFromHz;
        break;
    case Param::stages:
        // Truncates to whole stages, and the limit keeps the count within the `stages` array.
        stageCount = int(limit(value, 1.0f, float(maxStages)));
        break;
    case Param::lowHz:
        lowHz = limit(value, lowestHz, highestHz);
        lowNorm.target = normalised(lowHz);
        break;
    case Param::highHz:
        highHz = limit(value, lowestHz, highestHz);
        highNorm.target = normalised(highHz);
        break;
    case Param::feedback:
        feedback.target = limit(value, -largestFeedback, largestFeedback);
        break;
    case Param::rateHz:
        rateHz.target = limit(value, 0.0f, highestRateHz);
        // A gate for the sweep's depth. It glides like the rest, so stopping the sweep does not
        // make the stages jump.
        rateOn.target = rateHz.target > stoppedBelowHz ? 1.0f : 0.0f;
        break;
    case Param::stereoPhase:
        stereoPhase.target = limit(value, 0.0f, halfTurnDegrees);
        break;
    case Param::count:
        break;
    }
}

// Returns limited targets, not gliding values: feedback set to 0.999 reads back as 0.95.
float CAAPh_Kivo::getParameter(Param name) const {
    switch (name) {
    case Param::dry:
        return dry.target;
    case Param::wet:
        return wet.target;
    case Param::cutoffHz:
        return cutoffHz.target;
    case Param::stages:
        return float(stageCount);
    case Param::lowHz:
        return lowHz;
    case Param::highHz:
        return highHz;
    case Param::feedback:
        return feedback.target;
    case Param::rateHz:
        return rateHz.target;
    case Param::stereoPhase:
        return stereoPhase.target;
    case Param::count:
        break;
    }
    return 0.0f;
}

/// A triangle that folds back at both ends; one cycle up and down takes 1 / rate seconds.
void CAAPh_Kivo::advanceSweep() {
    const float samplesPerTick = tickSeconds * sampleRate;
    // The sample rate cancels out, leaving 2 x rate x 0.001 per tick. At 0.1 Hz that is 0.0002, so
    // one way takes 5000 ticks, about 5 s. At the highest rate the step is 0.01, so a single fold
    // is enough.
    phaseLeft += 2.0f / sampleRate * rateHz.value * samplesPerTick * direction;
    if (phaseLeft > 1.0f) {
        phaseLeft = 2.0f - phaseLeft;
        direction = -direction;
    } else if (phaseLeft < 0.0f) {
        phaseLeft = -phaseLeft;
        direction = -direction;
    }
    // The right side is derived from the left one instead of running by itself, so the two cannot
    // drift apart. With 90 degrees, 0.8 becomes 1.3 and folds back to 0.7.
    phaseRight = phaseLeft + stereoPhase.value / halfTurnDegrees;
    if (phaseRight > 1.0f)
        phaseRight = 2.0f - phaseRight;
    phaseRight = std::abs(phaseRight);
}

void CAAPh_Kivo::tuneStages(Channel& channel, float position) {
    // The squared position lingers near the low frequency. With `rateOn` at 0 the second term
    // vanishes and the stages rest at the low frequency, wherever the triangle stands.
    float f = lowNorm.value + squared(position) * rateOn.value * (highNorm.value - lowNorm.value);
    for (int k = 0; k < stageCount; ++k) {
        if (k >= 2)
            f *= stageSpacing;
        // `f` is above 0, so the coefficient stays below 1 and the stage decays. 1000 Hz at 48 kHz
        // gives f = 0.0208 and a coefficient of about 0.959. By the sixteenth stage `f` has shrunk
        // to about 0.54 of its start.
        channel.stages[size_t(k)].coefficient = (1.0f - f) / (1.0f + f);
    }
}

void CAAPh_Kivo::designLowPass() {
    // This glide moves here and not with the others in `tick`, so it advances only while a new
    // design is due.
    cutoffHz.next(keep);
    // Keeps the design below half the sample rate: 20 kHz at a rate of 32 kHz becomes about 15997
    // Hz.
    const float hertz =
        limit(cutoffHz.value, lowestCutoffShare * sampleRate, highestCutoffShare * sampleRate);
    for (size_t s = 0; s < lowPassSections.size(); ++s)
        lowPassSections[s] =
            BiquadDesign::at(hertz, sampleRate).withQ(1.0 / butterworthDamping[s]).lowPass();
    // Within 2 Hz the target counts as reached and `tick` stops calling. Waiting for exact
    // equality could cost a design per tick for much longer.
    if (std::abs(cutoffHz.value - cutoffHz.target) <= cutoffSettledHz)
        appliedCutoff = cutoffHz.target;
}

void CAAPh_Kivo::tick() {
    for (auto* glide : {&dry, &wet, &feedback, &stereoPhase, &lowNorm, &highNorm, &rateHz, &rateOn})
        glide->next(keep);
    advanceSweep();
    tuneStages(left, phaseLeft);
    tuneStages(right, phaseRight);
    if (lowPassOn && appliedCutoff != cutoffHz.target)
        designLowPass();
}

float CAAPh_Kivo::processChannel(Channel& channel, float x) {
    float u = x;
    if (lowPassOn)
        for (size_t s = 0; s < lowPassSections.size(); ++s)
            u = channel.lowPass[s].process(u, lowPassSections[s]);
    // The feedback enters after the low-pass, so the loop itself is not filtered. All-pass stages
    // have a gain of 1 at every frequency, so the limit of 0.95 makes the loop die away.
    u += feedback.value * channel.feedback;
    for (int k = 0; k < stageCount; ++k)
        u = channel.stages[size_t(k)].process(u);
    channel.feedback = u;
    // Dry takes `x` from before the low-pass, which therefore colours the wet part alone.
    return u * wet.value + x * dry.value;
}

void CAAPh_Kivo::process(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        if (countdown-- <= 0) {
            // Adding makes up for the decrement in the test: 0 goes to -1 and then to 43 for a
            // length of 44, so ticks lie exactly 44 samples apart.
            countdown += tickLength;
            tick();
        }
        const Stereo x = block.frame(i);
        block.setFrame(i, {processChannel(left, x.left), processChannel(right, x.right)});
    }
}

} // namespace Kivo
