/*
 * Runs each voice through a delay line that feeds back into itself, its length set by the cutoff.
 * `tick` captures the settings; `process` glides delay and feedback towards them and keeps the
 * values reached for the next block. The lines are sized by the sample rate, so a new rate
 * allocates them again.
 */
#include "dsp/filters/models/CombFilter.h"

#include "dsp/core/Smoother.h"

#include <utility>

namespace Kivo {
namespace {

constexpr float lineSeconds = 0.015289075f; ///< one period of C2
constexpr float glideStep = 0.01f;          ///< per sample at the reference rate

} // namespace

void CFilter_Comb::allocateVoices() {
    // At 44100 Hz this gives 674 - 1 = 673 samples. The floor of 1 matches the shortest delay that
    // `process` allows.
    longestDelay = std::max(1, int(sampleRate * lineSeconds) - 1);
    for (auto& voice : voices)
        voice.line.allocate(longestDelay);
}

void CFilter_Comb::setSampleRate(float rate) {
    if (rate == sampleRate)
        return;
    FilterModule::setSampleRate(rate);
    allocateVoices();
}

void CFilter_Comb::clearVoice(int voiceIndex) {
    auto& voice = voices[size_t(voiceIndex)];
    voice.line.clear();
    voice.primed = false;
}

void CFilter_Comb::process(StereoBlock block, int voiceIndex) {
    auto& voice = voices[size_t(voiceIndex)];
    if (!voice.line.isAllocated())
        return;

    const auto [cutoff, resonance, drive] = voice.settings;
    const bool negative = mode == Mode::feedbackNegative || mode == Mode::feedForwardNegative;
    const bool feedForward = mode == Mode::feedForwardPositive || mode == Mode::feedForwardNegative;

    // Half a period puts the first peak at the cutoff with negative feedback; with positive
    // feedback it lies an octave higher.
    const float halfPeriod = sampleRate / (2.0f * keyRangeToHz(cutoff));
    // At resonance 0.8 and cutoff 0.5, full drive leaves 0.8 * 0.4 = 0.32 of feedback.
    const float amount = resonance * (1.0f - drive + drive * cutoff * resonance);
    Smoother delay{glideStep * rateScale, voice.delay,
                   limit(halfPeriod, 1.0f, float(longestDelay))};
    Smoother feedback{glideStep * rateScale, voice.feedback, negative ? -amount : amount};
    // After `clearVoice` a voice starts on its targets instead of gliding in from the last note's
    // values.
    if (!std::exchange(voice.primed, true)) {
        delay.snap();
        feedback.snap();
    }

    const float dry = feedForward ? 1.0f : 0.0f;
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        const Stereo delayed = voice.line.readLinear(delay.current);
        voice.line.write(feedback.current * delayed + x);
        block.setFrame(i, delayed - dry * x);
        delay.next();
        feedback.next();
    }
    voice.delay = delay.current;
    voice.feedback = feedback.current;
}

} // namespace Kivo
