#include "dsp/filters/LayerFilter.h"

#include "dsp/core/ScratchBlock.h"

#include "dsp/filters/models/AnalogModelFilter.h"
#include "dsp/filters/models/CombFilter.h"
#include "dsp/filters/models/LadderFilter.h"
#include "dsp/filters/models/MultimodeFilter.h"
#include "dsp/filters/models/StateVariableFilter.h"
#include "dsp/filters/models/VowelFilter.h"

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

    const auto held = engineLock.scopedEnter();
    // Asked again, because a loading thread may have changed the type while this one waited.
    if (type == current)
        return;
    for (int voice = 0; voice < maxVoices; ++voice)
        apply(*next, voice, lastSettings[size_t(voice)]);
    // The model that the last change replaced goes when `next` does, outside the lock.
    next.swap(outgoing);
    outgoing.swap(model);
    glides.fill(int((warmSeconds + glideSeconds) * sampleRate));
    current = type;
}

int LayerFilter::glideSamples() const {
    return std::max(1, int(glideSeconds * sampleRate));
}

void LayerFilter::process(StereoBlock block, int voice) {
    if (glides[size_t(voice)] == 0)
        return model->process(block, voice);
    for (int at = 0; at < block.size(); at += maxSubBlock)
        glide(block.slice(at, std::min(maxSubBlock, block.size() - at)), voice);
}

void LayerFilter::glide(StereoBlock block, int voice) {
    const ScratchBlock old(block);
    outgoing->process(old, voice);
    model->process(block, voice);
    auto& left = glides[size_t(voice)];
    const float step = 1.0f / float(glideSamples());
    for (int i = 0; i < block.size(); ++i) {
        const float oldShare = std::min(1.0f, float(left) * step);
        left = std::max(0, left - 1);
        block.setFrame(i, block.frame(i) * (1.0f - oldShare) + old.frame(i) * oldShare);
    }
}

void LayerFilter::reset() {
    model->reset();
    glides.fill(0);
}

void LayerFilter::setSampleRate(float rate) {
    IDSPModule::setSampleRate(rate);
    model->setSampleRate(rate);
    if (outgoing)
        outgoing->setSampleRate(rate);
    glides.fill(0);
}

} // namespace Kivo
