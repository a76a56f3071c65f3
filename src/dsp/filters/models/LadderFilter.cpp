/*
 * Filters each voice through four one-pole stages in a feedback loop, solving for the loop's input
 * instead of feeding back the previous sample. Once per block `design` turns the settings into
 * target controls; `run` glides towards them sample by sample and keeps controls and states for
 * the next block. A reset is only noted, and takes effect once the next block brings the settings.
 */
#include "dsp/filters/models/LadderFilter.h"

#include <utility>

namespace Kivo {
namespace {

constexpr float highestCutoff = 21000.0f / referenceRate; ///< a share of the sample rate
constexpr float levelGlide = 0.03f;                       ///< per sample
constexpr float tuningGlide = 1.0f / 64.0f;               ///< per sample

/// The hyperbolic tangent as a Padé approximant, which is within 0.1 % of 1 where it is cut off.
Stereo saturate(Stereo u) {
    // Further out the fraction would sink again, as its denominator outgrows its numerator: an
    // input of 10 would give about 0.97.
    constexpr float range = 5.0f;
    const Stereo z = u * u;
    const Stereo curve = u * ((21.0f * z + 1260.0f) * z + 10395.0f) /
                         ((z + 210.0f) * (z * z) + (4725.0f * z + 10395.0f));
    const auto cutOff = [](float in, float out) {
        return std::abs(in) > range ? std::copysign(1.0f, in) : out;
    };
    if (u.peak() > range) [[unlikely]]
        return {cutOff(u.left, curve.left), cutOff(u.right, curve.right)};
    return curve;
}

} // namespace

void QuenMoogKernel::Controls::glideTo(const Controls& target) {
    stageGain = interpolateLinear(stageGain, target.stageGain, tuningGlide);
    for (size_t i = 0; i < numStages; ++i)
        stateWeights[i] = interpolateLinear(stateWeights[i], target.stateWeights[i], tuningGlide);
    feedback = interpolateLinear(feedback, target.feedback, levelGlide);
    inputScale = interpolateLinear(inputScale, target.inputScale, levelGlide);
    normaliser = interpolateLinear(normaliser, target.normaliser, levelGlide);
    cutoff = interpolateLinear(cutoff, target.cutoff, levelGlide);
    compensation = interpolateLinear(compensation, target.compensation, levelGlide);
}

QuenMoogKernel::Controls QuenMoogKernel::design(FilterSettings settings, float sampleRate) const {
    const float cutoff = std::min(threeDecadesToHz(settings.cutoff) / sampleRate, highestCutoff);
    const float warped = tanApprox(pi * cutoff);
    const float leak = 1.0f / (1.0f + warped);
    const float gain = warped * leak;
    const float square = gain * gain;
    // With `warped` at 1, `leak` and `gain` are both 0.5, the weights are 0.0625, 0.125, 0.25 and
    // 0.5, and a last feedback of 4 gives a normaliser of 1 / (1 + 4 * 0.0625) = 0.8.
    return {.stageGain = gain,
            .stateWeights = {square * gain * leak, square * leak, gain * leak, leak},
            .feedback = 4.0f * settings.resonance,
            .inputScale = (1.0f + 0.4f * settings.drive) * (1.0f - 0.8f * cutoff),
            .normaliser = 1.0f / (1.0f + lastFeedback * square * square),
            .cutoff = cutoff,
            .compensation = 1.0f - 0.5f * settings.resonance};
}

template <bool highPass>
void QuenMoogKernel::run(StereoBlock block, const Controls target) {
    auto now = controls;
    auto state = states;

    for (int i = 0; i < block.size(); ++i) {
        now.glideTo(target);

        // The part of the fourth stage's output that the states alone decide. The rest is `tap[0]`
        // times the fourth power of `stageGain`, which the normaliser accounts for.
        Stereo stored = now.stateWeights[0] * state[0];
        for (size_t stage = 1; stage < numStages; ++stage)
            stored += now.stateWeights[stage] * state[stage];

        std::array<Stereo, numStages + 1> tap;
        // The factor 1 + feedback makes up for what the loop subtracts: short of saturation, and
        // with an input scale of 1, a steady input keeps its level.
        tap[0] = saturate(now.normaliser * now.inputScale *
                          ((1.0f + now.feedback) * block.frame(i) - now.feedback * stored));
        for (size_t stage = 0; stage < numStages; ++stage) {
            const Stereo step = now.stageGain * (tap[stage] - state[stage]);
            tap[stage + 1] = state[stage] + step;
            // Adding the step a second time gives the trapezoidal integrator's state: from rest,
            // an input of 1 at a gain of 0.5 puts out 0.5 and stores 1.
            state[stage] = tap[stage + 1] + step;
        }

        if constexpr (highPass) {
            // (1 - lowPass)^4, multiplied out.
            const Stereo mix = tap[0] - 4.0f * tap[1] + 6.0f * tap[2] - 4.0f * tap[3] + tap[4];
            // Full resonance has a compensation of 0.5, which turns the level down to 1.5 * 0.5 -
            // 0.5 = 0.25.
            block.setFrame(i, mix * (1.5f * now.compensation - 0.5f));
        } else {
            const float makeUp = 1.25f * (now.cutoff * (1.0f + 0.25f * now.feedback) + 1.0f);
            block.setFrame(i, tap[4] * (makeUp * now.compensation));
        }
    }

    controls = now;
    states = state;
}

void QuenMoogKernel::process(StereoBlock block, FilterSettings settings, bool highPass,
                             float sampleRate) {
    const auto target = design(settings, sampleRate);
    lastFeedback = target.feedback;
    if (std::exchange(resetPending, false)) {
        controls = target;
        states = {};
    }

    if (highPass)
        run<true>(block, target);
    else
        run<false>(block, target);
}

void CFilter_QuenMoog::setType(int newType) {
    // A type that is not a mode is remembered too, so it resets the voices once and setting it
    // again does nothing.
    if (std::exchange(type, newType) == newType)
        return;
    if (newType == int(Mode::lowPass) || newType == int(Mode::highPass))
        mode = Mode(newType);
    reset();
}

void CFilter_QuenMoog::process(StereoBlock block, int voice) {
    kernels[size_t(voice)].process(block, settingsOf(voice), mode == Mode::highPass, sampleRate);
}

} // namespace Kivo
