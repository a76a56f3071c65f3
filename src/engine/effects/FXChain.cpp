#include "engine/effects/FXChain.h"

#include <algorithm>

namespace Kivo {
namespace {

using namespace OSHelpers::FX;

const SectionLock* lockOf(FXId id, const INSTANCE_SOUND_PRESET& instance) {
    switch (id) {
    case FXId::filter:
        return &instance.mainFilterLock;
    case FXId::delay:
        return &instance.mainDelayLock;
    case FXId::reverb:
        return &instance.mainReverbLock;
    default:
        return nullptr;
    }
}

} // namespace

void FXChain::attach(FXId id, IEffect& effect) {
    auto& entry = entries[size_t(id)];
    entry.effect = &effect;
    entry.enabled = getPresetData(setup.preset.chain, id);
    entry.lock = lockOf(id, setup.instance);
    entry.taps = meters.tapsOf(id);
    if (isInsert(id)) {
        entry.insert = &setup.preset.chain.inserts[size_t(getInsertIndex(id))].properties;
        entry.bandSplit = std::make_unique<BandSplit>(setup.sampleRate);
    }
}

void FXChain::rebuild() {
    const auto& stored = setup.preset.chain.properties;
    Order next{.length = stored.length()};
    for (size_t i = 0; i < size_t(next.length); ++i) {
        const auto id = fxIdFromName(stored.slotIds[i].view());
        auto* entry = id ? &entries[size_t(*id)] : nullptr;
        if (entry && entry->effect && std::ranges::count(next.positions, entry) == 0)
            next.positions[i] = entry;
    }

    if (next != order) {
        const auto held = setup.criticalRegion.scopedEnter();
        order = next;
    }
}

bool FXChain::process(StereoBlock bus, float tempo) {
    detector.checkInput(bus);

    const bool metering = meters.metering;
    if (metering)
        meters.chainLevels.front().raiseTo(bus);

    for (size_t i = 0; i < size_t(order.length); ++i) {
        if (auto* entry = order.positions[i])
            run(*entry, setup.preset.chain.properties.positions[i], bus, tempo);
        if (metering)
            meters.chainLevels[i + 1].raiseTo(bus);
    }

    // Once woken, the main group stays awake: its noise effects go on between the notes.
    if (setup.group != mainFxGroup)
        detector.checkOutput(bus);
    return !detector.isSilent();
}

void FXChain::run(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus,
                  float tempo) {
    const int interval = ScopeFifo::meterInterval(setup.sampleRate);
    if (entry.taps)
        entry.taps->feedInput(bus, interval);

    entry.effect->setTempo(tempo);
    if (entry.isOn() && !detector.isSilent())
        processUnit(entry, position, bus);
    else
        entry.effect->restart(bus.size());

    if (entry.taps)
        entry.taps->feedOutput(bus, interval);
}

void FXChain::processUnit(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus) {
    const bool split =
        position.split && entry.insert && entry.insert->type == InsertType::distortion;
    if (split)
        entry.bandSplit->separate(bus, position, splitGlide);

    entry.effect->process(bus);
    detector.addTail(entry.effect->getTailSamples());

    if (split)
        entry.bandSplit->recombine(bus);
}

} // namespace Kivo
