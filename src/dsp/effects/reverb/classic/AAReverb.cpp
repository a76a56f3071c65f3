/*
 * Runs the classic reverb on a copy of the input, filters the result and mixes it with the dry
 * sound. Settings pass through `apply`, but the glided controls only store a target there is a way
 * to go to, and `glide` moves them once at the start of a block. The mix gains move by themselves,
 * frame by frame. `snapGains` ends both movements, while `clear` empties the sound and keeps the
 * settings.
 */
#include "dsp/effects/reverb/classic/AAReverb.h"

#include "dsp/core/MixLaws.h"
#include "dsp/core/ScratchBlock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kivo {
namespace {

constexpr float shortestDecayTime = 0.2f; ///< seconds
constexpr float dampingRangeHz = 16000.0f;
constexpr float lowCutRangeHz = 10000.0f, lowCutOnFromHz = 20.0f;
constexpr float highCutRangeHz = 20000.0f, highCutOnUpToHz = 19999.0f, lowestHighCutHz = 200.0f;
constexpr float cutInverseQ = 2.5f;
constexpr int switchOffFrames = 64;
constexpr float arrivedControl = 1e-4f; ///< a glided control this near its target is there
/// Per sample, a time constant of 15 ms: the tank's lengths and gains and the cut filters then
/// move in steps too small to hear.
constexpr float controlGlide = 0.0015f;

} // namespace

void CAAR_Kivo::Cut::process(StereoBlock block) {
    // A filter switched on again starts afresh: what it last heard, long ago, would be a step.
    // Switched off, it fades to the unfiltered sound, which differs by what it was taking away.
    if (on && !wasOn) {
        for (auto& filter : channels)
            filter.reset();
        fadingOut = 0;
    }
    if (!on && wasOn)
        fadingOut = switchOffFrames;
    wasOn = on;

    if (on) {
        channels[0].process(block.left, block.left);
        channels[1].process(block.right, block.right);
        return;
    }
    if (fadingOut == 0)
        return;
    ScratchBlock filtered(block);
    channels[0].process(filtered.left, filtered.left);
    channels[1].process(filtered.right, filtered.right);
    // The fade can span blocks: with 48 frames each, the first block goes from 1 down to 17/64 and
    // leaves 16, and the second starts at 0.25 and reaches 0 at its frame 16.
    for (int i = 0; i < block.size(); ++i) {
        const float share = float(std::max(0, fadingOut - i)) / float(switchOffFrames);
        block.setFrame(i, block.frame(i) + (filtered.frame(i) - block.frame(i)) * share);
    }
    fadingOut = std::max(0, fadingOut - block.size());
}

CAAR_Kivo::CAAR_Kivo() : ReverbEngine({.voiceGain = 1.1f, .fullFeedback = 0.8075f}) {}

void CAAR_Kivo::setParameter(Param name, float value) {
    const auto control = std::ranges::find(glided, name, &GlidedControl::name);
    if (control == glided.end()) {
        apply(name, value);
        return;
    }
    control->target = value;
    // The first value has nothing to glide from and would otherwise sweep up from 0. Later ones
    // wait for the next block or `snapGains`.
    if (!std::exchange(control->known, true)) {
        control->applied = value;
        apply(name, value);
    }
}

void CAAR_Kivo::glide(int numSamples) {
    for (auto& control : glided) {
        if (control.applied == control.target)
            continue;
        // The power makes the speed independent of the block size: 64 frames cover about 9.2% of
        // the way, just as two blocks of 32 do.
        const float share = 1.0f - std::pow(1.0f - controlGlide, float(numSamples));
        control.applied += (control.target - control.applied) * share;
        // The approach is exponential, so without this snap the control would go on being applied
        // block after block for tiny changes.
        if (std::abs(control.target - control.applied) < arrivedControl)
            control.applied = control.target;
        apply(control.name, control.applied);
    }
}

void CAAR_Kivo::apply(Param name, float value) {
    switch (name) {
    case Param::mix: {
        const auto gains = equalPowerMix(value);
        dry.target = gains.dry;
        wet.target = gains.wet;
        break;
    }
    case Param::variant:
        // Adding a half before the cut to an integer rounds to the nearest model, and the limit
        // keeps the index within the table.
        core.setModel(classicModels[int(limit(value + 0.5f, 0, std::size(classicModels) - 1))]);
        // Must follow `setModel`, because the same decay value means another time when the model's
        // longest decay differs.
        updateDecayTime();
        core.snapGains(); // another model starts with an empty tail
        shimmer.clear();
        break;
    case Param::decay:
        decay = value;
        updateDecayTime();
        break;
    case Param::preDelay:
        core.setPreDelay(value);
        break;
    case Param::damping:
        core.setDamping(dampingRangeHz * value);
        break;
    case Param::modulation:
        core.setModulation(value);
        break;
    case Param::lowCut: {
        // Squared for finer control at the low end: 0.1 gives 100 Hz, and below about 0.045 the
        // filter is off.
        const float hz = lowCutRangeHz * squared(value);
        lowCut.on = hz >= lowCutOnFromHz;
        // Tuned even when off, since the fade to the unfiltered sound still runs these filters.
        for (auto& filter : lowCut.channels)
            filter.setHighPass(std::max(hz, lowCutOnFromHz), cutInverseQ);
        break;
    }
    case Param::highCut: {
        const float hz = highCutRangeHz * squared(value);
        // Only the top of the range switches the filter off: 1 gives 20000 Hz, while 0.5 gives
        // 5000 Hz and filters.
        highCut.on = hz <= highCutOnUpToHz;
        for (auto& filter : highCut.channels)
            filter.setLowPass(std::max(hz, lowestHighCutHz), cutInverseQ);
        break;
    }
    default:
        // The base takes the shimmer settings and ignores the early/late balance.
        ReverbEngine::setParameter(name, value);
    }
}

void CAAR_Kivo::updateDecayTime() {
    // The square gives short times more travel: half the control goes a quarter of the way to the
    // longest time.
    core.setDecayTime(
        interpolateLinear(shortestDecayTime, core.getModel().longestDecayTime, squared(decay)));
}

void CAAR_Kivo::snapGains() {
    dry.snap();
    wet.snap();
    for (auto& control : glided)
        if (control.applied != control.target)
            apply(control.name, control.applied = control.target);
    // Comes last, so that gains changed by the controls applied above arrive too.
    core.snapGains();
}

void CAAR_Kivo::clear() {
    core.clear();
    shimmer.clear();
    for (auto* cut : {&lowCut, &highCut})
        for (auto& filter : cut->channels)
            filter.reset();
}

void CAAR_Kivo::process(StereoBlock block) {
    // Comes before the core and the cuts run, so that this block is already made with the moved
    // controls.
    glide(block.size());
    ScratchBlock reverb(block);
    core.process(reverb, shimmer);
    highCut.process(reverb);
    lowCut.process(reverb);
    for (int i = 0; i < block.size(); ++i)
        block.setFrame(i, block.frame(i) * dry.next() + reverb.frame(i) * wet.next());
}

} // namespace Kivo
