#include "engine/edits/SampleUpdateTask.h"

#include "engine/OS.h"
#include "samples/sets/Crossfade.h"
#include "samples/sets/SetDecoding.h"

namespace {

void endCrossfadePreviews(Kivo::OscillatorSlots& slots) {
    for (int slot = 0; slot < Kivo::numOscillators; ++slot)
        slots[slot].generators.setLoopCrossfade({});
}

} // namespace

SampleUpdateTask::SampleUpdateTask(OS& owner, int oscillator, bool renderedSet)
    : CoopTask(oscillator), engine(owner), slot(oscillator), rendered(renderedSet) {}

SampleUpdateTask::~SampleUpdateTask() = default;

CoopTask::Side SampleUpdateTask::step(int stepIndex) {
    switch (stepIndex) {
    case 0:
        return prepare();
    case 1:
        return install();
    default:
        if (fading)
            return awaitFades();
        // The old audio goes here, on the message thread, unless another slot still plays it.
        previous = {};
        expected.reset();
        return Side::finished;
    }
}

CoopTask::Side SampleUpdateTask::prepare() {
    auto& editor = engine.getSampleEditor();
    settings = std::make_unique<SAMPLE_SETTINGS>(editor.getSettings());
    if (rendered)
        decoded = OSHelpers::Samples::loadUserSample(*settings, editor.getAudio(), {});
    else
        decoded = OSHelpers::Samples::loadEditedSample(*settings, editor.getAudio(), {});
    // Only a set that decoded whole is played; otherwise the slot keeps what it has. A set whose
    // zones are all off decodes to a multisample without zones, which is played: it is silent.
    if (decoded.failed() || decoded.multisample == nullptr)
        return Side::finished;
    // Loads swap the slots' samples under the engine lock. The state lock comes before the task
    // queue's, which this step holds, so it must not be taken here.
    const Kivo::Mora::ShortLock held(engine);
    expected = engine.getOscillatorSlots()[slot].getMultisample();
    return Side::audio;
}

CoopTask::Side SampleUpdateTask::install() {
    auto& slots = engine.getOscillatorSlots();
    auto& target = slots[slot];
    if (target.getMultisample() != expected || target.generators.empty())
        return Side::message; // a load came first
    endCrossfadePreviews(slots);

    const auto& prop = settings->prop;
    const auto& variation = settings->variations[std::min<size_t>(
        prop.currentVariation, SAMPLE_SETTINGS::maxVariations - 1)];
    if (!rendered && prop.currentZone < variation.prop.numZones &&
        prop.currentZone < SAMPLE_SETTINGS::maxZones)
        target.generators.setLoopCrossfade(Kivo::crossfadeOf(variation.zones[prop.currentZone]));
    // A voice whose zone was taken away or switched off falls silent without a click: it fades
    // out of the old zone, which stays with this task until it has.
    previous = target.setSample(std::move(decoded), Kivo::SampleGeneratorBase::Leaving::fades);
    framesLeftToLeave = target.generators.framesLeftToLeave();
    fading = framesLeftToLeave > 0;
    return fading ? Side::audio : Side::message;
}

CoopTask::Side SampleUpdateTask::awaitFades() {
    auto& generators = engine.getOscillatorSlots()[slot].generators;
    const int left = generators.framesLeftToLeave();
    if (left > 0 && left < framesLeftToLeave) {
        framesLeftToLeave = left;
        return Side::audio;
    }
    // No block has played them since the last step: the host has stopped, and the watchdog runs
    // this step. Nothing is heard, so they may stop at once.
    if (left > 0)
        generators.stopLeaving();
    fading = false;
    return Side::message;
}

CoopTask::Side EndEditTask::step(int stepIndex) {
    if (stepIndex == 0)
        return Side::audio;
    if (stepIndex == 1)
        endCrossfadePreviews(engine.getOscillatorSlots());
    return Side::finished;
}

namespace OSHelpers::Samples {

void updateEngineSample(OS& engine, int slot) {
    if (slot < 0 || slot >= Kivo::numOscillators)
        return;
    {
        const auto held = engine.holdState();
        if (engine.getOscillatorSlots()[slot].generators.empty())
            return;
    }
    engine.submitCoopTask(std::make_unique<SampleUpdateTask>(engine, slot), true);
}

void endEngineSampleEdit(OS& engine) {
    engine.submitCoopTask(std::make_unique<EndEditTask>(engine), true);
}

void finishEngineSampleEdit(OS& engine, int slot) {
    if (slot >= 0 && slot < Kivo::numOscillators) {
        const auto held = engine.holdState();
        if (engine.getOscillatorSlots()[slot].generators.empty())
            slot = -1;
    }
    if (slot >= 0 && slot < Kivo::numOscillators)
        engine.submitCoopTask(std::make_unique<SampleUpdateTask>(engine, slot, true), true);
    endEngineSampleEdit(engine);
}

} // namespace OSHelpers::Samples
