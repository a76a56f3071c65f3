/*
 * Runs an effect group against a preset held in memory and checks its LFO routes, units, meters
 * and commits. A test edits the preset and calls `load()`, which builds the group if there is none
 * and otherwise brings the existing one up to date; later edits reach it through calls such as
 * `syncWithPreset()`. Sound goes through `play()` or `playInPlace()`, which tick the group before
 * its chain processes the same 44 samples. The lock tests hold the engine lock here and run a
 * commit on another thread.
 */
#include "GroupFixture.h"

#include "dsp/core/Random.h"
#include "dsp/effects/inserts/Analyzer.h"
#include "dsp/effects/inserts/dynamics/Gate.h"
#include "dsp/effects/units/Follower.h"
#include "dsp/effects/units/dynamics/OttCompressor.h"
#include "dsp/effects/units/gate/Ducker.h"
#include "dsp/effects/units/gate/TranceGate.h"
#include "support/AllocationGuard.h"

#include <random>

using namespace Kivo;
using namespace Kivo::test;
using namespace OSHelpers::FX;

namespace {

struct Group : GroupFixture {
    /// Plays every unit that the catalogue holds, alone in the chain, and then every insert type.
    void forEachEffect(auto check) {
        // `add()` changes the preset alone, so `check` has to load before it plays. The reset
        // afterwards leaves the chain free for the next unit.
        const auto alone = [&](FXId id, const char* name) {
            SCOPED_TRACE(name);
            add(id);
            check(id);
            resetToDefaults(chain);
        };
        // Insert ids are left out because a slot can hold many types; the second loop covers those
        // through the first slot.
        for (const auto id : getAllFXIds())
            if (!isInsert(id) && load().effects.effect(id))
                alone(id, getSlotId(id));
        for (const auto type : getAllInsertTypes()) {
            chain.inserts[0].properties.type = type;
            if (load().effects.insert(0).member(type))
                alone(FXId::insert1, getFXName(type));
        }
    }

    /// Whether `work` waits while this thread holds the engine lock, as a block in progress would
    /// make it wait. Where it is expected to wait, it is given a while to show it; where it is not,
    /// cheap work that takes no lock ends long before the bound for events, however busy the
    /// machine.
    static constexpr std::chrono::milliseconds expectedWait{300};
    bool waitsForTheLock(auto work, std::chrono::milliseconds patience) {
        // The lock is taken before the thread starts, or quick work could slip through first and
        // seem not to wait.
        auto held = lock.scopedEnter();
        auto done = std::async(std::launch::async, work);
        // A timeout counts as waiting. The lock is then let go and the work awaited, so a
        // following call meets a finished commit.
        const bool waited = done.wait_for(patience) == std::future_status::timeout;
        held.unlock();
        done.wait();
        return waited;
    }
};

} // namespace

TEST_F(Group, AnLfoSweepsTheFilterThroughItsRoute) {
    add(FXId::filter);
    chain.filter.cutoff = 30;
    preset.lfos[1] = {.shape = LfoShape::square, .speed = 18, .trigger = 1}; // 2 Hz, low first
    preset.modSlots[0] = {"LFO2", "fltCut", 127};
    preset.modSlots[1] = {"LFO2", "nonsense", 127};
    load().trigger();
    EXPECT_TRUE(sameBytes(preset.modSlots[1], MODMATRIX2_SLOT{}));

    // At 2 Hz the square is low for 0.25 s and then high for as long, so the first slice lies in
    // the closed half and the second in the open one. The tone's own level is 0.1 / sqrt(2), about
    // 0.071, so 0.04 asks for more than half of it.
    const auto swept = play(sine(5000, 0.5, 0.1)).left;
    EXPECT_LT(rms(slice(swept, 0.1, 0.2)), 0.0001);
    EXPECT_GT(rms(slice(swept, 0.33, 0.42)), 0.04);

    chain.filter.type = "hp24";
    preset.modSlots[0] = {};
    modulation.clear();
    load();
    EXPECT_GT(rms(play(sine(5000, 0.1, 0.1)).left), 0.04);
}

