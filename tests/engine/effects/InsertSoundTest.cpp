#include "GroupFixture.h"

#include "engine/effects/inserts/InsertBindings.h"
#include "modulation/DestIndex.h"
#include "support/AllocationGuard.h"

#include <functional>
#include <random>

using namespace Kivo;
using namespace Kivo::test;
using namespace OSHelpers::FX;

namespace {

struct InsertSound : GroupFixture {
    InsertSound() {
        add(FXId::insert1);
        // Loud and quiet stretches, so that gates and compressors have work to do.
        inTicks(input, [frames = 0](StereoBlock block) mutable {
            constexpr int stretch = 3000;
            if ((frames += block.size()) / stretch % 2 == 1)
                for (int i = 0; i < block.size(); ++i)
                    block.setFrame(i, block.frame(i) * 0.01f);
        });
    }

    /// One key, played through a new group and released half-way.
    StereoSignal render() {
        group.reset();
        load().trigger();
        auto sound = input;
        int ticksLeft = int(sound.left.size()) / tickFrames / 2;
        inTicks(sound, [&](StereoBlock block) {
            if (--ticksLeft == 0)
                group->effects.releaseChain();
            group->tick(tempo, 0.0, nothingPlays);
            group->effects.process(block, tempo);
        });
        return sound;
    }

    std::map<int, float> pushedWith(size_t control, int8_t value) {
        auto edited = slot;
        edited.block(slot.properties.type)[control] = value;
        SpyEffect spy;
        pushParameters(spy, slot.properties.type, edited, modulation.insert(index, 0),
                       PushScope::everything);
        return spy.values;
    }

    static bool differ(const StereoSignal& a, const StereoSignal& b) {
        return std::max(largestDifference(a.left, b.left), largestDifference(a.right, b.right)) >
               1e-4;
    }

    /// Some controls count only in one mode of their effect, so after the defaults the others take
    /// random settings. `change(setting)` makes the two sounds to compare.
    bool isAudible(const std::function<void(bool)>& change) {
        const auto settings = slot.block(slot.properties.type);
        std::ranges::copy(INSERT_FX_PRESET().block(slot.properties.type), settings.begin());
        std::mt19937 random(1);
        for (int attempt = 0; attempt < 40; ++attempt) {
            change(false);
            const auto low = render();
            change(true);
            if (differ(low, render()))
                return true;
            std::ranges::generate(settings, [&] { return int8_t(random() % 128); });
        }
        return false;
    }

    /// A mode byte may treat 0 and 100 alike, so a pair of neighbours is tried as well.
    bool isAudible(size_t control) {
        const auto settings = slot.block(slot.properties.type);
        for (const auto [low, high] : {std::pair<int8_t, int8_t>{0, 100}, {0, 1}, {1, 2}})
            if (isAudible([&](bool raised) { settings[control] = raised ? high : low; }))
                return true;
        return false;
    }

    std::map<int, float> pushedWithModulation(InsertDest dest, float amount) {
        modulate(destIndex(index, 0, dest), amount);
        SpyEffect spy;
        pushParameters(spy, slot.properties.type, slot, modulation.insert(index, 0),
                       PushScope::everything);
        return spy.values;
    }

    INSERT_FX_PRESET& slot = chain.inserts[0];
    StereoSignal input{noise(0.3, 0.9, 1), noise(0.3, 0.9, 2)};
};

} // namespace

TEST_F(InsertSound, EveryStoredControlChangesTheSound) {
    for (const auto type : getAllInsertTypes()) {
        slot.properties.type = type;
        if (!createInsertEffect(type))
            continue;
        for (size_t control = 0; control < INSERT_FX_TYPE_PRESET::extent; ++control)
            if (pushedWith(control, 0) != pushedWith(control, 100))
                EXPECT_TRUE(isAudible(control)) << getFXName(type) << ", byte " << control;
    }
}

TEST_F(InsertSound, EveryModulationDestinationChangesTheSound) {
    for (const auto type : getAllInsertTypes()) {
        slot.properties.type = type;
        for (int d = 0; d < destCount<InsertDest>; ++d) {
            const auto dest = InsertDest(d);
            if (pushedWithModulation(dest, -0.3f) == pushedWithModulation(dest, 0.3f))
                continue;
            EXPECT_TRUE(isAudible([&](bool raised) {
                modulate(destIndex(index, 0, dest), raised ? 0.3f : -0.3f);
            })) << getFXName(type)
                << ", destination " << d;
        }
        modulate(destIndex(index, 0, InsertDest(0)), 0.0f);
    }
}

TEST_F(InsertSound, AnyStoredBytesOfAnyTypeGiveFiniteSoundWithoutAllocating) {
    std::mt19937 random(1);
    const std::function<int()> fills[] = {[] { return 0; }, [] { return 127; }, [] { return -128; },
                                          [&] { return int(random()); }};
    for (const auto type : getAllInsertTypes())
        for (const auto& fill : fills) {
            slot.properties.type = type;
            std::ranges::generate(slot.block(type), [&] { return int8_t(fill()); });
            load();
            StereoSignal signal{noise(0.1, 0.5, 1), noise(0.1, 0.5, 2)};
            const AllocationGuard guard;
            group->trigger();
            playInPlace(signal);
            EXPECT_EQ(guard.count(), 0) << getFXName(type);
            EXPECT_TRUE(allFinite(signal.left) && allFinite(signal.right)) << getFXName(type);
        }
}

TEST_F(InsertSound, TheTypeCanChangeWhilePlaying) {
    load();
    for (const auto type : getAllInsertTypes()) {
        slot.properties.type = type;
        // A tick may see the new type before the update that follows the edit.
        const auto early = play(noise(0.01)).left;
        group->effects.updateInserts();
        const auto late = play(noise(0.05)).left;
        EXPECT_TRUE(allFinite(early) && allFinite(late)) << getFXName(type);
        EXPECT_GT(rms(late), 0.001) << getFXName(type);
    }
}

TEST_F(InsertSound, TheLeftRightPhaseOfTheAnalogEnsembleAndPhaserSetsTheirWidth) {
    // A mono input: the sides differ only as far as their sweeps do. The phaser's dial spans a
    // whole cycle and the ensemble's half of one; the ensemble's two voices run half a cycle apart
    // and its right side's sweep is mirrored, so with equal depths both ends of its dial play the
    // two voices alike on both sides.
    const auto sideDifference = [&](InsertType type, int8_t phase) {
        slot = {};
        slot.properties = {.enabled = 1, .type = type};
        (type == InsertType::analogEnsemble1 ? slot.analogEnsemble1.lfoPhase
                                             : slot.analogPhaser2.lfoPhase) = phase;
        group.reset();
        load();
        const auto out = play(noise(1.5, 0.5, 3));
        Signal difference(out.left.size());
        for (size_t i = 0; i < difference.size(); ++i)
            difference[i] = out.left[i] - out.right[i];
        return toDecibels(rms(slice(difference, 0.5, 1.5)) / rms(slice(out.left, 0.5, 1.5)));
    };
    for (const auto type : {InsertType::analogEnsemble1, InsertType::analogPhaser2}) {
        SCOPED_TRACE(getFXName(type));
        const double ends = std::max(sideDifference(type, 0), sideDifference(type, 127));
        EXPECT_LT(ends, -30.0);
        for (const int8_t phase : {32, 64, 96})
            EXPECT_GT(sideDifference(type, phase), ends + 25.0) << int(phase);
    }
}
