#include "dsp/effects/inserts/colour/FreqShifter.h"

namespace Kivo::fx {
namespace {

constexpr float lowestCarrierHz = 2.0f;
constexpr float carrierRangeSemitones = 160.0f;
constexpr float offBelow = 0.01f;

} // namespace

FreqShifter::FreqShifter() {
    setSmoothedParameters({&depth, &increment, &rightOffset, &softness, &presence});
    setParameters({{Param::depth, 1.0f},
                   {Param::frequency, 0.5f},
                   {Param::width, 0.0f},
                   {Param::timbre, 0.0f}});
    reset();
}

void FreqShifter::update() {
    const float frequency = param(Param::frequency);
    const float hz = lowestCarrierHz * semitonesToRatio(carrierRangeSemitones * frequency);
    increment.target = clamp01(hz / sampleRate);
    presence.target = frequency > offBelow ? 1.0f : 0.0f;
    depth.target = param(Param::depth);
    rightOffset.target = 0.5f * param(Param::width);
    softness.target = 100.0f - 99.0f * fastPowf(clamp01(param(Param::timbre)), 0.01f);
}

void FreqShifter::render(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        carrier.increment = increment.next();
        const float phase = carrier.advance();
        const Stereo sine{fastSinf(twoPi * phase), fastSinf(twoPi * (phase + rightOffset.next()))};

        const float knee = softness.next();
        const Stereo shaped = sine * (knee + 1.0f) / (abs(sine) + knee);
        const float amount = presence.next() * depth.next();
        block.setFrame(i, block.frame(i) * (shaped * amount + (1.0f - amount)));
    }
}

} // namespace Kivo::fx
