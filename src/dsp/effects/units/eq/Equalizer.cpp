/*
 * Filters a stereo block with one biquad section of selectable shape and passes the result to a
 * spectrum tap while that is enabled. A change of sample rate only marks the coefficients as
 * dirty; `process` computes them through `computeBand` when it next has to filter. Activation
 * concerns the room of the tap, which shrinks to its idle size on release.
 */
#include "dsp/effects/units/eq/Equalizer.h"

#include <algorithm>

namespace Kivo::fx {
namespace {

// The frequency control is scaled by the reference rate, not the current one, so a setting means
// the same pitch at each sample rate.
constexpr float nyquistHz = referenceRate / 2;
constexpr float lowestHz = 10.0f, highestHz = 18000.0f;
constexpr float gainRangeDecibels = 48.0f;
/// Below this a peak, a shelf or an all-pass leaves the sound as it is.
constexpr float flatDecibels = 1e-5f;

// The control is centred: 0 gives -24 dB, 0.5 gives 0 dB and 1 gives +24 dB.
float decibelsOf(float gain) {
    return gain * gainRangeDecibels - 0.5f * gainRangeDecibels;
}

} // namespace

BiquadCoefficients Equalizer::computeBand(int shape, float hz, float decibels, float q,
                                          float sampleRate) {
    // The limit keeps the angle above zero; dividing by the actual rate places the frequency
    // correctly at that rate.
    const auto design =
        BiquadDesign(double(limit(hz, lowestHz, highestHz)) * double(twoPi) / sampleRate);
    const double amplitude = BiquadDesign::amplitudeOf(decibels);
    const double linear = amplitude * amplitude;
    const auto clampQ = [&](float low, float high) { return double(limit(q, low, high)); };

    switch (Shape(shape)) {
    case Shape::lowPass:
        return design.withQ(clampQ(0.1f, 8.0f)).lowPass();
    case Shape::highPass:
        return design.withQ(clampQ(0.01f, 8.0f)).highPass();
    case Shape::bandPass: {
        const auto band = design.withBandwidth(clampQ(0.01f, 8.0f));
        // The level at the centre is `b0` over `alpha / linear`. As `b0` is built from the sine
        // and not from `alpha`, that level changes with the bandwidth.
        const double b0 = 0.5 * band.sine * linear;
        return BiquadCoefficients::normalised(b0, 0.0, -b0, 1.0 + band.alpha / linear,
                                              -2.0 * band.cosine, 1.0 - band.alpha / linear);
    }
    case Shape::bandPass2: {
        const auto band = design.withBandwidth(clampQ(0.01f, 8.0f));
        // With `alpha` in `b0` the width cancels out: the centre level is `linear` squared at each
        // bandwidth.
        const double b0 = band.alpha * linear;
        return BiquadCoefficients::normalised(b0, 0.0, -b0, 1.0 + band.alpha / linear,
                                              -2.0 * band.cosine, 1.0 - band.alpha / linear);
    }
    case Shape::notch:
        return design.withBandwidth(clampQ(0.01f, 8.0f)).notch();
    case Shape::peak:
        return design.withBandwidth(clampQ(0.01f, 8.0f)).peak(amplitude);
    case Shape::lowShelf:
        return design.withSlope(clampQ(0.01f, 1.0f), amplitude).lowShelf(amplitude);
    case Shape::allPass:
        return design.withQ(clampQ(0.01f, 8.0f)).allPass();
    // Shares the default, so a number that matches no shape becomes a high shelf.
    case Shape::highShelf:
    default:
        return design.withSlope(clampQ(0.01f, 1.0f), amplitude).highShelf(amplitude);
    }
}

EffectMemoryPtr Equalizer::activateWith(EffectMemoryPtr memory) {
    // What the tap does not take up goes back to the caller.
    auto unused = tapRoom::grow(std::array<ScopeFifo*, 1>{&tap}, std::move(memory));
    active = true;
    return unused;
}

EffectMemoryPtr Equalizer::releaseMemory() {
    tap.setSize(ScopeFifo::idleSize);
    active = false;
    return nullptr;
}

void Equalizer::reset() {
    Effect::reset();
    section.reset();
}

void Equalizer::setSampleRate(float rate) {
    // An unchanged rate keeps the coefficients and spares computing them again.
    if (rate == sampleRate)
        return;
    Effect::setSampleRate(rate);
    dirty = true;
}

void Equalizer::restart(int numSamples) {
    if (tapEnabled)
        tap.pushSilence(numSamples);
}

void Equalizer::process(StereoBlock block) {
    // A stored shape is a small whole number; anything else becomes a high shelf.
    const int shape = int(limit(param(Param::type), -1.0f, float(Shape::allPass) + 1.0f));
    const float decibels = decibelsOf(param(Param::gain));
    // The comparison relies on the order of `Shape`: those numbered before the peak are filtered
    // even at 0 dB.
    const bool flat = shape >= int(Shape::peak) && std::abs(decibels) < flatDecibels;

    if (!flat) {
        // The flag is cleared only here, so a change made while the band is flat waits until it is
        // filtered again.
        if (std::exchange(dirty, false))
            section.coefficients = computeBand(shape, param(Param::frequency) * nyquistHz, decibels,
                                               param(Param::q), sampleRate);
        for (int i = 0; i < block.size(); ++i)
            block.setFrame(i, section.process(block.frame(i)));
    }
    // Comes after the filter, so the tap receives the output, including blocks that a flat band
    // left unchanged.
    if (tapEnabled)
        tap.push(block);
}

} // namespace Kivo::fx
