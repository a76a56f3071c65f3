#include "dsp/filters/LayerFilter.h"

#include "dsp/core/ScratchBlock.h"

#include "dsp/filters/models/AnalogModelFilter.h"
#include "dsp/filters/models/CombFilter.h"
#include "dsp/filters/models/LadderFilter.h"
#include "dsp/filters/models/MultimodeFilter.h"
#include "dsp/filters/models/StateVariableFilter.h"
#include "dsp/filters/models/VowelFilter.h"

#include <algorithm>

namespace Kivo {
namespace {

template <typename Model>
std::unique_ptr<FilterModule> create() {
    return std::make_unique<Model>();
}

/// By `FilterModel`.
constexpr std::array factories{&create<CFilter_StateVariable>, &create<CFilter_Multimode>,
                               &create<CFilter_Comb>,          &create<CFilter_QuenMoog>,
                               &create<CFilter_AAVfx>,         &create<CFilter_AAVowel>};
static_assert(factories.size() == numFilterModels);

/// In a layer the voices' offsets are the whole setting, so the shared controls rest at 0.
std::unique_ptr<FilterModule> createForLayer(FilterType type) {
    auto filter = createFilter(type);
    filter->setParameter(FilterModule::Param::cutoff, 0.0f);
    return filter;
}

} // namespace

std::unique_ptr<FilterModule> createFilter(FilterType type) {
    const auto [model, mode] = getFilterTypeInfo(type);
    auto filter = factories[size_t(model)]();
    filter->setType(mode);
    return filter;
}

LayerFilter::LayerFilter() : model(createForLayer(current)) {}

void LayerFilter::setType(FilterType type, CriticalRegion& engineLock) {
    if (type == current)
        return;

    // Even a mode of the same model: its output is another tap of the state, or another state.
    auto next = createForLayer(type);
    next->setSampleRate(sampleRate);
    // What this change lets go, freed outside the lock.
    std::unique_ptr<FilterModule> done, passedOver;

    const auto held = engineLock.scopedEnter();
    // Asked again, because a loading thread may have changed the type while this one waited.
    if (type == current)
        return;
    for (int voice = 0; voice < maxVoices; ++voice)
        apply(*next, voice, lastSettings[size_t(voice)]);
    done.swap(retired);
    if (changeLeft > 0) {
        passedOver.swap(waiting);
        waiting.swap(next);
    } else {
        beginChange(next);
        passedOver.swap(retired);
    }
    current = type;
    if (changesBegun != nullptr)
        *changesBegun = true;
}

void LayerFilter::beginChange(std::unique_ptr<FilterModule>& next) {
    retired.swap(outgoing);
    outgoing.swap(model);
    model.swap(next);
    changeLeft = int((warmSeconds + glideSeconds) * sampleRate);
    gliding.fill(true);
}

int LayerFilter::glideSamples() const {
    return std::max(1, int(glideSeconds * sampleRate));
}

void LayerFilter::process(StereoBlock block, int voice) {
    if (!isGliding(voice))
        return model->process(block, voice);
    for (int at = 0; at < block.size(); at += maxSubBlock)
        glide(block.slice(at, std::min(maxSubBlock, block.size() - at)), voice, at);
}

void LayerFilter::glide(StereoBlock block, int voice, int from) {
    const ScratchBlock old(block);
    outgoing->process(old, voice);
    model->process(block, voice);
    const float step = 1.0f / float(glideSamples());
    for (int i = 0; i < block.size(); ++i) {
        const float x = std::clamp(float(changeLeft - from - i) * step, 0.0f, 1.0f);
        // An S-curve, level at both ends, so that the sound's colour turns without a corner.
        const float oldShare = x * x * (3.0f - 2.0f * x);
        block.setFrame(i, block.frame(i) * (1.0f - oldShare) + old.frame(i) * oldShare);
    }
}

void LayerFilter::advance(int frames) {
    changeLeft = std::max(0, changeLeft - frames);
    // The old model that this lets go waits in `retired`, which the change that put this one in
    // waiting has emptied.
    if (changeLeft == 0 && waiting && !retired)
        beginChange(waiting);
}

void LayerFilter::reset() {
    model->reset();
    changeLeft = 0;
    gliding.fill(false);
}

void LayerFilter::setSampleRate(float rate) {
    IDSPModule::setSampleRate(rate);
    for (auto* filter : {model.get(), outgoing.get(), waiting.get()})
        if (filter)
            filter->setSampleRate(rate);
    changeLeft = 0;
    gliding.fill(false);
}

} // namespace Kivo
