/*
 * Runs two chorus inserts on one template core: each voice delays the input by a centre that a
 * slow and a fast oscillator sweep, and the summed voices are mixed with the dry signal.
 * parameterChanged handles depths and amounts itself and passes the other controls to
 * changeShared, which stores rates and targets. controlTick turns these into ramps at intervals,
 * and process advances the ramps for every frame. The delay lines are sized from the sample rate,
 * and prepare renews lines already held when their length no longer fits.
 */
#include "dsp/effects/inserts/modulation/choruses/Ensemble.h"

#include "dsp/core/MixLaws.h"
#include "dsp/effects/inserts/modulation/choruses/ChorusFrames.h"

using namespace Kivo;

namespace {

constexpr float tickSeconds = 0.001f;
constexpr float longestDelaySeconds = 0.05f;
constexpr float slowestRange = 5.0f;  ///< Hz at full scale
constexpr float fastestRange = 10.0f; ///< Hz at full scale
constexpr float halfTurnDegrees = 180.0f;

/// Two weights that sum to at most 1.
float normaliser(float a, float b) {
    // Weights that sum to 1 or less stay as set: 0.5 and 0.2 get a factor of 1. Above that they
    // shrink together, so 0.8 and 0.6 become about 0.571 and 0.429. Two zeros take the first
    // branch and never reach the division.
    return a + b <= 1.0f ? 1.0f : 1.0f / (a + b);
}

constexpr auto ensemble330Defaults = VFX_Ensemble330::byName({
    {Ensemble330Param::depth1, 0.0400032f},
    {Ensemble330Param::depth2, 0.0430034f},
    {Ensemble330Param::lfoSlow, 0.16f},
    {Ensemble330Param::lfoFast, 0.696f},
    {Ensemble330Param::amountSlow, 0.5f},
    {Ensemble330Param::amountFast, 0.2f},
    {Ensemble330Param::phase, 0.0f},
    {Ensemble330Param::width, 1.0f},
    {Ensemble330Param::pan, 0.5f},
    {Ensemble330Param::mix, 1.0f},
});

constexpr auto ensembleArpDefaults = VFX_EnsembleArp::byName({
    {EnsembleArpParam::depth1, 0.0400032f},
    {EnsembleArpParam::depth2, 0.0430034f},
    {EnsembleArpParam::depth3, 0.0400032f},
    {EnsembleArpParam::lfoSlow, 0.16f},
    {EnsembleArpParam::lfoFast, 0.696f},
    {EnsembleArpParam::amount1, 0.5f},
    {EnsembleArpParam::amount2, 0.2f},
    {EnsembleArpParam::amount3, 0.21f},
    {EnsembleArpParam::phase, 0.0f},
    {EnsembleArpParam::width, 1.0f},
    {EnsembleArpParam::pan, 0.5f},
    {EnsembleArpParam::mix, 1.0f},
});

} // namespace

template <typename ParamEnum, int voices>
EnsembleCore<ParamEnum, voices>::EnsembleCore(const typename FX<ParamEnum>::Defaults& defaults,
                                              Phases slowStart, Phases fastStart, float wetScale)
    : FX<ParamEnum>(defaults), slowStart(slowStart), fastStart(fastStart), wetScale(wetScale) {}

template <typename ParamEnum, int voices>
bool EnsembleCore<ParamEnum, voices>::allocateBuffers() {
    // A depth control of 1 gives 50 ms, so a centre of 25 ms and a sweep that ends at 50 ms. At 48
    // kHz that is 2400 samples; process takes the 2 extra off again for its upper limit.
    longestDelay = int(longestDelaySeconds * this->sampleRate) + 2;
    return voiceLines::allocate(voiceList, longestDelay);
}

template <typename ParamEnum, int voices>
Kivo::EffectMemoryPtr EnsembleCore<ParamEnum, voices>::makeBuffers() const {
    // A const method cannot store the length, so it is worked out again. The expression must stay
    // the same as in allocateBuffers, takeBuffers and prepare.
    return voiceLines::make<voices>(int(longestDelaySeconds * this->sampleRate) + 2);
}

