#include "dsp/effects/reverb/ReverbWrapper.h"

#include "dsp/core/ScratchBlock.h"
#include "dsp/effects/reverb/classic/AAReverb.h"
#include "dsp/effects/reverb/quen/QuenVerb.h"

#include <array>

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

ReverbWrapper::Engine ReverbWrapper::buildEngine(std::string_view name) {
    const auto model = modelFromName(name);
    auto built = createEngine(model.family);
    if (built)
        built->setParameter(Param::variant, float(model.variant));
    return built;
}

ReverbWrapper::Engine ReverbWrapper::install(std::string_view name, Engine built) {
    const auto model = modelFromName(name);
    // A second install while the first still fades drops the engine that was fading in.
    Engine unused = fading ? std::move(engine) : std::move(outgoing);
    if (!fading && engine) {
        outgoing = std::move(engine);
        fadeProgress = 0.0f;
        fading.store(true, std::memory_order_release);
    }
    engine = std::move(built);
    family = engine ? model.family : Family::none;
    // Stored without being sent: the engine was built for it, and sending it would empty it.
    params[Param::variant] = float(model.variant);
    changed = true;
    if (engine) {
        applyParameters();
        engine->snapGains();
    }
    active = engine != nullptr || outgoing != nullptr;
    return unused;
}

ReverbWrapper::Engine ReverbWrapper::takeFaded() {
    if (fading)
        return nullptr;
    active = engine != nullptr;
    return std::move(outgoing);
}

ReverbWrapper::Engine ReverbWrapper::endFade() {
    fadeProgress = 1.0f;
    fading.store(false, std::memory_order_release);
    return takeFaded();
}

std::pair<ReverbWrapper::Engine, ReverbWrapper::Engine> ReverbWrapper::releaseEngines() {
    active = false;
    fading.store(false, std::memory_order_release);
    return {std::move(engine), std::move(outgoing)};
}

void ReverbWrapper::applyParameters() {
    for (int i = 0; i < int(Param::count); ++i)
        if (const auto name = Param(i); name != Param::variant)
            engine->setParameter(name, param(name));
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
    fading.store(false, std::memory_order_release);
    engine.reset();
    outgoing.reset();
}

void ReverbWrapper::restart(int /*numSamples*/) {
    if (fading.load(std::memory_order_relaxed)) {
        fadeProgress = 1.0f;
        fading.store(false, std::memory_order_release);
    }
}

void ReverbWrapper::reset() {
    if (engine) {
        engine->clear();
        engine->snapGains();
    }
    // Nothing is heard any more that could fade.
    fadeProgress = 1.0f;
    fading.store(false, std::memory_order_release);
}

/// The group stays awake by itself while it hears the reverb. This bridges the silences: the
/// pre-delay, and the wait for an echo of the largest model.
int ReverbWrapper::getTailSamples() const {
    constexpr float preDelayMargin = 1.05f, longestEchoSeconds = 0.8f;
    return int(sampleRate * (preDelayMargin * param(Param::preDelay) + longestEchoSeconds));
}

void ReverbWrapper::process(StereoBlock block) {
    if (fading.load(std::memory_order_acquire))
        crossfade(block);
    else if (engine)
        engine->process(block);
}

/// The engine that played before fades out along an S-curve while the new one is fed the sound
/// along the same curve: its memory fills from nothing, so that its first echoes come in as
/// smoothly. Without a new engine, the sound itself comes in.
void ReverbWrapper::crossfade(StereoBlock block) {
    ScratchBlock before(block);
    const float step = 1.0f / (fadeSeconds * sampleRate);
    std::array<float, maxSubBlock> shares{};
    for (int i = 0; i < block.size(); ++i) {
        fadeProgress = std::min(1.0f, fadeProgress + step);
        const float share = fadeProgress * fadeProgress * (3.0f - 2.0f * fadeProgress);
        shares[size_t(i)] = share;
        block.setFrame(i, block.frame(i) * share);
    }
    if (outgoing)
        outgoing->process(before);
    if (engine)
        engine->process(block);
    for (int i = 0; i < block.size(); ++i)
        block.setFrame(i, before.frame(i) * (1.0f - shares[size_t(i)]) + block.frame(i));
    if (fadeProgress >= 1.0f)
        fading.store(false, std::memory_order_release);
}

} // namespace Kivo::fx
