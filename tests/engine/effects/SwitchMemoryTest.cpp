// Switching an effect on and off takes place under the engine lock, where the audio thread waits
// for it. Whatever memory the effect holds while it is on, its delay lines or the room its meters
// grow into for a view, is made before and freed after: the two steps under the lock only move
// it, and make no heap call, the first time as every time after.

#include "GroupFixture.h"

#include "dsp/core/analog/AAAnalogFXWrapper.h"
#include "dsp/effects/inserts/Analyzer.h"
#include "dsp/effects/inserts/dynamics/AnalogPeakCompressor.h"
#include "dsp/effects/inserts/dynamics/Compressor.h"
#include "dsp/effects/inserts/dynamics/Gate.h"
#include "dsp/effects/inserts/dynamics/Limiter.h"
#include "dsp/effects/units/Follower.h"
#include "dsp/effects/units/eq/Equalizer.h"
#include "support/AllocationGuard.h"

#include <fmt/format.h>

#include <vector>

namespace Kivo::test {
namespace {

using namespace OSHelpers::FX;

/// The taps that a view of the effect reads; none for an effect without meters.
std::vector<const ScopeFifo*> metersOf(IEffect& effect) {
    if (auto* follower = dynamic_cast<fx::Follower*>(&effect))
        return {&follower->inputTap, &follower->envelopeTap};
    if (auto* band = dynamic_cast<fx::Equalizer*>(&effect))
        return {&band->tap};
    if (auto* analyzer = dynamic_cast<fx::Analyzer*>(&effect))
        return {&analyzer->scopeTap, &analyzer->vectorTap, &analyzer->spectrumTap};
    if (auto* gate = dynamic_cast<fx::Gate*>(&effect))
        return {&gate->meters.gain, &gate->meters.output};
    if (auto* compressor = dynamic_cast<fx::Compressor*>(&effect))
        return {&compressor->meters.gain, &compressor->meters.output};
    if (auto* limiter = dynamic_cast<fx::Limiter*>(&effect))
        return {&limiter->meters.gain, &limiter->meters.output};
    if (auto* analog = dynamic_cast<fx::AAAnalogFXWrapper<VFX_AnalogPeakCompressor>*>(&effect))
        return {&analog->core.gainTap, &analog->core.levelTap};
    return {};
}

struct SwitchMemory : GroupFixture {
    /// Switches the effect on and off twice, with memory made outside the two steps that the lock
    /// holds, and checks those steps and what a view of its meters finds.
    static void switchTwice(IEffect& effect, const std::string& name) {
        const auto meters = metersOf(effect);
        for (const int round : {1, 2}) {
            SCOPED_TRACE(fmt::format("{}, switch {}", name, round));
            // As a unit or an insert slot does: one without delay memory plays at once, and takes
            // up its meters' room once that is made.
            EffectMemoryPtr atOnce, unused, released;
            const AllocationGuard early;
            if (!effect.needsActivation())
                atOnce = effect.activateWith({});
            long switchingOn = early.count();
            auto memory = effect.makeMemory();
            const bool handed = memory != nullptr;
            const AllocationGuard guard;
            unused = effect.activateWith(std::move(memory));
            switchingOn += guard.count();
            const bool on = effect.isActive();
            std::vector<int> shown;
            for (const auto* tap : meters)
                shown.push_back(tap->getSize());
            const AllocationGuard off;
            released = effect.releaseMemory();
            const long switchingOff = off.count();

            EXPECT_EQ(switchingOn, 0) << "heap calls switching on";
            EXPECT_EQ(switchingOff, 0) << "heap calls switching off";
            EXPECT_TRUE(on || !handed || !effect.needsActivation()) << "on with its memory";
            EXPECT_EQ(shown, std::vector<int>(meters.size(), ScopeFifo::viewSize))
                << "the meters have room for a view";
            for (const auto* tap : meters)
                EXPECT_EQ(tap->getSize(), ScopeFifo::idleSize);
        }
    }
};

TEST_F(SwitchMemory, EveryUnitAndInsertTypeSwitchesWithoutAHeapCallUnderTheLock) {
    auto& effects = load().effects;
    for (const auto id : getAllFXIds())
        if (auto* unit = effects.effect(id); unit && !isInsert(id))
            switchTwice(*unit, getSlotId(id));
    for (const auto type : getAllInsertTypes())
        if (auto* member = effects.insert(0).member(type))
            switchTwice(*member, getFXName(type));

    // The follower's trail is a line made, and freed, outside the lock as well.
    auto& follower = *effects.effect<fx::Follower>(FXId::follower);
    for (const int samples : {22050, 88200, 0}) {
        SCOPED_TRACE(samples);
        auto line = fx::Follower::makeDelay(samples);
        const AllocationGuard guard;
        line = follower.takeDelay(std::move(line), samples);
        EXPECT_EQ(guard.count(), 0);
        EXPECT_EQ(follower.getDelay(), samples);
    }
}

TEST_F(SwitchMemory, TheGroupsTapsGrowWithoutAHeapCallUnderTheLockAndKeepTheirRoom) {
    auto& meters = load().effects.meters;
    auto& delayTaps = *meters.tapsOf(FXId::delay);
    ASSERT_EQ(delayTaps.input.getSize(), ScopeFifo::idleSize) << "an empty chain";

    for (const int round : {1, 2}) {
        SCOPED_TRACE(round);
        auto room = meters.makeTapRoom();
        EXPECT_EQ(room != nullptr, round == 1) << "the room is made once";
        EffectMemoryPtr left, none;
        const AllocationGuard guard;
        left = meters.growTaps(std::move(room));
        meters.shrinkTaps();
        none = meters.growTaps(nullptr);
        EXPECT_EQ(guard.count(), 0);
        EXPECT_EQ(delayTaps.difference.getSize(), ScopeFifo::viewSize);
        meters.shrinkTaps();
    }

    // A chain that comes into use grows them in its update.
    add(FXId::delay);
    group->effects.syncWithPreset();
    EXPECT_TRUE(meters.areTapsGrown());
    EXPECT_EQ(meters.tapsOf(FXId::insert5)->output.getSize(), ScopeFifo::viewSize);
}

// The room comes after the switch, but within the same update: a view of a unit just switched on
// finds its meters sized.
TEST_F(SwitchMemory, TheMetersOfAUnitOrInsertSwitchedOnInAnUpdateHaveRoomForAView) {
    auto& effects = load().effects;
    chain.inserts[0].properties = {.enabled = 1, .type = InsertType::analyzer};
    chain.inserts[1].properties = {.enabled = 1, .type = InsertType::gate};
    for (const auto id : {FXId::follower, FXId::eq1, FXId::insert1, FXId::insert2})
        add(id);
    effects.syncWithPreset();
    for (auto* effect : {effects.effect(FXId::follower), effects.effect(FXId::eq1),
                         effects.insert(0).member(InsertType::analyzer),
                         effects.insert(1).member(InsertType::gate)})
        for (const auto* tap : metersOf(*effect))
            EXPECT_EQ(tap->getSize(), ScopeFifo::viewSize);
}

} // namespace
} // namespace Kivo::test
