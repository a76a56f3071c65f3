/*
 * Steps one envelope per voice at the control rate, from delay through attack, hold, decay and
 * sustain to release. Each tick moves the current stage forward and derives the level from its
 * progress; a stage that runs out hands over to the next one that takes time. Times and sustain
 * are read with their modulation on each tick, so changes act in the middle of a stage. A note-off
 * jumps to the release from any stage but idle.
 */
#include "dsp/modulators/DAHDSR.h"

namespace Kivo {
namespace {

using Stage = DahdsrStage;

constexpr float inaudibleLevel = 1.0f / 32768.0f; ///< a decay to below this ends the note
constexpr float releaseTimeBias = 0.001f;

/// e^(-6 x), lowered and stretched to run from exactly 1 to exactly 0.
constexpr float exponentialFall(float progress) {
    // The [4/4] Pade approximant: the ratio of one polynomial at -x and at x. It is 1/196 at 6.
    constexpr float lastValue = 1.0f / 196.0f;
    // At progress 1 the polynomials are 9456 and 9360, and 96 / 18816 is 1/196, which the last
    // line moves to 0. Halfway the result is about 0.045.
    const float x = 6.0f * progress, x2 = x * x;
    const float even = (x2 + 180.0f) * x2 + 1680.0f;
    const float odd = (20.0f * x2 + 840.0f) * x;
    return ((even - odd) / (even + odd) - lastValue) * (1.0f / (1.0f - lastValue));
}

} // namespace

CModSource_DAHDSR::CModSource_DAHDSR() {
    setParameter(Param::sustain, 1.0f);
    setParameter(Param::release, 0.5f);
    setParameter(Param::timeScale, 15.0f);
    setParameter(Param::attackShape, 0.7f);
}

void CModSource_DAHDSR::setParameter(ParamIndex index, float value) {
    // Sustain is stored squared, so 0.5 becomes 0.25. `getParameter` returns the stored value;
    // passing that back in would square it again.
    if (index == Param::sustain)
        value *= value;
    else if (index == Param::attackCurve || index == Param::releaseCurve)
        value = value >= 0.5f ? 1.0f : 0.0f;

    if (index.isBelow(Param::count))
        params[size_t(index.number)] = value;
}

float CModSource_DAHDSR::getParameter(ParamIndex index) const {
    return index.isBelow(Param::count) ? param(index.as<Param>()) : 0.0f;
}

float CModSource_DAHDSR::modulated(const Voice& voice, VoiceParam name) const {
    // Listed in the order of `VoiceParam`, whose value is the index both here and into the
    // offsets.
    constexpr std::array bases{Param::attack, Param::hold, Param::decay, Param::sustain,
                               Param::release};
    return clamp01(param(bases[size_t(name)]) + voice.offsets[size_t(name)]);
}

float CModSource_DAHDSR::fallingShape(float progress) const {
    return param(Param::releaseCurve) != 0.0f ? exponentialFall(progress) : 1.0f - progress;
}

/// Picks the first later stage that takes any time.
void CModSource_DAHDSR::enterStageAfter(Stage finished, Voice& voice) const {
    const auto enter = [&](Stage stage, float level) {
        voice.stage = stage;
        voice.level = level;
    };
    const float sustain = modulated(voice, VoiceParam::sustain);
    // Whatever the finished stage overshot is dropped; the next one starts at 0.
    voice.progress = 0.0f;

    // Each case falls through while the stage it would enter has no length. With attack, hold and
    // decay at 0, a finished delay leads directly to sustain.
    switch (finished) {
    case Stage::start:
        if (param(Param::delay) > 0.0f)
            return enter(Stage::delay, 0.0f);
        [[fallthrough]];
    case Stage::delay:
        if (modulated(voice, VoiceParam::attack) > 0.0f)
            return enter(Stage::attack, voice.level);
        [[fallthrough]];
    case Stage::attack:
        if (modulated(voice, VoiceParam::hold) > 0.0f)
            return enter(Stage::hold, 1.0f);
        [[fallthrough]];
    case Stage::hold:
        if (modulated(voice, VoiceParam::decay) > 0.0f && sustain < 1.0f)
            return enter(Stage::decay, 1.0f);
        return enter(Stage::sustain, sustain);
    case Stage::decay:
        return enter(sustain < inaudibleLevel ? Stage::idle : Stage::sustain, sustain);
    default:
        return enter(Stage::idle, 0.0f);
    }
}

/// Moves one tick through the stage. False when that ended it and the next one has been entered.
bool CModSource_DAHDSR::advance(Voice& voice, float time) const {
    // The cube gives fine control over short times: at a scale of 15, a setting of 0.5 lasts 1.875
    // times `controlRate` ticks, and 0.1 only 0.015 times. A stage of one tick or less, zero
    // included, ends at once without a division.
    const float ticks = time * time * time * param(Param::timeScale) * controlRate;
    const float progress = voice.progress + (ticks > 1.0f ? 1.0f / ticks : 1.0f);
    if (progress >= 1.0f) {
        enterStageAfter(voice.stage, voice);
        return false;
    }
    voice.progress = progress;
    return true;
}

void CModSource_DAHDSR::tick(int voiceIndex) {
    Voice& voice = voices[size_t(voiceIndex)];
    // The first stage is chosen here, on the first tick, and also makes its first step in this
    // tick.
    if (voice.stage == Stage::start)
        enterStageAfter(Stage::start, voice);

    switch (voice.stage) {
    case Stage::delay:
        advance(voice, param(Param::delay));
        break;
    case Stage::attack:
        // The level is written only while the stage goes on. When it ends, the next stage has
        // already set its own level, which must not be overwritten; decay and release follow the
        // same rule.
        if (advance(voice, modulated(voice, VoiceParam::attack)))
            voice.level = param(Param::attackCurve) != 0.0f
                              ? bendRamp(voice.progress, param(Param::attackShape))
                              : voice.progress.get();
        break;
    case Stage::hold:
        advance(voice, modulated(voice, VoiceParam::hold));
        break;
    case Stage::decay:
        // With a sustain of 0.25 and the linear curve, half the decay gives 0.25 + 0.75 * 0.5 =
        // 0.625.
        if (advance(voice, modulated(voice, VoiceParam::decay)))
            voice.level = interpolateLinear(modulated(voice, VoiceParam::sustain), 1.0f,
                                            fallingShape(voice.progress));
        break;
    case Stage::sustain:
        voice.level = modulated(voice, VoiceParam::sustain);
        break;
    case Stage::release:
        if (advance(voice, modulated(voice, VoiceParam::release) + releaseTimeBias))
            voice.level = voice.releaseStart * fallingShape(voice.progress);
        break;
    case Stage::idle:
    case Stage::start:
        break;
    }
}

void CModSource_DAHDSR::noteOff(int voiceIndex) {
    Voice& voice = voices[size_t(voiceIndex)];
    if (voice.stage == Stage::idle)
        return;
    // Without a release the voice becomes idle at level 0 right away, not on the next tick.
    if (modulated(voice, VoiceParam::release) == 0.0f)
        return enterStageAfter(Stage::release, voice);

    // A note shorter than one tick has no level yet, but should still be heard.
    voice.releaseStart =
        voice.stage == Stage::start ? modulated(voice, VoiceParam::sustain) : voice.level.get();
    // The release starts from the level reached so far, so a note let go during its attack falls
    // from there. A second note-off during the release restarts it from the current level.
    voice.progress = 0.0f;
    voice.stage = Stage::release;
}

} // namespace Kivo
