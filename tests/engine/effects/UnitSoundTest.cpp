#include "GroupFixture.h"

#include "base/files/Files.h"
#include "support/AllocationGuard.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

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
        {delayMix, delayHighCut, FXId::delay},          {impulseDry, impulseGain, FXId::impulse},
        {otterDry, otterEnvelope, FXId::otter},         {eq1LegacyFrequency, eq1Q, FXId::eq1},
        {eq2LegacyFrequency, eq2Q, FXId::eq2},          {eq3LegacyFrequency, eq3Q, FXId::eq3},
        {eq4LegacyFrequency, eq4Q, FXId::eq4},          {bbdMix, bbdWidth, FXId::bucketDelay},
        {filterCutoff, filterResonance, FXId::filter},  {reverbMix, reverbShift, FXId::reverb},
        {vowelMix, vowelBrightness, FXId::vowelFilter},
    };
    for (const auto& [first, last, unit] : ranges) {
        start({unit});
        chain.reverb.shimmer = 1; // else its two controls rest
        chain.vowelFilter.mix = 64;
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

TEST_F(UnitSound, ASleepingGroupKeepsEveryEcho) {
    constexpr double d = 0.0625, w = 0.49 * 0.015; // a 32nd at 120 beats, the wobble's centre
    const struct {
        const char* mode;
        struct {
            bool right;
            double at;
        } echoes[3];
    } cases[] = {
        {"stereo", {{false, d + w}, {false, 2 * d + w}, {false, 3 * d + w}}},
        {"cross", {{true, d + w}, {false, 2 * d + w}, {true, 3 * d + w}}},
        {"pingpong", {{false, d}, {true, 2 * d + w}, {false, 3 * d + w}}},
    };
    for (const auto& [mode, echoes] : cases) {
        SCOPED_TRACE(mode);
        start({FXId::delay});
        chain.delay.mode = mode;
        input = noise(0.002, 0.5);
        input.resize(size_t(0.4 * defaultRate));
        const auto out = render();
        for (const auto& echo : echoes)
            EXPECT_GT(rms(slice(echo.right ? out.right : out.left, echo.at, echo.at + 0.002)), 1e-3)
                << echo.at;
    }
}

TEST_F(UnitSound, ASleepingGroupKeepsTheBucketEcho) {
    for (const int8_t age : {0, 127}) {
        start({FXId::bucketDelay});
        chain.bucketDelay.age = age;
        chain.bucketDelay.feedback = 0;
        input = noise(0.002, 0.5);
        input.resize(size_t(0.5 * defaultRate));
        const auto out = render();
        constexpr double echo = 1.0 / 3; // a sixth of a bar at 120 beats
        EXPECT_GT(rms(slice(out.left, echo - 0.003, echo + 0.006)), 1e-3) << int(age);
        EXPECT_LT(rms(slice(out.left, echo + 0.05, 0.5)), 1e-3);
    }
}

namespace {

/// What the heap holds for the program now.
size_t heapBytesInUse() {
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return __sanitizer_get_current_allocated_bytes();
#else
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace

TEST_F(UnitSound, EveryUnitAndInsertGivesBackItsMemoryWhenSwitchedOff) {
    // The first round fills what stays for good: shared plans, and taps that never shrink.
    constexpr int rounds = 2;
    constexpr long slackBytes = 4096;
    constexpr long largeBytes = 256 * 1024;
    const auto heldOnAndAfter = [&](uint8_t& enabled) {
        std::pair<long, long> held;
        for (int round = 0; round < rounds; ++round) {
            const auto off = long(heapBytesInUse());
            enabled = 1;
            group->effects.syncWithPreset();
            held.first = long(heapBytesInUse()) - off;
            enabled = 0;
            group->effects.syncWithPreset();
            held.second = long(heapBytesInUse()) - off;
        }
        return held;
    };

    constexpr std::array large{FXId::delay,  FXId::reverb,    FXId::impulse,
                               FXId::glitch, FXId::vinylizer, FXId::particle};
    for (const auto id : getAllFXIds()) {
        if (isInsert(id))
            continue;
        SCOPED_TRACE(getSlotId(id));
        start({id});
        load();
        const auto [on, after] = heldOnAndAfter(*getPresetData(chain, id));
        EXPECT_LE(after, slackBytes);
        if (std::ranges::find(large, id) != large.end())
            EXPECT_GT(on, largeBytes);
    }

    for (const auto type : getAllInsertTypes()) {
        SCOPED_TRACE(getFXName(type));
        start({FXId::insert1});
        chain.inserts[0].properties.type = type;
        load();
        EXPECT_LE(heldOnAndAfter(chain.inserts[0].properties.enabled).second, slackBytes);
    }
}
