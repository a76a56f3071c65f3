#include "dsp/effects/inserts/distortion/Fuzzer.h"

#include "dsp/effects/inserts/distortion/Shapers.h"

namespace Kivo::fx {
namespace {

// Fast enough to follow single half-waves, which is what makes the even harmonics.
constexpr float attackMs = 0.1f;
constexpr float releaseMs = 10.0f;

constexpr float fullDrive = 100.0f;

} // namespace

Fuzzer::Fuzzer() {
    setSmoothedParameters({&gains.dry, &gains.wet, &distortion, &fuzz});
    setParameters({{Param::dry, 0.0f},
                   {Param::wet, 0.0f},
                   {Param::lowCut, 0.3f},
                   {Param::highCut, 0.7f},
                   {Param::distortion, 0.5f},
                   {Param::fuzz, 0.5f}});
}

void Fuzzer::update() {
    for (auto& stage : lowCuts)
        stage.setCorner(bandEdgeToHz(param(Param::lowCut)), sampleRate);
    for (auto& stage : highCuts)
        stage.setCorner(bandEdgeToHz(param(Param::highCut)), sampleRate);
    for (auto* envelope : {&leftEnvelope, &rightEnvelope}) {
        envelope->attack = decayCoefficient(attackMs, sampleRate);
        envelope->release = decayCoefficient(releaseMs, sampleRate);
    }
    dcBlocker.setCorner(clippingOffsetHz, sampleRate);

    distortion.target = param(Param::distortion);
    fuzz.target = param(Param::fuzz);
    gains.dry.target = squared(param(Param::dry));
    gains.wet.target = squared(param(Param::wet));
}

void Fuzzer::render(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        const Stereo x = block.frame(i);
        Stereo band = x;
        for (auto& stage : lowCuts)
            band = stage.highPass(band);
        for (auto& stage : highCuts)
            band = stage.lowPass(band);

        const Stereo driven = (1.0f + fullDrive * cubed(distortion.next())) * band;
        const Stereo envelope{leftEnvelope.process(driven.left),
                              rightEnvelope.process(driven.right)};
        const Stereo clipped = softClip(driven + fuzz.next() * envelope);
        block.setFrame(i, gains.mix(x, dcBlocker.process(clipped)));
    }
}

} // namespace Kivo::fx
