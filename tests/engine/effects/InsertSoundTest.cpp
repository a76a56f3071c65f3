#include "GroupFixture.h"

#include "engine/effects/InsertBindings.h"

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
            group->tick(tempo, 0.0);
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

    /// Some controls count only in one mode of their effect, so after the defaults the others take
    /// random settings.
    bool isAudible(size_t control) {
        const auto settings = slot.block(slot.properties.type);
        std::ranges::copy(INSERT_FX_PRESET().block(slot.properties.type), settings.begin());
        std::mt19937 random(1);
        for (int attempt = 0; attempt < 40; ++attempt) {
            settings[control] = 0;
            const auto low = render();
            settings[control] = 100;
            const auto high = render();
            if (std::max(largestDifference(low.left, high.left),
                         largestDifference(low.right, high.right)) > 1e-4)
                return true;
            std::ranges::generate(settings, [&] { return int8_t(random() % 128); });
        }
        return false;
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
