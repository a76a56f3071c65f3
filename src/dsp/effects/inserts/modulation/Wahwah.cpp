/*
 * Steers a resonant low-pass on each side from a slow control path and an audio path that runs per
 * sample. `parameterChanged` turns the 0..1 controls into smoother targets and plain coefficients.
 * `process` runs `controlTick` once every `tickInterval` frames; it picks a position for each side
 * from the envelope, the pedal or the sweep and glides `cutoffs` towards it. Between ticks the
 * loop gathers the input's energy for the next tick, and `filter` holds the cutoffs still. Rates
 * and cutoffs are stored relative to the sample rate, so `prepare` derives them again.
 */
#include "dsp/effects/inserts/modulation/Wahwah.h"

#include "dsp/core/MixLaws.h"

using namespace Kivo;

namespace {

constexpr float tickSeconds = 0.0005f;
// Just under 3, so that full scale still truncates to the last mode: 0.5 gives 1.45 and the manual
// mode, 1.0 gives 2.9 and the sweep.
constexpr float modeSteps = 2.9f;
constexpr float rangeDecibels = 24.0f;
constexpr float attackRate = 4914.769f; ///< per second
constexpr float steeredRate = 1500.0f;  ///< per second, of the pedal and the sweep
constexpr float risingRate = 3000.0f;   ///< per second, of the envelope
constexpr float startingCutoff = 0.1f;  ///< share of the sample rate
constexpr float antiDenormal = 1e-8f;
constexpr float panCentre = 0.70710677f;

// Puts unity at the middle of the control: with a range of 24, 0.5 gives 0 dB and 0.75 gives 12
// dB.
float decibelsOver(float value, float range) {
    return decibelsToGain((2.0f * value - 1.0f) * range);
}

constexpr auto defaultParameters = VFX_Wahwah::byName({
    {WahwahParam::mode, 0.0f},
    {WahwahParam::sensitivity, 0.5f},
    {WahwahParam::position, 0.0f},
    {WahwahParam::depth, 0.7f},
    {WahwahParam::decay, 0.0f},
    {WahwahParam::lfoRate, 0.5f},
    {WahwahParam::stereo, 0.0f},
    {WahwahParam::resonance, 0.75f},
    {WahwahParam::tone, 0.7f},
    {WahwahParam::lowCutoff, 0.4f},
    {WahwahParam::range, 0.75f},
    {WahwahParam::inputGain, 0.5f},
    {WahwahParam::width, 1.0f},
    {WahwahParam::pan, 0.5f},
    {WahwahParam::mix, 1.0f},
    {WahwahParam::outputGain, 0.5f},
    {WahwahParam::drive, 0.0f},
});

} // namespace

VFX_Wahwah::VFX_Wahwah() : FX(defaultParameters) {}

void VFX_Wahwah::prepare() {
    // At 48 kHz this is 24 samples; the floor of 1 keeps the countdown and the sweep's cycle valid
    // at very low rates.
    tickInterval = std::max(1, int(sampleRate * tickSeconds));
    for (auto* smoother : smoothers())
        smoother->setSampleRate(sampleRate);
    // Settings that are counted in samples follow the new rate.
    for (const auto name :
         {Param::decay, Param::lfoRate, Param::tone, Param::lowCutoff, Param::range})
        parameterChanged(name, param(name));
}

void VFX_Wahwah::snapSmoothers() {
    for (auto* smoother : smoothers())
        smoother->snap();
    lfoPhase = follower = energy = 0.0f;
    channels = {};
    cutoffs = {startingCutoff, startingCutoff};
    // Makes the next frame run a control tick, which reads the smoothers' current values; they
    // have been snapped above.
    countdown = 0;
}

void VFX_Wahwah::parameterChanged(Param name, float value) {
    const float v = clamp01(value);
    switch (name) {
    case Param::mode:
        mode = Mode(std::min(int(v * modeSteps), int(Mode::lfo)));
        break;
    case Param::sensitivity:
        // Squared because it scales an energy, not an amplitude.
        sensitivity.target = squared(decibelsOver(v, rangeDecibels));
        break;
    case Param::position:
        centre = v * v;
        complement = 1.0f - centre;
        break;
    case Param::depth:
        // Runs from -1.5 to 1.5: below 0.5 the envelope and the sweep push the cutoff the other
        // way, and at 0.5 they leave it at the pedal position.
        depth = 3.0f * v - 1.5f;
        break;
    case Param::decay:
        attack = 1.0f - std::exp(-attackRate * invSampleRate);
        release = 1.0f - std::exp(-std::exp(v * -1.53f + 6.53f) * invSampleRate);
        // At 0 the cutoff falls as fast as it rises, 3000; at 1 the figure drops to 390.
        fallRate = invSampleRate * (3000.0f - 2610.0f * v);
        break;
    case Param::lfoRate: {
        // 0.05 to 20, in steps of 32 radians per second a tick.
        constexpr float radiansPerTick = 201.06194f;
        const float rate = std::exp(v * 5.991464f - 2.995732f);
        lfoIncrement = rate * radiansPerTick * invSampleRate;
        break;
    }
    case Param::stereo:
        lfoOffset = v * pi;
        stereo = v;
        break;
    case Param::resonance:
        // More resonance means less damping, from 0.415 down to 0.015, so it never reaches zero.
        damping.target = 0.415f - 0.4f * v;
        break;
    case Param::tone:
        toneCoefficient.target = (9900.0f * v + 100.0f) * invSampleRate;
        break;
    case Param::lowCutoff:
        minCutoff.target = (2900.0f * v + 100.0f) * invSampleRate;
        break;
    case Param::range:
        rangeCutoff.target = (14400.0f * v + 3500.0f) * invSampleRate;
        break;
    case Param::inputGain:
        // From -24 to 0 dB. The gain never becomes zero, which matters because `process` divides
        // by it.
        inputGain.target = decibelsToGain(rangeDecibels * (v - 1.0f));
        break;
    case Param::width:
        widthB.target = 0.5f - 0.5f * v;
        widthA.target = 0.5f + 0.5f * v;
        break;
    case Param::pan: {
        const Stereo gains = equalPowerPan(v);
        panCos.target = gains.left;
        panSin.target = gains.right;
        panValue = v;
        break;
    }
    case Param::mix:
        mix.target = v;
        break;
    case Param::outputGain:
        outputGain.target = decibelsOver(v, rangeDecibels);
        break;
    case Param::drive:
        drive = 2.99f * v + 0.01f;
        break;
    case Param::count:
        break;
    }
}