template <typename ParamEnum, int voices>
bool EnsembleCore<ParamEnum, voices>::takeBuffers(Kivo::EffectMemoryPtr& memory,
                                                  Kivo::EffectMemoryPtr& shell) {
    // On failure longestDelay keeps its value, which belongs to the lines already held.
    if (!voiceLines::take(voiceList, memory, shell))
        return false;
    longestDelay = int(longestDelaySeconds * this->sampleRate) + 2;
    return true;
}

template <typename ParamEnum, int voices>
Kivo::EffectMemoryPtr
EnsembleCore<ParamEnum, voices>::giveBackBuffers(Kivo::EffectMemoryPtr& shell) {
    return voiceLines::giveBack(voiceList, shell);
}

template <typename ParamEnum, int voices>
void EnsembleCore<ParamEnum, voices>::freeBuffers() {
    voiceLines::release(voiceList);
}

template <typename ParamEnum, int voices>
void EnsembleCore<ParamEnum, voices>::clearBuffers() {
    voiceLines::clear(voiceList);
}

template <typename ParamEnum, int voices>
void EnsembleCore<ParamEnum, voices>::prepare() {
    // Depths are kept in milliseconds and rates in hertz, so a new sample rate needs no replay of
    // the controls: centreOf and controlTick convert them at each use.
    const float rate = this->sampleRate;
    // Memory sized for another rate is renewed while the effect is prepared, not played.
    if (voiceList[0].left.isAllocated() && longestDelay != int(longestDelaySeconds * rate) + 2)
        allocateBuffers();
    clearBuffers();
    interval = std::max(1, int(rate * tickSeconds));
    countdown = 0;
    for (size_t i = 0; i < voiceList.size(); ++i) {
        auto& voice = voiceList[i];
        voice.slow = analogLfo::fromCycles(slowStart[i]);
        voice.fast = analogLfo::fromCycles(fastStart[i]);
        voice.modulationLeft = voice.modulationRight = {};
        voice.centre.setSampleRate(rate, FXSmoother::slowMs);
    }
    for (auto* glide : {&dry, &wet})
        glide->setSampleRate(rate, FXSmoother::slowMs);
    image.setSampleRate(rate);
}

template <typename ParamEnum, int voices>
void EnsembleCore<ParamEnum, voices>::snapSmoothers() {
    for (size_t i = 0; i < voiceList.size(); ++i) {
        // Otherwise only controlTick sets this target, so a snap alone would land on the depth of
        // the last tick.
        voiceList[i].centre.target = centreOf(i);
        voiceList[i].centre.snap();
    }
    dry.snap();
    wet.snap();
    image.snap();
}

template <typename ParamEnum, int voices>
void EnsembleCore<ParamEnum, voices>::changeShared(ParamEnum name, float v) {
    switch (name) {
    case ParamEnum::lfoSlow:
        slowHz = v * slowestRange;
        break;
    case ParamEnum::lfoFast:
        fastHz = v * fastestRange;
        break;
    case ParamEnum::phase:
        // A control of 0.5 gives 90 degrees, a quarter cycle between the channels.
        offset = analogLfo::fromDegrees(v * halfTurnDegrees);
        break;
    case ParamEnum::width:
        image.setWidth(v);
        break;
    case ParamEnum::pan:
        image.setPan(v);
        break;
    case ParamEnum::mix: {
        const auto gains = parabolicMix(clamp01(v));
        dry.target = gains.dry;
        wet.target = gains.wet;
        break;
    }
    // Depths and amounts differ between the two enums, so the callers deal with them first; a name
    // left over is ignored.
    default:
        break;
    }
}