TEST_F(Group, TheSpeedAndDepthOfEachLfoChangeTheSweep) {
    add(FXId::filter);
    chain.filter.cutoff = 30;
    // Half depth leaves an LFO room to swing both wider and narrower; at an end of the range one
    // direction might change nothing.
    preset.lfos[0] = {.speed = 18, .trigger = 1, .depth = 64};
    preset.lfos[1] = {.shape = LfoShape::square, .speed = 30, .trigger = 1, .depth = 64};
    preset.modSlots[0] = {"LFO1", "fltCut", 127};
    preset.modSlots[1] = {"LFO2", "fltCut", 127};
    const auto render = [&](GroupDest dest, float amount) {
        // A new group and an empty table give both renders the same start, so they differ in the
        // amount alone.
        group.reset();
        modulation.clear();
        load();
        modulate(destIndex(index, dest), amount);
        group->trigger();
        return play(sine(5000, 0.5, 0.1)).left;
    };
    using enum GroupDest;
    for (const auto dest : {lfo1Speed, lfo1Depth, lfo2Speed, lfo2Depth})
        EXPECT_GT(largestDifference(render(dest, -0.3f), render(dest, 0.3f)), 0.01) << int(dest);
}

TEST_F(Group, WhatNobodyHearsRestsWhileNothingPlaysAndThenPlaysAsIfItHadNot) {
    constexpr int restTicks = 3000, phraseTicks = 500;
    constexpr uint32_t seed = 7;
    add(FXId::tranceGate);
    add(FXId::ducker);
    chain.tranceGate.enabled = 1;
    preset.lfos[0] = {.shape = LfoShape::triangle, .speed = 50}; // free running
    preset.lfos[1] = {.shape = LfoShape::random, .speed = 90, .smooth = 40};

    // What the group's clocks and sources show through a phrase that follows a rest.
    const auto phraseAfterRest = [&](bool rests) {
        // Both runs must start alike, clock included. The seed is set before the load, so that the
        // random LFO draws the same values in both.
        group.reset();
        modulation.clear();
        rendered = 0.0;
        setRandomSeed(seed);
        load();
        for (int tick = 0; tick < restTicks; ++tick, rendered += tickFrames) {
            // The speed amount keeps moving through the rest, from 0 to 0.3 in steps of 0.05 and
            // then from 0 again. Catching up after the rest at one fixed speed would leave the
            // free-running LFO at another phase.
            modulate(destIndex(index, GroupDest::lfo1Speed), float(tick % 7) * 0.05f);
            group->tick(tempo, rendered, rests);
        }
        group->trigger();
        std::vector<float> shown;
        const auto& effects = group->effects;
        for (int tick = 0; tick < phraseTicks; ++tick, rendered += tickFrames) {
            group->tick(tempo, rendered, false);
            // The values are read straight from the units and no sound is processed, so what gets
            // compared comes from the ticks and the trigger.
            const auto gains = effects.effect<TranceGate>(FXId::tranceGate)->computeGains();
            shown.insert(shown.end(),
                         {group->lfos[0].getBipolarOutput(sharedVoice),
                          group->lfos[1].getBipolarOutput(sharedVoice), gains.left, gains.right,
                          effects.effect<fx::Ducker>(FXId::ducker)->getEnvelope()});
        }
        return shown;
    };
    // A group that is off, with its ducker on; one that is on, with its ducker off and no route.
    for (const bool groupOn : {false, true}) {
        preset.properties.enabled = groupOn;
        chain.ducker.enabled = !groupOn;
        EXPECT_EQ(phraseAfterRest(true), phraseAfterRest(false)) << groupOn;
    }
}