void VFX_Wahwah::controlTick() {
    float positionLeft = centre, positionRight = centre, rate = steeredRate * invSampleRate;
    // The right side's pedal position: equal to the left's at stereo 0, mirrored at 1. A centre of
    // 0.25 then puts the right at 0.75.
    const float offCentre = stereo * complement + (1.0f - stereo) * centre;
    switch (mode) {
    case Mode::lfo: {
        // A whole number of turns, so wrapping either phase leaves its cosine unchanged and the
        // sweep does not jump.
        const float cycle = float(tickInterval) * twoPi;
        lfoPhase += lfoIncrement;
        if (lfoPhase > cycle)
            lfoPhase -= cycle;
        float right = lfoPhase + lfoOffset;
        if (right > cycle)
            right -= cycle;
        // The clipped cosine rests at either end of the sweep for part of each turn; with full
        // depth it moves the position by up to 0.75 each way.
        positionLeft = limit(-std::cos(lfoPhase), -0.5f, 0.5f) * depth + centre;
        positionRight = limit(-std::cos(right), -0.5f, 0.5f) * depth + centre;
        break;
    }
    case Mode::manual:
        positionRight = offCentre;
        break;
    case Mode::envelope: {
        // Silence gives a level of 0, so the follower sinks and the cutoffs return to the pedal
        // positions.
        const float level = std::log(energy + 1.0f);
        const bool rising = level > follower;
        follower += (level - follower) * (rising ? attack : release);
        positionLeft = follower * depth + centre;
        positionRight = follower * depth + offCentre;
        rate = rising ? risingRate * invSampleRate : fallRate;
        break;
    }
    }

    // Clamping keeps the target between the low cutoff and that plus the range, however far depth
    // pushes the position.
    const float positions[] = {clamp01(positionLeft), clamp01(positionRight)};
    for (size_t c = 0; c < cutoffs.size(); ++c)
        cutoffs[c] = cutoffs[c] +
                     (minCutoff.current + rangeCutoff.current * positions[c] - cutoffs[c]) * rate;
    // Cleared in every mode, so that a switch to the envelope does not meet energy piled up over
    // many ticks.
    energy = 0.0f;
}

float VFX_Wahwah::filter(Channel& channel, float x, float cutoff) {
    // What the one-pole low-pass has not yet followed; this remainder feeds the resonant filter.
    // The tiny offset keeps the states out of denormals in silence.
    const float h = (x * inputGain.current * 0.5f + antiDenormal) - channel.tone;
    channel.tone += toneCoefficient.current * h;
    // Only the positive half saturates, which gives the filter its bark.
    float saturated = channel.low;
    // The curve peaks at 0.25 for an input of 0.5, so the cap joins it without a step; 0.4 gives
    // 0.24.
    if (saturated > 0.0f)
        saturated = saturated > 0.5f ? 0.25f : saturated - saturated * saturated;
    channel.low = channel.band * cutoff + saturated;
    channel.band -= (damping.current * channel.band + channel.low + h) * cutoff;
    const double share = mix.current;
    // The low-passed input fades out as the mix nears 1, where only the resonant output is left.
    const double wet = share * ((1.0 - share * share) * channel.tone + 4.0 * channel.low);
    // A wet value of 1 stays 1 at any drive while quieter ones are lifted: with drive 3, 0.1
    // becomes about 0.31.
    return float((drive + 1.0) * wet / (1.0 + std::abs(wet * drive)));
}

void VFX_Wahwah::process(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        // With an interval of 24 the count restarts at 23, so ticks fall 24 frames apart, across
        // block boundaries too.
        if (countdown-- <= 0) {
            countdown = tickInterval - 1;
            controlTick();
        }
        for (auto* smoother : smoothers())
            smoother->next();
        const float dry = 1.0f - squared(mix.current);
        const Stereo x = block.frame(i);
        // Taken before the input gain, so that control does not change how the envelope responds.
        energy += squared(x.left + x.right) * sensitivity.current;

        const float yL = filter(channels[0], x.left, cutoffs[0]);
        const float yR = filter(channels[1], x.right, cutoffs[1]);
        const float m1 = widthA.current * yL + widthB.current * yR;
        const float m2 = widthB.current * yL + widthA.current * yR;
        Stereo wet;
        // The side panned towards gains a share of the other, so its signal is not lost. The share
        // is zero where the gain equals `panCentre`, so the two branches meet there.
        if (panValue >= 0.5f)
            wet = {panCos.current * m1, panSin.current * m2 + (panSin.current - panCentre) * m1};
        else
            wet = {panCos.current * m1 + (panCos.current - panCentre) * m2, panSin.current * m2};
        // Dividing by the input gain restores the level, so that control mainly sets how hard the
        // filter saturates.
        block.setFrame(i, wet * (outputGain.current / inputGain.current) + x * dry);
    }
}
