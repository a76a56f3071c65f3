#include "dsp/effects/inserts/dynamics/Compressor.h"

namespace Kivo::fx {
namespace {

constexpr float makeUpRangeDecibels = 48.0f;
constexpr float lowestGain = 0.0001f;

} // namespace

Compressor::Compressor() {
    setSmoothedParameters({&makeUp, &amount, &lowCut, &highCut});
    setParameters({{Param::threshold, 0.0f},
                   {Param::attack, 0.0f},
                   {Param::release, 0.5f},
                   {Param::makeUp, 0.0f},
                   {Param::amount, 1.0f},
                   {Param::lowCut, 0.0f},
                   {Param::highCut, 1.0f}});
    reset();
}

/// Long enough for the gain to recover, so that the next sound does not find it turned down.
int Compressor::getTailSamples() const {
    constexpr float timeConstants = 3.0f;
    const float reduction = 1.0f - std::min(left.gain, right.gain);
    return int(timeConstants * reduction / (1.0f - times.release)) + defaultTailSamples;
}

void Compressor::update() {
    times = {.attack = timeToCoefficient(param(Param::attack), sampleRate),
             .release = timeToCoefficient(param(Param::release), sampleRate)};
    sensitivity = times.sensitivity() / thresholdToGain(param(Param::threshold));
    makeUp.target = decibelsToGain(makeUpRangeDecibels * param(Param::makeUp));
    amount.target = squared(param(Param::amount));

    const float low = param(Param::lowCut), high = param(Param::highCut);
    lowCut.target = clamp01(rateFactor * squared(low));
    highCut.target = clamp01(rateFactor * squared(high));
    if (high <= low)
        band = Band::nothing;
    else if (high >= 1.0f)
        band = low > 0.0f ? Band::aboveLowCut : Band::everything;
    else
        band = low > 0.0f ? Band::betweenCuts : Band::belowHighCut;

    meters.setSampleRate(sampleRate);
}

Stereo Compressor::isolate(Stereo x) {
    if (band == Band::everything)
        return x;
    if (band != Band::belowHighCut) {
        lowCutFilter.process(x, lowCut.current);
        if (band == Band::aboveLowCut)
            return x - lowCutFilter.low;
        x = lowCutFilter.high;
    }
    highCutFilter.process(x, highCut.current);
    return highCutFilter.low;
}

void Compressor::render(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        for (auto* glide : {&makeUp, &amount, &lowCut, &highCut})
            glide->next();

        const Stereo x = block.frame(i);
        if (band == Band::nothing) {
            meters.push(1.0f, x);
            continue;
        }

        const Stereo isolated = isolate(x);
        const Stereo compressed = isolated * Stereo(left.gain, right.gain);
        left.follow(compressed.left, sensitivity, lowestGain, times);
        right.follow(compressed.right, sensitivity, lowestGain, times);

        const Stereo y =
            (x - amount.current * isolated) + amount.current * makeUp.current * compressed;
        block.setFrame(i, y);
        meters.push(left.gain, y);
    }
}

} // namespace Kivo::fx