TEST_F(Group, TheFollowerTracksTheLevelAfterItsDelay) {
    add(FXId::follower);
    chain.follower = {
        .enabled = 1, .gain = 32, .attack = 0, .release = 28, .delay = 5}; // 98 ms; a beat
    auto& effects = load().effects;
    EXPECT_EQ(effects.effect<fx::Follower>(FXId::follower)->getDelay(), 22049);

    // The steady stretch is exactly as long as the delay, so its first sample is due just after it
    // ends and the level is still 0 until then.
    const Signal steady(22049, 0.5f);
    // Gain 32 is close to unity: 4 * 32 / 127 is 1.0079, cubed 1.0238, so the level is about
    // 0.512.
    const float level = 0.5f * std::pow(4 * 32 / 127.0f, 3.0f);
    EXPECT_EQ(play(steady).left, steady);
    EXPECT_EQ(effects.followerLevel(), 0.0f);
    // The input is silent from here on, but the delay hands out the first 512 steady samples. They
    // fill half of a 1024-sample window, which gives about 0.256.
    play(Signal(512));
    EXPECT_NEAR(effects.followerLevel(), level / 2, 0.01); // half the window
    play(Signal(22049 - 512));
    EXPECT_NEAR(effects.followerLevel(), level, 0.001);
    // 4330 samples are about 98 ms, the release, after which a hundredth of the level is left. The
    // 512 before them allow for half the window.
    play(Signal(512 + 4330));
    EXPECT_NEAR(effects.followerLevel(), level / 100, 0.001);

    // A stored delay of 100 has to come out as no delay at all.
    chain.follower.delay = 100;
    effects.updateUnit(FXId::follower);
    EXPECT_EQ(effects.effect<fx::Follower>(FXId::follower)->getDelay(), 0);
}

TEST_F(Group, TheAnalyzerPassesEveryBitAndFeedsItsTapsWhileListening) {
    add(FXId::insert3);
    chain.inserts[2].properties.type = InsertType::analyzer;
    auto& analyzer =
        dynamic_cast<fx::Analyzer&>(*load().effects.insert(2).member(InsertType::analyzer));
    const auto input = noise(0.05);
    play(input);
    EXPECT_EQ(analyzer.scopeTap.getNumReady(), 0);

    analyzer.listening = true;
    EXPECT_EQ(play(input).right, input);
    StereoSignal seen{Signal(input.size()), Signal(input.size())};
    analyzer.vectorTap.readStereo({seen.left, seen.right});
    EXPECT_EQ(seen.left, input);
    EXPECT_EQ(analyzer.spectrumTap.getNumReady(), std::ssize(input));
}

TEST_F(Group, TheMetersOfferEachDynamicsInsertTheTracesOfItsOwnSlotsMember) {
    // No insert is added to the chain: the taps belong to the members that the loaded slots hold,
    // whether they play or not.
    auto& effects = load().effects;
    auto& meters = effects.meters;
    for (const auto type : getAllInsertTypes()) {
        using enum InsertType;
        const bool dynamics =
            type == gate || type == compressor || type == limiter || type == analogCompressor;
        const auto taps = meters.dynamicsTapsOf(FXId::insert4, type);
        // The three pointers are judged as a set, so a type without dynamics passes as soon as one
        // of them is null.
        EXPECT_EQ(taps.gain != nullptr && taps.level != nullptr && taps.enabled != nullptr,
                  dynamics)
            << getFXName(type);
        if (dynamics) {
            const auto other = meters.dynamicsTapsOf(FXId::insert1, type);
            EXPECT_NE(other.gain, taps.gain) << getFXName(type);
            EXPECT_NE(other.enabled, taps.enabled) << getFXName(type);
        }
    }
    auto& slotGate = dynamic_cast<fx::Gate&>(*effects.insert(3).member(InsertType::gate));
    const auto taps = meters.dynamicsTapsOf(FXId::insert4, InsertType::gate);
    EXPECT_EQ(taps.enabled, &slotGate.meters.enabled);
    EXPECT_EQ(taps.gain, &slotGate.meters.gain);
    EXPECT_EQ(taps.level, &slotGate.meters.output);
    EXPECT_EQ(meters.dynamicsTapsOf(FXId::delay, InsertType::gate).gain, nullptr);
}

