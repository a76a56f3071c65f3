#include "dsp/filters/LayerFilter.h"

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

    const auto wanted = getFilterTypeInfo(type);
    const auto needsNewModel = [&] { return wanted.model != getFilterTypeInfo(current).model; };
    auto spare = needsNewModel() ? createForLayer(type) : nullptr;

    const auto held = engineLock.scopedEnter();
    // Asked again, because a loading thread may have changed the type while this one waited.
    if (needsNewModel()) {
        if (!spare)
            spare = createForLayer(type);
        spare->setSampleRate(sampleRate);
        model.swap(spare);
    }
    model->setType(wanted.mode);
    current = type;
}

void LayerFilter::setSampleRate(float rate) {
    IDSPModule::setSampleRate(rate);
    model->setSampleRate(rate);
}

} // namespace Kivo
