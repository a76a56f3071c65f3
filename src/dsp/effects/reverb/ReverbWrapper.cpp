#include "dsp/effects/reverb/ReverbWrapper.h"

#include "dsp/effects/reverb/classic/AAReverb.h"
#include "dsp/effects/reverb/quen/QuenVerb.h"

namespace Kivo::fx {
namespace {

std::unique_ptr<ReverbEngine> createEngine(ReverbWrapper::Family family) try {
    if (family == ReverbWrapper::Family::classic)
        return std::make_unique<CAAR_Kivo>();
    if (family == ReverbWrapper::Family::quen)
        return std::make_unique<QuenVerb>();
    return nullptr;
} catch (const std::bad_alloc&) {
    return nullptr;
}

} // namespace

ReverbWrapper::Model ReverbWrapper::modelFromName(std::string_view name) {
    const auto* found = std::ranges::find(models, name, &Model::name);
    return found != std::end(models) ? *found : Model{};
}

ReverbWrapper::ReverbWrapper() {
    setParameters({{Param::mix, 0.5f},
                   {Param::variant, 1.0f},
                   {Param::decay, 0.0831884f},
                   {Param::preDelay, 0.011f},
                   {Param::damping, 0.985125f},
                   {Param::modulation, 0.35f},
                   {Param::lowCut, 0.0077f},
                   {Param::highCut, 0.71005f},
                   {Param::earlyLate, 0.5f},
                   {Param::shimmer, 0.0f},
                   {Param::shimmerFeedback, 0.7f},
                   {Param::shimmerShift, 12.0f},
                   {Param::shimmerMode, 0.0f}});
}

void ReverbWrapper::setModel(std::string_view name) {
    const auto model = modelFromName(name);
    if (model.family != family) {
        deactivate();
        family = model.family;
        changed = true;
    }
    setParameter(Param::variant, float(model.variant));
}

void ReverbWrapper::parameterChanged(Param name, float value) {
    if (name == Param::preDelay)
        params[name] = value = clamp01(value);
    if (engine)
        engine->setParameter(name, value);
}

void ReverbWrapper::activate() {
    engine = createEngine(family);
    active = engine != nullptr;
    if (!engine)
        return;
    for (int i = 0; i < int(Param::count); ++i)
        engine->setParameter(Param(i), param(Param(i)));
    engine->snapGains();
}

void ReverbWrapper::deactivate() {
    active = false;
    engine.reset();
}

void ReverbWrapper::reset() {
    if (engine) {
        engine->clear();
        engine->snapGains();
    }
}

/// The group stays awake by itself while it hears the reverb. This bridges the silences: the
/// pre-delay, and the wait for an echo of the largest model.
int ReverbWrapper::getTailSamples() const {
    constexpr float preDelayMargin = 1.05f, longestEchoSeconds = 0.8f;
    return int(sampleRate * (preDelayMargin * param(Param::preDelay) + longestEchoSeconds));
}

void ReverbWrapper::process(StereoBlock block) {
    if (engine)
        engine->process(block);
}

} // namespace Kivo::fx
