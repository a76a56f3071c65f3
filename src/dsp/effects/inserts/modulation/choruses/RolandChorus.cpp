/*
 * Plays a four-voice chorus with feedback: every voice reads a swept stereo tap, removes its low
 * end with a shared tone filter, and writes the result back with the input. parameterChanged
 * stores delays in milliseconds and the rate in hertz; controlTick converts them to samples and
 * phase steps and aims the ramps that process follows between ticks. The wet level depends on two
 * controls, so wetTarget combines them wherever it is needed. Without allocated lines, process
 * leaves the block unchanged.
 */
#include "dsp/effects/inserts/modulation/choruses/RolandChorus.h"

#include "dsp/core/MixLaws.h"
#include "dsp/effects/inserts/modulation/choruses/ChorusFrames.h"

using namespace Kivo;

namespace {

constexpr float tickSeconds = 0.0005f;
constexpr float longestDelaySeconds = 0.03f;
constexpr float depthScale = 0.2f;
constexpr float largestFeedback = 0.95f;
constexpr float fastestHz = 10.0f;
constexpr float halfTurnDegrees = 180.0f;
constexpr float wetRangeDecibels = 6.0f; ///< either way

/// Each voice's delay range in ms: from, and span.
constexpr std::array<std::pair<float, float>, 4> delayRanges{
    {{0.0f, 50.0f}, {0.5f, 49.0f}, {1.55f, 46.899998f}, {2.6499999f, 44.700005f}}};

constexpr auto defaultParameters = VFX_RolandChorus::byName({
    {RolandChorusParam::delay1, 0.3f},   {RolandChorusParam::delay2, 0.49f},
    {RolandChorusParam::delay3, 0.78f},  {RolandChorusParam::delay4, 0.68f},
    {RolandChorusParam::depth1, 0.82f},  {RolandChorusParam::depth2, 0.41f},
    {RolandChorusParam::depth3, 0.59f},  {RolandChorusParam::depth4, 1.0f},
    {RolandChorusParam::voiceOn1, 1.0f}, {RolandChorusParam::voiceOn2, 1.0f},
    {RolandChorusParam::voiceOn3, 1.0f}, {RolandChorusParam::voiceOn4, 1.0f},
    {RolandChorusParam::feedback, 0.5f}, {RolandChorusParam::tone, 0.0f},
    {RolandChorusParam::lfoRate, 0.23f}, {RolandChorusParam::phase, 0.0f},
    {RolandChorusParam::wetGain, 0.5f},  {RolandChorusParam::mix, 1.0f},
    {RolandChorusParam::pan, 0.5f},      {RolandChorusParam::width, 1.0f},
});

} // namespace

VFX_RolandChorus::VFX_RolandChorus() : FX(defaultParameters) {}

bool VFX_RolandChorus::allocateBuffers() {
    // The longest centre is 25 ms, half of 50 ms, and a modulation of 0.2 stretches it to 30 ms.
    // That is 1440 samples at 48 kHz, plus the 2 that process subtracts for its limit.
    longestDelay = int(longestDelaySeconds * sampleRate) + 2;
    return voiceLines::allocate(voiceList, longestDelay);
}

Kivo::EffectMemoryPtr VFX_RolandChorus::makeBuffers() const {
    return voiceLines::make<voices>(int(longestDelaySeconds * sampleRate) + 2);
}

bool VFX_RolandChorus::takeBuffers(Kivo::EffectMemoryPtr& memory, Kivo::EffectMemoryPtr& shell) {
    if (!voiceLines::take(voiceList, memory, shell))
        return false;
    longestDelay = int(longestDelaySeconds * sampleRate) + 2;
    return true;
}

Kivo::EffectMemoryPtr VFX_RolandChorus::giveBackBuffers(Kivo::EffectMemoryPtr& shell) {
    return voiceLines::giveBack(voiceList, shell);
}

void VFX_RolandChorus::freeBuffers() {
    voiceLines::release(voiceList);
}

void VFX_RolandChorus::clearBuffers() {
    voiceLines::clear(voiceList);
    // The filter state feeds the lines, so it must be cleared with them or the old sound would
    // leak back in.
    toneState = {};
}

void VFX_RolandChorus::prepare() {
    if (voiceList[0].left.isAllocated() &&
        longestDelay != int(longestDelaySeconds * sampleRate) + 2)
        allocateBuffers();
    clearBuffers();
    interval = std::max(1, int(sampleRate * tickSeconds));
    countdown = 0;
    for (auto& voice : voiceList) {
        voice.phase = 0;
        voice.modulationLeft = voice.modulationRight = {};
    }
    for (auto* glide : {&dry, &wet})
        glide->setSampleRate(sampleRate, FXSmoother::slowMs);
    image.setSampleRate(sampleRate);
    // Only the tone coefficients have the sample rate built in; delays and rate are converted at
    // each tick.
    parameterChanged(Param::tone, param(Param::tone));
}

