/// The surroundings of an effect group without an engine, and an effect that notes what it is told.
#pragma once

#include "engine/effects/FXGroup.h"
#include "model/effects/ChainEditing.h"
#include "support/Audio.h"
#include "support/Timing.h"

#include <gtest/gtest.h>

#include <future>
#include <map>

namespace Kivo::test {

using OSHelpers::FX::FXId;

struct GroupFixture : testing::Test {
    static constexpr int index = 3;
    static constexpr int tickFrames = 44;

    GroupFixture() { preset.properties.enabled = 1; }

    void add(FXId id) { OSHelpers::FX::addToChain(chain, id); }

    void modulate(int destination, float amount) {
        modulation.beginTick();
        modulation.write(destination, sharedVoice, amount);
    }

    /// The group as a load of the record leaves it.
    FXGroup& load() {
        if (!group)
            group = std::make_unique<FXGroup>(setup);
        group->updateLfos();
        group->rebuildModulation();
        group->effects.syncWithPreset();
        group->effects.reset();
        return *group;
    }

    /// Hands both channels of the signal to `process`, a tick's worth at a time.
    static void inTicks(StereoSignal& signal, auto process) {
        const StereoBlock all(signal.left, signal.right);
        for (int at = 0; at < all.size(); at += tickFrames)
            process(all.slice(at, std::min(tickFrames, all.size() - at)));
    }

    void playInPlace(StereoSignal& signal) {
        inTicks(signal, [&](StereoBlock block) {
            modulation.beginTick();
            group->tick(tempo, rendered, nothingPlays);
            group->effects.process(block, tempo);
            rendered += block.size();
        });
    }

    StereoSignal play(const Signal& mono) {
        StereoSignal signal{mono, mono};
        playInPlace(signal);
        return signal;
    }

    /// Whether `work` gets done while this thread holds the engine lock, as the audio thread would.
    bool needsNoLock(auto work) {
        auto held = lock.scopedEnter();
        auto done = std::async(std::launch::async, work);
        const bool finished = done.wait_for(eventLimit) == std::future_status::ready;
        held.unlock();
        return finished;
    }

    FX_GROUP_PRESET preset;
    FX_CHAIN_PRESET& chain = preset.chain;
    INSTANCE_SOUND_PRESET instance;
    ModulationTable modulation;
    CriticalRegion lock;
    AudioPace pace;
    FXGroupSetup setup{index, preset, instance, modulation, lock, pace};
    std::unique_ptr<FXGroup> group;
    float tempo = 120.0f;
    double rendered = 0.0;
    static constexpr bool nothingPlays = false; ///< the signal is played
};

/// It multiplies and then adds, so that the order of two of them shows.
struct SpyEffect : IEffect {
    void setParameter(ParamIndex index, float value) override { values[index.number] = value; }
    float getParameter(ParamIndex index) const override { return values.at(index.number); }

    void process(StereoBlock block) override {
        processed += block.size();
        for (int i = 0; i < block.size(); ++i)
            block.setFrame(i, block.frame(i) * factor + offset);
    }

    void restart(int numSamples) override { skipped += numSamples; }
    int getTailSamples() const override { return tail; }
    bool soundsByItself() const override { return sounding; }
    bool needsActivation() const override { return hasMemory; }
    EffectMemoryPtr makeMemory() const override {
        return hasMemory ? std::make_unique<EffectMemory>() : nullptr;
    }
    EffectMemoryPtr activateWith(EffectMemoryPtr memory) override {
        active = !hasMemory || memory;
        held = std::move(memory);
        return nullptr;
    }
    EffectMemoryPtr releaseMemory() override {
        active = false;
        return std::move(held);
    }

    std::map<int, float> values;
    float factor = 1.0f, offset = 0.0f;
    int processed = 0, skipped = 0, tail = 0;
    bool hasMemory = true;
    bool sounding = false;
    EffectMemoryPtr held;
};

} // namespace Kivo::test
