#include "dsp/effects/inserts/distortion/Overdrive.h"

#include "dsp/core/MixLaws.h"

#include <juce_dsp/juce_dsp.h>

namespace Kivo::fx {
namespace {

constexpr int oversamplingExponent = 1; ///< 2 x
constexpr int designRateFactor = 8;
constexpr float dcPole = 0.9999f;
constexpr float antiDenormal = 1e-19f;
constexpr float coefficientGlide = 0.006f; ///< per sample
constexpr float lowestCutoff = 0.000499f;  ///< cycles per sample, at frequency 0
constexpr float cutoffRange = 1000.0f;
constexpr float modeScale = 127.0f;
constexpr int chunkFrames = 2; ///< oversampled frames between filter updates
constexpr float clipLevel = 0.3f;

/// Lopsided gain: `up` for positive values, `down` for the rest.
struct Sides {
    float up, down;

    static Sides forSymmetry(float d) {
        if (d < 0.5f)
            return {2.0f * d, 3.5f - 5.0f * d};
        return {5.0f * d - 1.5f, 2.0f - 2.0f * d};
    }
    float apply(float x) const { return x * (x > 0.0f ? up : down); }
    Stereo apply(Stereo x) const { return {apply(x.left), apply(x.right)}; }
};

} // namespace

// ToneFilter ------------------------------------------------------------------------------------

void QuenDistWrapper::ToneFilter::setup(Type newType, float rate, float newFrequency,
                                        float newResonance) {
    type = newType;
    rateFactor = rate / referenceRate;
    ic1 = ic2 = {};
    frequency = newFrequency;
    resonance = newResonance;
    design();
    current = target;
}

void QuenDistWrapper::ToneFilter::request(float newFrequency, float newResonance) {
    frequency = newFrequency;
    resonance = newResonance;
    if (std::abs(frequency - appliedFrequency) > 0.0001f ||
        std::abs(resonance - appliedResonance) > 0.001f)
        design();
}

void QuenDistWrapper::ToneFilter::design() {
    const float cutoff = lowestCutoff * fastPowf(cutoffRange, frequency);
    const float g = tanApprox(pi * cutoff) * rateFactor;
    const float k = 1.0f / (5.0f * cubed(resonance) + 0.3f);
    target.a1 = 1.0f / (1.0f + g * (g + k));
    target.a2 = g * target.a1;
    target.a3 = g * target.a2;
    if (type == Type::lowPass) {
        target.m0 = target.m1 = 0.0f;
        target.m2 = 1.0f;
    } else {
        target.m0 = 1.0f;
        target.m1 = -k;
        target.m2 = -1.0f;
    }
    appliedFrequency = frequency;
    appliedResonance = resonance;
}

Stereo QuenDistWrapper::ToneFilter::process(Stereo x) {
    auto& c = current;
    for (auto [now, goal] : {std::pair{&c.a1, target.a1},
                             {&c.a2, target.a2},
                             {&c.a3, target.a3},
                             {&c.m0, target.m0},
                             {&c.m1, target.m1},
                             {&c.m2, target.m2}})
        *now += (goal - *now) * coefficientGlide;
    const Stereo t = x - ic2 + antiDenormal;
    const Stereo band = ic1 * c.a1 + t * c.a2;
    const Stereo low = ic2 + ic1 * c.a2 + t * c.a3;
    ic1 = band * 2.0f - ic1;
    ic2 = low * 2.0f - ic2;
    return x * c.m0 + band * c.m1 + low * c.m2 + antiDenormal;
}

// Core ------------------------------------------------------------------------------------------

QuenDistWrapper::Core::Core()
    : oversampler(std::make_unique<juce::dsp::Oversampling<float>>(
          2, oversamplingExponent, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true,
          false)) {
    setup(45, int(referenceRate));
}

QuenDistWrapper::Core::~Core() = default;

void QuenDistWrapper::Core::setup(int maxBlock, int newRate) {
    const float designRate = float(designRateFactor * newRate);
    lowPass.setup(ToneFilter::Type::lowPass, designRate, 1.0f, 0.33f);
    highPass.setup(ToneFilter::Type::highPass, designRate, 0.0f, 0.5f);
    dcInput = dcOutput = {};
    // Preparing allocates, so it happens only for a new size; otherwise the filters are cleared.
    if (maxBlock != block)
        oversampler->initProcessing(size_t(maxBlock));
    else
        oversampler->reset();
    block = maxBlock;
    rate = newRate;
}

Stereo QuenDistWrapper::Core::shape(Stereo x, int chunkMode) {
    const float a = drive.next(), b = level.next(), c = colour.next(), d = symmetry.next();
    const float dryGain = dry.next(), wetGain = wet.next();
    const auto& table = curves;
    const auto eachSide = [](Stereo u, auto curve) {
        return Stereo(curve(u.left), curve(u.right));
    };

    Stereo shaped;
    float outputGain = 0.5f * b;
    switch (chunkMode) {
    case 1: {
        const Stereo u = Sides::forSymmetry(d).apply(x * ((3.0f * c + 0.5f) * 2.0f * a));
        shaped = eachSide(u, [&](float v) {
            return OverdriveCurves::lookUp(v > 0.0f ? table.folded : table.gentle, v);
        });
        break;
    }
    case 2: {
        const Stereo u = Sides::forSymmetry(d).apply(x * ((2.0f * c + 0.25f) * 2.0f * a));
        shaped = eachSide(u, [&](float v) {
            return v > 0.0f ? OverdriveCurves::lookUp(table.ringing, 0.25f * v)
                            : OverdriveCurves::lookUp(table.soft, v);
        });
        break;
    }
    case 3:
    case 4: {
        const Stereo filtered =
            highPass.process(lowPass.process(x * ((25.0f * c + 1.5f) * 2.0f * a)));
        const Sides sides = Sides::forSymmetry(chunkMode == 3 ? d : -0.125f * c);
        shaped = eachSide(sides.apply(filtered),
                          [&](float v) { return OverdriveCurves::lookUp(table.steep, v); });
        break;
    }
    default: {
        const float bias = (0.7f - 3.5f * c) * (d - 0.5f);
        const float offset = limit(bias, -clipLevel, clipLevel);
        const Stereo u = x * ((5.0f * c + 1.0f) * 2.0f * a) + bias;
        shaped = limit(u, -clipLevel, clipLevel) - offset;
        outputGain = 2.0f * b;
        break;
    }
    }
    return shaped * (wetGain * outputGain) + x * dryGain;
}

void QuenDistWrapper::Core::process(StereoBlock audio) {
    float* channels[] = {audio.left.data(), audio.right.data()};
    juce::dsp::AudioBlock<float> base(channels, 2, size_t(audio.size()));
    auto up = oversampler->processSamplesUp(base);
    const StereoBlock fast(std::span(up.getChannelPointer(0), up.getNumSamples()),
                           std::span(up.getChannelPointer(1), up.getNumSamples()));

    const int chunkMode = mode;
    for (int start = 0; start < fast.size(); start += chunkFrames) {
        const float c = colour.target, d = symmetry.target;
        if (chunkMode == 3) {
            lowPass.request(1.0f - 0.1f * c, 0.33f * d + 0.33f);
            highPass.request(0.03f * c, (0.77f * d - 0.385f) * c + 0.7f);
        } else if (chunkMode == 4) {
            lowPass.request(0.2f, 0.25f * d + 0.5f);
            highPass.request(0.1f, 0.25f * d + 0.5f);
        }
        const int end = std::min(start + chunkFrames, fast.size());
        for (int i = start; i < end; ++i)
            fast.setFrame(i, shape(fast.frame(i), chunkMode));
    }

    oversampler->processSamplesDown(base);
    for (int i = 0; i < audio.size(); ++i) {
        const Stereo x = audio.frame(i);
        dcOutput = x - dcInput + dcOutput * dcPole;
        dcInput = x;
        audio.setFrame(i, dcOutput);
    }
}

// QuenDistWrapper -------------------------------------------------------------------------------

QuenDistWrapper::QuenDistWrapper() {
    active = true;
}

QuenDistWrapper::~QuenDistWrapper() = default;

void QuenDistWrapper::setSampleRate(float rate) {
    IEffect::setSampleRate(rate);
    maxChunk = int(std::ceil(rate * 0.001f));
    kernel.setup(maxChunk, int(rate));
}

void QuenDistWrapper::reset() {
    IEffect::reset();
    kernel.setup(maxChunk, int(sampleRate));
}

void QuenDistWrapper::setParameter(ParamIndex index, float value) {
    if (!index.isBelow(Param::count))
        return;
    const auto name = index.as<Param>();
    const float stored = getParameter(index);
    const float comparable = name == Param::mode ? value * (modeScale * 0.25f) : value;
    if (comparable == stored)
        return;
    switch (name) {
    case Param::dry:
        kernel.dry.target = value;
        break;
    case Param::wet:
        kernel.wet.target = value;
        break;
    case Param::mix: {
        kernel.mix = value;
        const auto gains = equalPowerMix(value);
        kernel.dry.target = gains.dry;
        kernel.wet.target = gains.wet;
        break;
    }
    case Param::drive:
        kernel.drive.target = value;
        break;
    case Param::level:
        kernel.level.target = value;
        break;
    case Param::mode:
        kernel.mode = int(std::lround(limit(value, 0.0f, 1.0f) * modeScale));
        break;
    case Param::colour:
        kernel.colour.target = value;
        break;
    case Param::symmetry:
        kernel.symmetry.target = value;
        break;
    case Param::count:
        break;
    }
    changed = true;
}

float QuenDistWrapper::getParameter(ParamIndex index) const {
    switch (index.as<Param>()) {
    case Param::dry:
        return kernel.dry.target;
    case Param::wet:
        return kernel.wet.target;
    case Param::mix:
        return kernel.mix;
    case Param::drive:
        return kernel.drive.target;
    case Param::level:
        return kernel.level.target;
    case Param::mode:
        return float(kernel.mode) * 0.25f;
    case Param::colour:
        return kernel.colour.target;
    case Param::symmetry:
        return kernel.symmetry.target;
    default:
        return 0.0f;
    }
}

void QuenDistWrapper::process(StereoBlock block) {
    if (!active)
        return;
    for (int start = 0; start < block.size(); start += maxChunk)
        kernel.process(block.slice(start, std::min(maxChunk, block.size() - start)));
}

} // namespace Kivo::fx
