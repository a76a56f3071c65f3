#include "engine/effects/FXChain.h"

#include "dsp/core/ScratchBlock.h"
#include "engine/effects/inserts/InsertFx.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Kivo {
namespace {

using namespace OSHelpers::FX;
using Clock = std::chrono::steady_clock;

/// While the chain runs no block for this long, and for no fewer of the host's longest recent gaps
/// between blocks (`AudioPace`), the host has stopped playing it.
constexpr auto stoppedAfter = std::chrono::milliseconds(50);
/// However the blocks come, an edit waits no longer for a glide than this, or than two of the
/// pace's patiences when the host's blocks are long or late.
constexpr auto longestWait = std::chrono::milliseconds(250);
/// A chain that runs in none of this many host blocks is not played at all: its group is off.
constexpr uint64_t blocksWithoutARun = 2;
constexpr auto waitPoll = std::chrono::milliseconds(1);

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
        const auto isIn = [](const Order& list, const FXChainEntry& entry) {
            return std::ranges::count(list.positions, &entry) != 0;
        };
        // A unit that joins glides in from nothing; one that is gone starts there next time.
        for (auto& entry : entries)
            if (isIn(next, entry) != isIn(order, entry))
                entry.presence = 0.0f;
        order = next;
    }
    for (auto& entry : entries)
        entry.leaving = false;
}

void FXChain::fadeOut(std::span<const FXId> ids) {
    bool any = false;
    for (const auto id : ids)
        // One already switched off in the record may still be gliding out.
        if (auto& entry = entries[size_t(id)]; entry.effect && (entry.isOn() || !entry.passedBy)) {
            entry.passedBy = false;
            entry.leaving = true;
            any = true;
        }
    if (!any)
        return;

    const auto passedBy = [&] {
        return std::ranges::all_of(ids,
                                   [&](FXId id) { return entries[size_t(id)].passedBy.load(); });
    };
    const auto& pace = setup.pace;
    const auto start = Clock::now();
    const auto longest =
        std::max<Clock::duration>(longestWait, 2 * pace.stoppedAfter(stoppedAfter));
    auto lastRun = start;
    uint32_t seen = blocksRun.load(std::memory_order_relaxed);
    uint64_t hostBlocksAtRun = pace.blocksBegun();
    while (!passedBy()) {
        std::this_thread::sleep_for(waitPoll);
        const auto now = Clock::now();
        const uint64_t hostBlocks = pace.blocksBegun();
        if (const uint32_t runs = blocksRun.load(std::memory_order_relaxed); runs != seen) {
            seen = runs;
            lastRun = now;
            hostBlocksAtRun = hostBlocks;
        }
        const bool stopped = now - lastRun >= pace.stoppedAfter(stoppedAfter);
        const bool notPlayed = hostBlocks - hostBlocksAtRun > blocksWithoutARun;
        if (stopped || notPlayed || now - start >= longest)
            return;
    }
}

bool FXChain::process(StereoBlock bus, float tempo) {
    blocksRun.fetch_add(1, std::memory_order_relaxed);
    wasAsleep = detector.isSilent();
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
    // An effect whose delay memory is gone can only be passed by; one whose memory comes late,
    // built outside the engine lock, glides in from nothing once it has it.
    const bool memoryGone = entry.effect->needsActivation() && !entry.effect->isActive();
    const float target = entry.isOn() && !entry.leaving && !memoryGone ? 1.0f : 0.0f;
    // Into a chain that has rung out a unit comes at once, as nothing sounds through it yet.
    if (wasAsleep || memoryGone)
        entry.presence = target;
    if (detector.isSilent()) {
        entry.presence = target;
        entry.effect->restart(bus.size());
    } else if (entry.presence != target) {
        glide(entry, position, bus, target);
    } else if (target > 0.0f) {
        processUnit(entry, position, bus);
    } else {
        entry.effect->restart(bus.size());
    }
    entry.passedBy.store(entry.presence == 0.0f, std::memory_order_release);

    if (entry.taps)
        entry.taps->feedOutput(bus, interval);
}

void FXChain::processUnit(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus) {
    // The member that plays, not the type just stored: a slot that changes type glides out first.
    const bool split =
        position.split && entry.insert &&
        (entry.slot ? entry.slot->playingType() : entry.insert->type) == InsertType::distortion;
    if (split)
        entry.bandSplit->separate(bus, position, splitGlide);

    entry.effect->process(bus);
    detector.addTail(entry.effect->getTailSamples());

    if (split)
        entry.bandSplit->recombine(bus);
}

void FXChain::glide(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus,
                    float target) {
    const float step = 1.0f / (glideSeconds * setup.sampleRate);
    const ScratchBlock dry(bus);
    std::array<float, maxSubBlock> shares{};
    float presence = entry.presence;
    for (int i = 0; i < bus.size(); ++i) {
        presence = target > presence ? std::min(target, presence + step)
                                     : std::max(target, presence - step);
        // An S-curve, level at both ends: a unit that goes out and comes straight back, as a
        // move does, turns round without a corner in the gain.
        const float share = presence * presence * (3.0f - 2.0f * presence);
        shares[size_t(i)] = share;
        bus.setFrame(i, bus.frame(i) * share);
    }
    // A delay's memory then fills from nothing, so its first echo comes in as smoothly.
    processUnit(entry, position, bus);
    for (int i = 0; i < bus.size(); ++i) {
        const float share = shares[size_t(i)];
        bus.setFrame(i, dry.frame(i) * (1.0f - share) + bus.frame(i) * share);
    }
    entry.presence = presence;
}

} // namespace Kivo
