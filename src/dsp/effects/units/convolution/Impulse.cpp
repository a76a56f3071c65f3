#include "dsp/effects/units/convolution/Impulse.h"

#include "dsp/effects/units/convolution/Convolver.h"

#include <algorithm>
#include <new>

namespace Kivo::fx {
namespace {

constexpr float boostRangeDecibels = 48.0f;
/// The response has begun once either side reaches -72 dB.
constexpr float audibleSample = 0x1p-12f;
/// Of the pre-delay, so that a group does not sleep before the room has answered.
constexpr float preDelayMargin = 1.05f;
constexpr int tailMargin = 2048;

float boostDecibels(float value) {
    return boostRangeDecibels * (value - 0.5f);
}

/// The convolver works at the internal rate; at any other it needs room for a block of either.
int workFrames(int maxBlock, float sampleRate) {
    const int atInternalRate = int(float(maxBlock) * Impulse::Convolver::internalRate / sampleRate);
    return std::max({maxBlock, atInternalRate + 1, maxSubBlock});
}

} // namespace

Impulse::Impulse() {
    setParameters({{Param::dry, 0.0f},
                   {Param::wet, 0.0f},
                   {Param::preDelay, 0.1f},
                   {Param::lowCut, 0.0f},
                   {Param::highCut, 0.0f},
                   {Param::midBoost, 0.0f},
                   {Param::highBoost, 0.0f},
                   {Param::width, 0.0f},
                   {Param::gain, 0.25f},
                   {Param::inputWidth, 0.0f}});
    params[Param::mix] = 0.25f;
}

Impulse::~Impulse() = default;

EffectMemoryPtr Impulse::makeMemory() const {
    try {
        return MemoryOf<Engine>::wrap(
            std::make_unique<Convolver>(workFrames(maxBlockSize, sampleRate)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

/// Again while active, it forgets the sound and keeps its memory and room; memory just made is
/// empty already.
EffectMemoryPtr Impulse::activateWith(EffectMemoryPtr memory) {
    if (active)
        engine->clear();
    else if (!MemoryOf<Engine>::take(memory, engine, shell))
        return memory;
    reapplyParameters(Param::mix);
    engine->snapGlides();
    active = true;
    return memory;
}

EffectMemoryPtr Impulse::releaseMemory() {
    active = false;
    leadingSilence = 0;
    return MemoryOf<Engine>::giveBack(engine, shell);
}

void Impulse::reset() {
    Effect::reset();
    if (engine)
        engine->clear();
}

int Impulse::getTailSamples() const {
    return leadingSilence + int(sampleRate * preDelayMargin * param(Param::preDelay)) + tailMargin;
}

void Impulse::setMaxBlockSize(int frames) {
    if (frames == maxBlockSize)
        return;
    Effect::setMaxBlockSize(frames);
    resizeEngine();
}

/// Without the memory for the new size, the unit switches itself off and lets the sound pass.
void Impulse::resizeEngine() {
    if (!engine)
        return;
    try {
        engine->setMaxBlock(workFrames(maxBlockSize, sampleRate));
    } catch (const std::bad_alloc&) {
        deactivate();
    }
}

void Impulse::setSampleRate(float rate) {
    if (rate == sampleRate)
        return;
    Effect::setSampleRate(rate);
    resizeEngine();
    if (engine) {
        engine->clear();
        engine->setPreDelay(param(Param::preDelay));
    }
}

void Impulse::setImpulse(std::span<const float> left, std::span<const float> right) {
    if (!engine)
        return;

    Convolver::Filters next;
    const auto frames = std::min(left.size(), right.size());
    try {
        if (frames > 0) {
            next.left = std::make_unique<PartitionedConvolution>(left.first(frames));
            next.right = std::make_unique<PartitionedConvolution>(right.first(frames));
        }
    } catch (const std::bad_alloc&) {
        next = {}; // without memory for the room, the sound passes dry
    }
    const auto isAudible = [](float x) { return std::abs(x) >= audibleSample; };
    size_t silent = 0;
    while (silent < frames && !isAudible(left[silent]) && !isAudible(right[silent]))
        ++silent;

    leadingSilence = int(silent);
    engine->swapFilters(std::move(next)); // the old filters are freed here, outside the region
}

void Impulse::parameterChanged(Param name, float value) {
    if (name == Param::mix)
        return setDryAndWet(value);
    if (!engine)
        return;

    auto& core = *engine;
    switch (name) {
    case Param::dry:
        core.dryTarget = value;
        break;
    case Param::wet:
        core.wetTarget = value;
        break;
    case Param::preDelay:
        core.setPreDelay(value);
        break;
    case Param::lowCut:
        core.lowCutTarget = value * value;
        break;
    case Param::highCut:
        core.highCutTarget = value * value;
        break;
    case Param::midBoost:
        core.lowDecibels = boostDecibels(value);
        core.low.type = core.lowDecibels > 0.0f ? Convolver::EqBand::Type::peak
                                                : Convolver::EqBand::Type::lowShelf;
        break;
    case Param::highBoost:
        core.highDecibels = boostDecibels(value);
        break;
    case Param::width:
        core.sideTarget = 2.0f * value;
        break;
    case Param::gain:
        core.outputGain = decibelsToGain(boostDecibels(value));
        break;
    case Param::inputWidth:
        core.inputWidth = value;
        break;
    default:
        break;
    }
}

void Impulse::process(StereoBlock block) {
    if (engine)
        engine->process(block);
}

} // namespace Kivo::fx