template <typename ParamEnum, int voices>
void EnsembleCore<ParamEnum, voices>::controlTick() {
    const float perSample = 1.0f / float(interval);
    // Phases move once per tick, so the per-sample increment is multiplied by the frames in a
    // tick, 48 at 48 kHz.
    const auto slowStep = analogLfo::Phase(analogLfo::increment(slowHz, this->invSampleRate) *
                                           analogLfo::Phase(interval));
    const auto fastStep = analogLfo::Phase(analogLfo::increment(fastHz, this->invSampleRate) *
                                           analogLfo::Phase(interval));
    for (size_t i = 0; i < voiceList.size(); ++i) {
        auto& voice = voiceList[i];
        const auto sweep = [&](analogLfo::Phase shift) {
            return 4.0f * (fastWeight[i] * analogLfo::shape(voice.fast + shift) +
                           slowWeight[i] * analogLfo::shape(voice.slow + shift));
        };
        // The right channel reads the same oscillators, shifted by the offset, so the sides cannot
        // drift apart. Aiming comes before the phases advance, so the first tick after prepare
        // uses the start phases.
        voice.modulationLeft.aim(sweep(0), perSample);
        voice.modulationRight.aim(sweep(offset), perSample);
        voice.slow += slowStep;
        voice.fast += fastStep;
        voice.centre.target = centreOf(i);
    }
}

template <typename ParamEnum, int voices>
void EnsembleCore<ParamEnum, voices>::process(StereoBlock block) {
    if (!voiceList[0].left.isAllocated())
        return;
    const float longest = float(longestDelay - 2);
    playChorusFrames(
        block, countdown, interval, dry, wet, image, wetScale, [this] { controlTick(); },
        [&](Stereo x) {
            Stereo sum;
            for (auto& voice : voiceList) {
                const float centre = voice.centre.next();
                // The sides take the sweep with opposite signs: at a centre of 48 samples with
                // both ramps at 0.5, the left delay is 24 samples and the right 72.
                const float delayLeft = centre * (1.0f - voice.modulationLeft.next());
                const float delayRight = centre * (1.0f + voice.modulationRight.next());
                sum.left += voice.left.process(x.left, limit(delayLeft, 0.0f, longest));
                sum.right += voice.right.process(x.right, limit(delayRight, 0.0f, longest));
            }
            return sum * wet.current;
        });
}

// The voice count must equal the number of depth controls in the enum, since these index
// depthMsOf.
template class EnsembleCore<Ensemble330Param, 2>;
template class EnsembleCore<EnsembleArpParam, 3>;

VFX_Ensemble330::VFX_Ensemble330()
    : EnsembleCore(ensemble330Defaults, {0.0, 0.5}, {0.0, 0.5}, 0.5f) {}

void VFX_Ensemble330::parameterChanged(Param name, float v) {
    switch (name) {
    case Param::depth1:
    case Param::depth2:
        // The index counts from depth1, so the depth names must stay adjacent and in voice order
        // in the enum.
        depthMsOf[size_t(name) - size_t(Param::depth1)] = depthMs(v);
        break;
    case Param::amountSlow:
    case Param::amountFast: {
        // Both amounts are read back instead of using v, because a change to either can alter both
        // weights.
        const float slow = param(Param::amountSlow), fast = param(Param::amountFast);
        const float k = normaliser(slow, fast);
        slowWeight.fill(slow * k);
        fastWeight.fill(fast * k);
        break;
    }
    default:
        changeShared(name, v);
        break;
    }
}

VFX_EnsembleArp::VFX_EnsembleArp()
    : EnsembleCore(ensembleArpDefaults, {0.0, 1.0 / 3.0, 2.0 / 3.0}, {0.0, 0.5, 0.75},
                   1.0f / 3.0f) {}

void VFX_EnsembleArp::parameterChanged(Param name, float v) {
    switch (name) {
    case Param::depth1:
    case Param::depth2:
    case Param::depth3:
        depthMsOf[size_t(name) - size_t(Param::depth1)] = depthMs(v);
        break;
    case Param::amount1:
    case Param::amount2:
    case Param::amount3: {
        // The first voices take the first and second amounts, the third the first and third.
        const float a1 = param(Param::amount1), a2 = param(Param::amount2),
                    a3 = param(Param::amount3);
        // Each pair is normalised by itself. Amounts of 0.6, 0.2 and 0.9 leave the first two
        // voices at 0.6 slow and 0.2 fast, while the third is scaled by 1 / 1.5 to 0.4 slow and
        // 0.6 fast.
        const float k12 = normaliser(a1, a2), k13 = normaliser(a1, a3);
        slowWeight = {a1 * k12, a1 * k12, a1 * k13};
        fastWeight = {a2 * k12, a2 * k12, a3 * k13};
        break;
    }
    default:
        changeShared(name, v);
        break;
    }
}