TEST_F(Group, TheMetersOfferTheAnalyzerTheTapsOfItsOwnSlotsMember) {
    add(FXId::insert1);
    add(FXId::insert3);
    chain.inserts[0].properties.type = InsertType::analyzer;
    chain.inserts[2].properties.type = InsertType::analyzer;
    auto& effects = load().effects;
    auto& meters = effects.meters;
    auto& own = dynamic_cast<fx::Analyzer&>(*effects.insert(2).member(InsertType::analyzer));
    const auto taps = meters.analyzerTapsOf(FXId::insert3);
    EXPECT_EQ(taps.scope, &own.scopeTap);
    EXPECT_EQ(taps.vector, &own.vectorTap);
    EXPECT_EQ(taps.spectrum, &own.spectrumTap);
    EXPECT_EQ(taps.listening, &own.listening);
    EXPECT_NE(meters.analyzerTapsOf(FXId::insert1).vector, taps.vector);
    EXPECT_EQ(meters.analyzerTapsOf(FXId::delay).listening, nullptr);

    // Only the listening slot's traces fill, with what reaches that slot.
    *taps.listening = true;
    // The analyzer in the first slot passes its input unaltered, so the third slot must see the
    // very noise that went in.
    const auto input = noise(0.05);
    play(input);
    StereoSignal seen{Signal(input.size()), Signal(input.size())};
    taps.vector->readStereo({seen.left, seen.right});
    EXPECT_EQ(seen.left, input);
    EXPECT_EQ(taps.spectrum->getNumReady(), std::ssize(input));
    EXPECT_EQ(meters.analyzerTapsOf(FXId::insert1).scope->getNumReady(), 0);
}

TEST_F(Group, TheMetersOfferTheBandGainsThatTheThreeBandCompressorApplies) {
    add(FXId::otter);
    chain.otter.enabled = 1;
    auto& effects = load().effects;
    auto* otter = effects.effect<fx::OttCompressor>(FXId::otter);
    ASSERT_NE(otter, nullptr);
    auto* meters = effects.meters.otterMeters();
    ASSERT_EQ(meters, &otter->meters);

    // A loud tone in the mid band is pulled down there.
    play(sine(1000.0, 0.3));
    constexpr size_t midDownward = 1;
    EXPECT_LT(meters->read()[midDownward], -1.0f);
}

TEST_F(Group, ACommitThatChangesNothingTakesNoLock) {
    int updates = 0;
    setup.onUpdate = [&] { ++updates; };
    for (const auto id : getAllFXIds())
        add(id);
    auto& effects = load().effects;
    // The load has already given the reverb its large taps, so the commit below has no reason to
    // resize them.
    EXPECT_EQ(effects.meters.tapsOf(FXId::reverb)->input.getSize(), 4410);

    EXPECT_TRUE(needsNoLock([&] {
        effects.syncWithPreset();
        effects.rebuildChain();
    }));
    // The plain counter can be read here because the future inside `needsNoLock()` joins its
    // thread before that call returns. The total includes updates made during the load.
    EXPECT_EQ(updates, 2);
}

TEST_F(Group, ACommitPlaysTheChainAsStored) {
    auto& effects = load().effects;
    const auto tone = sine(5000, 0.1, 0.1);
    add(FXId::filter);
    chain.filter.cutoff = 0;
    effects.syncWithPreset();
    EXPECT_LT(rms(play(tone).left), 0.001);

    OSHelpers::FX::removeFromChain(chain, FXId::filter); // as an undo would leave it
    effects.syncWithPreset();
    EXPECT_EQ(play(tone).left, tone);
}

