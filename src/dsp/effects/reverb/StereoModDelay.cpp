/*
 * Delays each channel by a swept time and feeds the damped, inverted output into the opposite
 * channel. `process` runs both sides for a frame before it writes either return, so each side
 * hears the other only through its feedback delay.
 */
#include "dsp/effects/reverb/StereoModDelay.h"

namespace Kivo {

void CStereoModDelay_32::Side::setSweep(float hz, float samples) {
    lfo.step = twoPi * hz / referenceRate;
    depth = 0.5f * std::trunc(samples);
}

inline float CStereoModDelay_32::Side::process(float x) {
    // With `lag` between -1 and 1, a sweep of 7.9 is cut to 7, `depth` is 3.5 and the delay runs
    // from 1 to 8. The maximum keeps an overshoot below -1 from shortening it further.
    const float y = swept.readLinear(1.0f + std::max(0.0f, (lfo.lag + 1.0f) * depth));
    swept.write(x + returning.read(feedbackDelay));
    lfo.advance();
    return y;
}

CStereoModDelay_32::CStereoModDelay_32(int longestFeedbackDelay)
    : left(longestFeedbackDelay), right(longestFeedbackDelay) {}

void CStereoModDelay_32::setFeedbackDelays(int leftSamples, int rightSamples) {
    left.feedbackDelay = leftSamples;
    right.feedbackDelay = rightSamples;
}

void CStereoModDelay_32::setFeedbackDecay(double gainPerSample) {
    // Uses the stored delays, so set those first: 0.999 per sample over 1000 samples leaves about
    // 0.37.
    feedbackGain = {float(std::pow(gainPerSample, left.feedbackDelay)),
                    float(std::pow(gainPerSample, right.feedbackDelay))};
}

void CStereoModDelay_32::setDamping(float pole) {
    constexpr float dampingFactor = 0.6f;
    // The two weights sum to less than 1 for a pole above 0: at 0.5 they are 0.5 and 0.3, and a
    // steady input settles at 0.71.
    dampingInput = 1.0f - pole;
    dampingMemory = dampingFactor * pole;
}

void CStereoModDelay_32::setSweep(Stereo hz, Stereo samples) {
    left.setSweep(hz.left, samples.left);
    right.setSweep(hz.right, samples.right);
}

void CStereoModDelay_32::clear() {
    for (auto* side : {&left, &right}) {
        side->swept.clear();
        side->returning.clear();
    }
    damped = {};
}

void CStereoModDelay_32::process(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        const Stereo y{left.process(x.left), right.process(x.right)};
        block.setFrame(i, y);

        damped = damped * dampingMemory + y * dampingInput;
        const Stereo crossing = -damped * feedbackGain;
        left.returning.write(crossing.right);
        right.returning.write(crossing.left);
    }
}

} // namespace Kivo
