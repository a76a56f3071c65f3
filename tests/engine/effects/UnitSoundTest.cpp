#include "GroupFixture.h"

#include "base/Files.h"
#include "support/AllocationGuard.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace Kivo;
using namespace Kivo::test;
using namespace OSHelpers::FX;

namespace {

struct UnitSound : GroupFixture {
    UnitSound() {
        setup.impulseFolder = [this] { return temp.file("Impulses"); };
        const auto file =
            temp.file("Impulses").getChildFile(juce::String("Synth Verb 1") + impulseExtension);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE(writeFileSafely(file, encodeImpulse(room(), "Synth Verb 1")));
    }

    /// A small room: noise that dies away in a fifth of a second.
    static ImpulseSamples room() {
        ImpulseSamples samples;
        for (const auto seed : {1u, 2u}) {
            auto& side = seed == 1 ? samples.left : samples.right;
            const auto decaying = noise(0.2, 0.9, seed);
            for (size_t i = 0; i < decaying.size(); ++i)
                side.push_back(int16_t(32767 * decaying[i] * std::exp(-30.0 * double(i) / 44100)));
        }
        return samples;
    }

    /// A chain of these units alone, from their defaults.
    void start(std::initializer_list<FXId> units) {
        resetToDefaults(chain);
        chain.delay.time = 0; // a 32nd, so that the feedback is heard
        for (auto& band : chain.eq)
            band.gain = 60; // 6 dB: a flat band would be skipped
        for (const auto id : units)
            add(id);
    }

    StereoSignal render() {
        load().trigger();
        return play(input);
    }

    Signal input = noise(0.8, 0.5);
    TempFolder temp;
};

struct DestRange {
    GroupDest first, last;
    FXId unit;
};

} // namespace

TEST_F(UnitSound, EveryModulationDestinationChangesTheSound) {
    using enum GroupDest;
    const DestRange ranges[] = {
        {delayMix, delayHighCut, FXId::delay},  {impulseDry, impulseGain, FXId::impulse},
        {otterDry, otterEnvelope, FXId::otter}, {eq1LegacyFrequency, eq1Q, FXId::eq1},
        {eq2LegacyFrequency, eq2Q, FXId::eq2},  {eq3LegacyFrequency, eq3Q, FXId::eq3},
        {eq4LegacyFrequency, eq4Q, FXId::eq4},  {bbdMix, bbdWidth, FXId::bucketDelay},
    };
    for (const auto& [first, last, unit] : ranges) {
        start({unit});
        for (int dest = positionOf(first); dest <= positionOf(last); ++dest) {
            modulation.clear();
            modulate(destIndex(index, GroupDest(dest)), -0.3f);
            const auto lowered = render();
            modulate(destIndex(index, GroupDest(dest)), 0.2f); // some square it
            const auto raised = render();
            EXPECT_GT(largestDifference(lowered.left, raised.left), 1e-4)
                << getSlotId(unit) << " " << dest;
        }
    }
}

TEST_F(UnitSound, TheOrderOfTheChainIsHeard) {
    const auto inOrder = [&](FXId first, FXId second) {
        start({first, second});
        return render();
    };
    const auto delayFirst = inOrder(FXId::delay, FXId::otter);
    const auto otterFirst = inOrder(FXId::otter, FXId::delay);
    EXPECT_GT(largestDifference(delayFirst.left, otterFirst.left), 0.01);
}

TEST_F(UnitSound, AUnitHoldsItsLinesOnlyWhileSwitchedOn) {
    start({FXId::delay});
    auto& delay = *load().effects.effect(FXId::delay);
    EXPECT_TRUE(delay.isActive());
    chain.delay.enabled = 0;
    group->effects.syncWithPreset();
    EXPECT_FALSE(delay.isActive());
    const auto dry = play(input);
    EXPECT_EQ(dry.left, input);
}

TEST_F(UnitSound, AMissingRoomIsLoggedAndLeavesTheSoundDry) {
    start({FXId::impulse, FXId::delay, FXId::bucketDelay, FXId::otter, FXId::eq1, FXId::boost});
    load().trigger();
    StereoSignal wet{input, input};
    const AllocationGuard guard;
    playInPlace(wet);
    EXPECT_EQ(guard.count(), 0);

    start({FXId::impulse});
    EXPECT_GT(largestDifference(render().left, input), 0.01);

    const LogCapture log;
    chain.impulse.name = "Absent";
    const auto dry = render();
    EXPECT_EQ(dry.left, input);
    EXPECT_EQ(log.errors().size(), 1u);
}