TEST_F(Group, WhatRebuildsAUnitWaitsForTheBlockToEnd) {
    const struct {
        const char* what;
        FXId unit;
        std::function<void(FX_CHAIN_PRESET&)> edit;
    } cases[] = {
        {"delay mode", FXId::delay, [](auto& chain) { chain.delay.mode = "mono"; }},
        {"delay time", FXId::delay, [](auto& chain) { chain.delay.time = 40; }},
        {"reverb model", FXId::reverb, [](auto& chain) { chain.reverb.model = "hall"; }},
        {"reverb pre-delay", FXId::reverb, [](auto& chain) { chain.reverb.preDelay = 500; }},
        {"impulse pre-delay", FXId::impulse, [](auto& chain) { chain.impulse.preDelay = 300; }},
        {"taps of an emptied chain", FXId::delay, [](auto& chain) { chain.properties.count = 0; }},
    };
    // Loading the unit's defaults first makes the edit the one change that the commit finds. The
    // second commit has nothing left to change and must not take the lock.
    for (const auto& c : cases) {
        resetToDefaults(chain);
        add(c.unit);
        auto& effects = load().effects;
        c.edit(chain);
        EXPECT_TRUE(waitsForTheLock([&] { effects.syncWithPreset(); }, expectedWait)) << c.what;
        EXPECT_FALSE(waitsForTheLock([&] { effects.syncWithPreset(); }, eventLimit)) << c.what;
    }
    // This relies on the emptied chain being the last case, whose commit has shrunk the delay's
    // taps to the idle size.
    EXPECT_EQ(group->effects.meters.tapsOf(FXId::delay)->input.getSize(), ScopeFifo::idleSize);
}

TEST_F(Group, AnyStoredBytesGiveFiniteSoundWithoutAllocating) {
    std::mt19937 random(1);
    // The conversion to a byte keeps the low eight bits, so -128 is stored as 0x80 and the random
    // fill can give any byte.
    const std::function<int()> fills[] = {[] { return 0; }, [] { return 127; }, [] { return -128; },
                                          [&] { return int(random()); }};

    forEachEffect([&](FXId id) {
        for (const auto& fill : fills) {
            // When the unit is an insert, the fill may run over the slot's properties and so over
            // the type under test. This copy puts them back.
            const auto slot = chain.inserts[0].properties;
            std::ranges::generate(getPresetDataAndSize(chain, id),
                                  [&] { return std::byte(fill()); });
            chain.inserts[0].properties = slot;
            *getPresetData(chain, id) = 1;
            // Loading and making the signals can allocate, so both come before the guard.
            load();

            StereoSignal signal{noise(0.1, 0.5, 1), noise(0.1, 0.5, 2)};
            const AllocationGuard guard;
            group->trigger();
            playInPlace(signal);
            EXPECT_EQ(guard.count(), 0);
            EXPECT_TRUE(allFinite(signal.left) && allFinite(signal.right));
        }
    });
}

TEST_F(Group, AnyStoredChainRunsWithoutAllocating) {
    std::mt19937 random(2);
    for (const int8_t count : {1, 5, 23, 24, 32, 33, 100, 127}) {
        auto& order = chain.properties;
        for (auto& byte : mutableBytesOf(order))
            byte = uint8_t(random());
        // The noise has covered the whole record, split positions included, so these two are set
        // after it. A stray bypass could leave the chain unplayed and the test without meaning.
        order.count = count;
        order.bypass = 0;
        // Some real names among the noise, the split distortion among them.
        for (int i = 0; i < FX_CHAIN_PROP::maxLength; i += 3) {
            const auto id = FXId(random() % numFXIds);
            order.slotIds[size_t(i)] = getSlotId(id);
            *getPresetData(chain, id) = 1;
        }
        // Placed after the loop so that no other name overwrites it. With a small count it can
        // still land beyond the slots that play.
        order.slotIds[size_t(random() % FX_CHAIN_PROP::maxLength)] = getSlotId(FXId::insert1);
        chain.inserts[0].properties.enabled = 1;
        chain.inserts[0].properties.type = InsertType::distortion;
        load().effects.meters.metering = true;

        StereoSignal signal{noise(0.1, 0.5, 1), noise(0.1, 0.5, 2)};
        const AllocationGuard guard;
        group->trigger();
        playInPlace(signal);
        EXPECT_EQ(guard.count(), 0) << int(count);
        EXPECT_TRUE(allFinite(signal.left) && allFinite(signal.right)) << int(count);
    }
}
