/*
 * Splits each frame into three bands, bends each one with its own curve and crossfades between the
 * plain sum of the bands and the shaped sum. Mix, crossovers and band gains are set as targets
 * that process glides towards, whereas drives, solos and mutes act at once. Solo and mute share
 * two sets of flags, from which updateEnables derives the factors that process applies to the
 * bands. A soloed band is never muted, and solo and mute both keep to that.
 */
#include "dsp/effects/units/vinyl/MultibandDistortion.h"

#include "dsp/core/Maths.h"

#include <algorithm>

namespace Kivo::libFX {
namespace {

constexpr float glideStep = 0.007f;
constexpr float glideGuard = 1e-19f;
constexpr float retuneDistance = 0.5f; ///< squared Hz between the crossover and its target
constexpr float lowestCrossoverHz = 1.0f;

float glide(Smoother& value) {
    // Covers 0.7% of the remaining way per frame, a time constant of about 143 frames. The guard
    // keeps a value gliding to 0 out of the denormal range, where arithmetic can be slow.
    return value.current += (value.target - value.current) * glideStep + glideGuard;
}

} // namespace

// Drive 0 gives a = 0 and c = 1, a straight line; drive 1 gives k = 160, c = 0 and g = 0.28, the
// formula behind the soft-clip table. Drives between them mix line and curve.
libFXMBDistortion::Shaper::Shaper(float v) {
    const float w = 1.0f - v;
    const float p = 450.0f * w / (2.0f * w + 1.0f);
    const float qd = (3.0f * v - 3.0f) / (3.0f - 2.0f * v);
    k = 160.0f - p;
    a = qd + 1.0f;
    c = -qd;
    g = ((0.975f * w - 4.68f) * a) / (5.5f * a + 1.0f) + 1.0f;
}

float libFXMBDistortion::Shaper::operator()(float x) const {
    const float m = std::abs(x);
    return limit(g * a * x * (k + m) / (x * x + 1.0f + (k - 1.0f) * m) + c * x, -1.0f, 1.0f);
}

libFXMBDistortion::libFXMBDistortion() {
    mixGain = {.step = glideStep, .current = 1.0f, .target = 0.0f};
    lowAlign.setType(juce::dsp::LinkwitzRileyFilterType::allpass);
    setSampleRate(referenceRate);
}

void libFXMBDistortion::setSampleRate(float rate) {
    CFXBase::setSampleRate(rate);
    split.prepare(rate);
    split.reset();
    lowAlign.prepare({.sampleRate = rate, .maximumBlockSize = maxSubBlock, .numChannels = 2});
    // Comes last because the tuning reads the new sample rate for its upper limit.
    tuneCrossovers();
}

void libFXMBDistortion::tuneCrossovers() {
    // Keeps the cutoffs below half the sample rate: at 8 kHz a crossover of 6616.8 Hz is held at
    // 3920 Hz.
    const float highest = 0.49f * sampleRate;
    const float upper = limit(highCrossover.current, lowestCrossoverHz, highest);
    split.setCrossovers(limit(lowCrossover.current, lowestCrossoverHz, highest), upper);
    if (upper != lowAlign.getCutoffFrequency())
        lowAlign.setCutoffFrequency(upper);
}

void libFXMBDistortion::setParameter(int index, float v) {
    // The indices run on without gaps: 3 to 5 solo, 6 to 8 mute, 9 to 11 drive, 12 to 14 gain.
    // Index 10 is thus the drive of band 1.
    if (index == mix)
        mixGain.target = v;
    else if (index == lowCrossoverHz)
        lowCrossover.target = v;
    else if (index == highCrossoverHz)
        highCrossover.target = v;
    else if (index >= soloFirst && index < muteFirst)
        solo(index - soloFirst, v > 0.5f);
    else if (index >= muteFirst && index < driveFirst)
        mute(index - muteFirst, v > 0.5f);
    else if (index >= driveFirst && index < gainDecibelsFirst)
        shapers[size_t(index - driveFirst)] = Shaper(v);
    else if (index >= gainDecibelsFirst && index < gainDecibelsFirst + numBands)
        gains[size_t(index - gainDecibelsFirst)].target = fastPowf(10.0f, v * 0.05f);
}

void libFXMBDistortion::solo(int band, bool on) {
    const auto soloCount = std::ranges::count(soloed, true);
    const auto i = size_t(band);
    if (on) {
        // The first solo discards earlier mutes and silences the other bands.
        if (soloCount == 0) {
            soloed = {};
            muted = {true, true, true};
        }
        soloed[i] = true;
        muted[i] = false;
        // Three solos are the same as none: the flags are dropped, and with no mute left all bands
        // sound.
        if (std::ranges::all_of(soloed, std::identity{}))
            soloed = {};
    } else if (soloCount > 1) {
        muted[i] = true;
        soloed[i] = false;
    } else {
        // With one solo or none left, everything opens again, mutes included.
        soloed = {};
        muted = {};
    }
    updateEnables();
}

void libFXMBDistortion::mute(int band, bool on) {
    const auto soloCount = std::ranges::count(soloed, true);
    const auto i = size_t(band);
    muted[i] = on;
    // While a solo is active, unmuting a band adds it to the solos: with band 0 soloed, unmuting
    // band 1 leaves both soloed. The count was taken before the change.
    soloed[i] = !on && soloCount > 0;
    if (!on && std::ranges::all_of(soloed, std::identity{}))
        soloed = {};
    updateEnables();
}

void libFXMBDistortion::updateEnables() {
    for (size_t i = 0; i < enables.size(); ++i)
        enables[i] = muted[i] ? 0.0f : 1.0f;
}

void libFXMBDistortion::reset() {
    split.reset();
    lowAlign.reset();
    for (auto* value : {&mixGain, &lowCrossover, &highCrossover, &gains[0], &gains[1], &gains[2]})
        value->snap();
    // Must follow the loop, as the tuning works from the current values and not the targets.
    tuneCrossovers();
}

void libFXMBDistortion::process(StereoBlock block) {
    for (int i = 0; i < block.size(); ++i) {
        const float wet = glide(mixGain);
        const float low = glide(lowCrossover), high = glide(highCrossover);
        for (auto& gain : gains)
            glide(gain);
        // Retunes on every frame until both crossovers are within about 0.71 Hz of their targets,
        // then spares the filter updates.
        if (squared(low - lowCrossover.target) > retuneDistance ||
            squared(high - highCrossover.target) > retuneDistance)
            tuneCrossovers();

        auto bands = split.split(block.frame(i));
        bands.low = {lowAlign.processSample(0, bands.low.left),
                     lowAlign.processSample(1, bands.low.right)};
        // Taken before the enables and gains, so a muted band still sounds in the unshaped part of
        // the mix.
        const Stereo sum = bands.low + bands.mid + bands.high;
        const std::array<Stereo, numBands> parts{bands.low, bands.mid, bands.high};
        Stereo shaped;
        for (size_t b = 0; b < parts.size(); ++b) {
            const Stereo x = parts[b] * enables[b];
            shaped += Stereo{shapers[b](x.left), shapers[b](x.right)} * gains[b].current;
        }
        block.setFrame(i, sum + (shaped - sum) * wet);
    }
}

} // namespace Kivo::libFX
