/*
 * Compresses each channel with a gain that follows its own compressed output, over the whole
 * spectrum or over one band of it. update() turns the controls into targets and picks the band.
 * For each frame render() steps the glides and filters, isolates the band, applies the gains left
 * by the previous frame and lets each gain follow the result. Until the first render() after a
 * reset, a new threshold or band applies at once; from then on the threshold glides and the band
 * crossfades.
 */
#include "dsp/effects/inserts/dynamics/Compressor.h"

namespace Kivo::fx {
namespace {

constexpr float makeUpRangeDecibels = 48.0f;
constexpr float lowestGain = 0.0001f;
constexpr float bandFadeSeconds = 0.02f;
constexpr float settledThreshold = 1e-6f; ///< of the control: far below a hundredth of a decibel

} // namespace

Compressor::Compressor() {
    setSmoothedParameters({&threshold, &makeUp, &amount, &lowCut, &highCut});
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
    // With a release factor of 0.9999 and the lower gain at 0.5, this adds 3 x 0.5 / 0.0001 =
    // 15000 samples to the default tail; with no reduction it adds none.
    constexpr float timeConstants = 3.0f;
    const float reduction = 1.0f - std::min(left.gain, right.gain);
    return int(timeConstants * reduction / (1.0f - times.release)) + defaultTailSamples;
}

void Compressor::update() {
    // The sensitivity further down is built from these factors and the current threshold, so both
    // have to be up to date before it.
    times = {.attack = timeToCoefficient(param(Param::attack), sampleRate),
             .release = timeToCoefficient(param(Param::release), sampleRate)};
    threshold.target = param(Param::threshold);
    if (!playing)
        threshold.snap();
    sensitivity = times.sensitivity() / thresholdToGain(threshold.current);
    makeUp.target = decibelsToGain(makeUpRangeDecibels * param(Param::makeUp));
    amount.target = squared(param(Param::amount));

    const float low = param(Param::lowCut), high = param(Param::highCut);
    lowCut.target = clamp01(rateFactor * squared(low));
    highCut.target = clamp01(rateFactor * squared(high));
    // A low cut of 0 and a high cut of 1 count as off: 0.2 and 0.7 give betweenCuts, 0.2 and 1
    // give aboveLowCut. Cuts that meet or cross leave nothing to compress.
    if (high <= low)
        wantedBand = Band::nothing;
    else if (high >= 1.0f)
        wantedBand = low > 0.0f ? Band::aboveLowCut : Band::everything;
    else
        wantedBand = low > 0.0f ? Band::betweenCuts : Band::belowHighCut;
    if (!playing)
        band = wantedBand;
    // At least 1, because render() divides by it.
    fadeLength = std::max(1, int(bandFadeSeconds * sampleRate));
    fadeLeft = std::min(fadeLeft, fadeLength); // a new rate may shorten a fade under way

    meters.setSampleRate(sampleRate);
}

void Compressor::reset() {
    InsertEffect::reset();
    band = wantedBand;
    fadeLeft = 0;
    playing = false;
    sensitivity = times.sensitivity() / thresholdToGain(threshold.current);
}

/// The threshold glides in decibels, so that a fast attack cannot turn a step of it into a click.
void Compressor::glideThreshold() {
    if (threshold.current == threshold.target)
        return;
    // Snapping once close makes the test above true, which ends the conversion to gain on every
    // sample.
    if (std::abs(threshold.next() - threshold.target) < settledThreshold)
        threshold.snap();
    sensitivity = times.sensitivity() / thresholdToGain(threshold.current);
}

void Compressor::filter(Stereo x) {
    lowCutFilter.process(x, lowCut.current);
    highCutFilter.process(x, highCut.current);
    // Has to come after the low cut's own step, whose fresh high output it takes.
    bandHighCutFilter.process(lowCutFilter.high, highCut.current);
}

Stereo Compressor::isolated(Band of, Stereo x) const {
    switch (of) {
    case Band::everything:
        return x;
    case Band::aboveLowCut:
        // Taken as a difference, so that at full amount output() leaves exactly the low part
        // uncompressed: x - (x - low) = low.
        return x - lowCutFilter.low;
    case Band::belowHighCut:
        return highCutFilter.low;
    case Band::betweenCuts:
        return bandHighCutFilter.low;
    case Band::nothing:
        break;
    }
    return {};
}

Stereo Compressor::output(Band of, Stereo x, Stereo isolated, Stereo gains) const {
    if (of == Band::nothing)
        return x;
    const Stereo compressed = isolated * gains;
    // With an amount of 0.5, a make-up of 1 and a gain of 0.5, the band comes out at 0.5 + 0.5 x
    // 0.5 = 0.75 of its level.
    return (x - amount.current * isolated) + amount.current * makeUp.current * compressed;
}

void Compressor::render(StereoBlock block) {
    playing = true;
    for (int i = 0; i < block.size(); ++i) {
        if (fadeLeft == 0 && band != wantedBand) {
            fadingFrom = band;
            band = wantedBand;
            fadeLeft = fadeLength;
        }
        for (auto* glide : {&makeUp, &amount, &lowCut, &highCut})
            glide->next();
        glideThreshold();

        const Stereo x = block.frame(i);
        filter(x);
        // The filters have been stepped by now, but the gains stand still and go on from the same
        // values when a band returns.
        if (band == Band::nothing && fadeLeft == 0) {
            meters.push(1.0f, x);
            continue;
        }

        const Stereo gains(left.gain, right.gain);
        const Stereo kept = isolated(band, x);
        Stereo y = output(band, x, kept, gains);
        if (fadeLeft > 0) {
            const float oldShare = float(fadeLeft--) / float(fadeLength);
            y = interpolateLinear(y, output(fadingFrom, x, isolated(fadingFrom, x), gains),
                                  oldShare);
        }
        // The gains follow the band before make-up and amount, so neither control shifts where
        // compression sets in. During a fade they already follow the new band alone.
        if (band != Band::nothing) {
            const Stereo compressed = kept * gains;
            left.follow(compressed.left, sensitivity, lowestGain, times);
            right.follow(compressed.right, sensitivity, lowestGain, times);
        }
        block.setFrame(i, y);
        meters.push(band == Band::nothing ? 1.0f : left.gain, y);
    }
}

} // namespace Kivo::fx
