/*
 * Plays one to three swept delay voices on each side, with the layout choosing their number,
 * ranges and spacing. Memory arrives in steps: `makeLines` allocates it, `swapLines` exchanges it
 * with the voices', and `tookLines` records its length and asks for a fresh start. `update` turns
 * the controls into increments, sweep ranges and glide targets, and calls `spreadPhases` when the
 * layout or width has changed. `render` then picks the loop for the layout, where `Voice::next`
 * advances each sweep by one sample.
 */
#include "dsp/effects/inserts/modulation/choruses/Chorus.h"

#include "dsp/core/stages/EffectLfo.h"

#include <algorithm>

namespace Kivo::fx {
namespace {

constexpr float memorySeconds = 0.03f;
constexpr float delayGlideStep = 0.001f;
constexpr float slowestSweepHz = 0.01f; ///< before the layout's rate factor

} // namespace

Chorus::Chorus(Layout layout) {
    setSmoothedParameters({&gains.dry, &gains.wet});
    for (auto& voice : voices) {
        voice.delay = SmoothedParam(0.0f, delayGlideStep);
        addSmoothedParameter(voice.delay);
        addSmoothedParameter(voice.feedback);
    }
    // The mix goes first, as it sets the levels that follow it.
    setParameters({{Param::mix, 0.0f},
                   {Param::dry, 0.3f},
                   {Param::wet, 0.7f},
                   {Param::layout, float(layout)},
                   {Param::time, 1.0f},
                   {Param::speed, 0.1f},
                   {Param::depth, 0.9f},
                   {Param::feedback, 0.0f},
                   {Param::width, 1.0f}});
}

Chorus::Layout Chorus::layout() const {
    // Clamped before the conversion, so `shape` cannot index outside its table.
    return Layout(int(limit(param(Param::layout), 0.0f, float(Layout::flanger))));
}

const Chorus::Shape& Chorus::shape() const {
    static constexpr Shape shapes[] = {
        {.voicesPerSide = 2,
         .rateFactor = 3.0f,
         .depthFactor = 0.5f,
         .timeFactor = 0.49f,
         .timeOffset = 0.01f,
         .feedbackFactor = 1.0f,
         .phaseSpread = 1.0f / 6.0f},
        {.voicesPerSide = 3,
         .rateFactor = 3.0f,
         .depthFactor = 0.5f,
         .timeFactor = 0.49f,
         .timeOffset = 0.01f,
         .feedbackFactor = 1.0f,
         .phaseSpread = 0.1f},
        {.voicesPerSide = 1,
         .rateFactor = 1.0f,
         .depthFactor = 0.05f,
         .timeFactor = 0.045f,
         .timeOffset = 0.05f,
         .feedbackFactor = -0.9f,
         .phaseSpread = 0.5f},
    };
    static_assert(std::size(shapes) == size_t(Layout::flanger) + 1);
    return shapes[size_t(layout())];
}

bool Chorus::makeLines(ChorusLines& lines) const {
    // Stops at the first line that cannot be allocated and returns false; the voices' own memory
    // is untouched.
    return std::ranges::all_of(
        lines, [&](auto& line) { return line.allocate(int(sampleRate * memorySeconds)); });
}

void Chorus::swapLines(ChorusLines& other) {
    // The former memory leaves through `other`, so nothing is allocated or freed here.
    for (size_t i = 0; i < voices.size(); ++i)
        std::swap(voices[i].memory, other[i]);
}

void Chorus::tookLines() {
    // Must match the length used in `makeLines`, as it bounds every read.
    memoryLength = int(sampleRate * memorySeconds);
    snapping = true;
    refresh();
}

void Chorus::reset() {
    if (active) {
        for (auto& voice : voices) {
            voice.memory.clear();
            voice.phase = 0.0f;
        }
        // Matches no layout, so the next update spreads the phases that were just zeroed.
        spreadLayout = -1.0f;
        refresh();
    }
    InsertEffect::reset();
}

// At full width the chorus puts its left voices at 0 and 1/3 of a cycle and its right ones at 1/6
// and 1/2. With one voice a side, the left keeps its running phase and the right is aligned to it.
void Chorus::spreadPhases() {
    const auto& voicing = shape();
    const bool spreadsLeft = voicing.voicesPerSide > 1;
    const float offset = spreadsLeft ? param(Param::width) * voicing.phaseSpread : 0.0f;
    for (int k = 0; k < voicing.voicesPerSide; ++k) {
        if (spreadsLeft)
            leftVoice(k).phase = float(k) * 2.0f * voicing.phaseSpread;
        rightVoice(k).phase = fractionalPart(leftVoice(k).phase + offset);
    }
    spreadLayout = param(Param::layout);
    spreadWidth = param(Param::width);
}

// The delay is longest at phase 0 and falls to `centre` at phase 0.5; the parabola rounds the long
// end of the sweep. At phase 0.25 it adds 0.75 of the depth.
float Chorus::Voice::delayTarget(float longestDelay) const {
    const float t = std::abs(2.0f * phase - 1.0f);
    return std::min(depth * t * (2.0f - t) + centre, longestDelay);
}

void Chorus::update() {
    if (param(Param::layout) != spreadLayout || param(Param::width) != spreadWidth)
        spreadPhases();

    const auto& voicing = shape();
    const float length = float(memoryLength);
    // Squaring gives finer control of slow sweeps: a speed of 0.1 makes 0.02, or 0.06 Hz after the
    // chorus's factor of 3.
    const float hertz = (squared(param(Param::speed)) + slowestSweepHz) * voicing.rateFactor;
    // The ensemble's voices drift apart in rate rather than in phase.
    const float rateSpread = voicing.voicesPerSide == 3 ? 1.0f - 0.5f * param(Param::width) : 1.0f;
    for (int k = 0; k < voicing.voicesPerSide; ++k)
        for (auto* voice : {&leftVoice(k), &rightVoice(k)}) {
            voice->increment = hertz / sampleRate * std::pow(rateSpread, float(k));
            voice->depth = voicing.depthFactor * param(Param::depth) * length;
            voice->centre = (voicing.timeFactor * param(Param::time) + voicing.timeOffset) * length;
            voice->feedback.target = voicing.feedbackFactor * param(Param::feedback);
            // `Voice::next` sets this target again for each sample; here it gives the snap below
            // the right place to land.
            voice->delay.target = voice->delayTarget(longestDelay());
            if (snapping) {
                voice->delay.snap();
                voice->feedback.snap();
            }
        }

    gains.dry.target = param(Param::dry);
    gains.wet.target = param(Param::wet);
    if (snapping) {
        gains.dry.snap();
        gains.wet.snap();
        // Cleared only after the voices and both gains have snapped, so later updates glide.
        snapping = false;
    }
}

float Chorus::Voice::next(float input, float longestDelay) {
    delay.target = delayTarget(longestDelay);
    // Read before the write, so the delay must be at least one sample; the upper limit keeps the
    // read inside the memory.
    const float value = memory.readLinear(limit(delay.next(), 1.0f, longestDelay));
    memory.write(feedback.next() * value + input);
    phase = wrapPhase(phase + increment);
    return value;
}

template <int voicesPerSide, bool sumInputs>
void Chorus::renderVoices(StereoBlock block) {
    const float longest = longestDelay();
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        // The ensemble feeds both sides the average of the inputs, so its stereo image comes from
        // the voices alone.
        const Stereo in = sumInputs ? Stereo(0.5f * (x.left + x.right)) : x;
        Stereo voiceSum;
        for (int k = 0; k < voicesPerSide; ++k) {
            voiceSum.left += leftVoice(k).next(in.left, longest);
            voiceSum.right += rightVoice(k).next(in.right, longest);
        }
        block.setFrame(i, gains.mix(x, voiceSum));
    }
}

// The voice counts must agree with `voicesPerSide` in `shape`, because `update` prepares only that
// many voices.
void Chorus::render(StereoBlock block) {
    switch (layout()) {
    case Layout::chorus:
        return renderVoices<2, false>(block);
    case Layout::ensemble:
        return renderVoices<3, true>(block);
    case Layout::flanger:
        return renderVoices<1, false>(block);
    }
}

} // namespace Kivo::fx