void VFX_RolandChorus::snapSmoothers() {
    dry.snap();
    wet.snap();
    image.snap();
}

void VFX_RolandChorus::parameterChanged(Param name, float v) {
    const int index = int(name);
    switch (name) {
    case Param::delay1:
    case Param::delay2:
    case Param::delay3:
    case Param::delay4: {
        // The delay names come first in the enum, so their value is the voice index. The second
        // voice at 0.49 gets 0.49 x 49 + 0.5 = 24.51 ms.
        const auto [from, span] = delayRanges[size_t(index)];
        voiceList[size_t(index)].delayMs = v * span + from;
        break;
    }
    case Param::depth1:
    case Param::depth2:
    case Param::depth3:
    case Param::depth4:
        voiceList[size_t(index - int(Param::depth1))].depth = v * depthScale;
        break;
    case Param::voiceOn1:
    case Param::voiceOn2:
    case Param::voiceOn3:
    case Param::voiceOn4:
        voiceList[size_t(index - int(Param::voiceOn1))].on = v >= 0.5f ? 1.0f : 0.0f;
        break;
    case Param::feedback:
        feedback = v * largestFeedback;
        break;
    case Param::tone:
        tone = TonePole::at(v, sampleRate);
        break;
    case Param::lfoRate:
        // A control of 0.23 gives the voices 2.3, 1.15, 0.575 and about 0.29 Hz in turn.
        lfoHz = v * fastestHz;
        break;
    case Param::phase:
        offset = analogLfo::fromDegrees(v * halfTurnDegrees);
        break;
    case Param::wetGain:
        // The middle setting is 0 dB, a gain of 1; the ends are about 0.5 and 2.
        wetLevel = decibelsToGain(wetRangeDecibels * (2.0f * v - 1.0f));
        wet.target = wetTarget();
        break;
    case Param::mix:
        // Only the dry gain comes from the mix law here, as the wet one also needs wetLevel.
        dry.target = parabolicMix(clamp01(v)).dry;
        wet.target = wetTarget();
        break;
    case Param::pan:
        image.setPan(v);
        break;
    case Param::width:
        image.setWidth(v);
        break;
    case Param::count:
        break;
    }
}

float VFX_RolandChorus::wetTarget() const {
    const float mix = clamp01(param(Param::mix));
    // The curve rises quickly and then flattens: a mix of 0.5 already gives 0.75 of wetLevel, and
    // 1 gives all of it.
    return mix * wetLevel * (2.0f - mix);
}

void VFX_RolandChorus::controlTick() {
    const float perSample = 1.0f / float(interval);
    const auto step =
        analogLfo::Phase(analogLfo::increment(lfoHz, invSampleRate) * analogLfo::Phase(interval));
    for (size_t i = 0; i < voiceList.size(); ++i) {
        auto& voice = voiceList[i];
        voice.modulationLeft.aim(analogLfo::shape(voice.phase) * 4.0f * voice.depth, perSample);
        voice.modulationRight.aim(analogLfo::shape(voice.phase + offset) * 4.0f * voice.depth,
                                  perSample);
        voice.phase += step >> i; // each voice at half the rate of the one before
        // The factor halves the delay and turns milliseconds into seconds: 15 ms at 48 kHz is a
        // centre of 360 samples. It is not smoothed, so a new delay takes effect in one step at
        // the tick.
        voice.centre = sampleRate * voice.delayMs * 0.0005f;
    }
    // The share stays a quarter however many voices are on, so switching one off does not raise
    // the others.
    voiceScale = 1.0f / float(voices);
}

void VFX_RolandChorus::process(StereoBlock block) {
    if (!voiceList[0].left.isAllocated())
        return;
    wet.target = wetTarget();
    const float longest = float(longestDelay - 2);
    playChorusFrames(
        block, countdown, interval, dry, wet, image, voiceScale, [this] { controlTick(); },
        [&](Stereo x) {
            Stereo sum;
            for (auto& voice : voiceList) {
                const Stereo delay{voice.centre * (1.0f - voice.modulationLeft.next()),
                                   voice.centre * (1.0f + voice.modulationRight.next())};
                // The value written below depends on these taps, so reading comes first and the
                // delay is held at one sample or more.
                const Stereo tap{voice.left.readLinear(limit(delay.left, 1.0f, longest)),
                                 voice.right.readLinear(limit(delay.right, 1.0f, longest))};
                // One tone filter per side, which the voices pass through in turn.
                const Stereo y = tap - tone.lowPass(toneState, tap);
                voice.left.write(feedback * y.left + x.left);
                voice.right.write(feedback * y.right + x.right);
                // A voice that is off still runs its lines and the shared filter; it is only left
                // out of the sum. Switched on again, it plays from a filled line.
                sum += y * (voice.on * wet.current);
            }
            return sum;
        });
}
