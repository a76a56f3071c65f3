// What the editor's live displays read of a playing engine: the voices' places in an envelope,
// the LFO's phase and the modulators' playheads.

#include "engine/EngineFixture.h"
#include "engine/sound/LiveReadout.h"

#include <atomic>
#include <thread>

namespace Kivo::test {
namespace {

struct Readout : testing::Test {
    Readout() {
        engine.layer.amp.attack = 64; // 1.92 s
        engine.layer.amp.sustain = 127;
        engine.load();
    }
    LiveReadout read() const { return LiveReadout(engine.sound, {}); }

    PlayedEngine engine;
};

TEST_F(Readout, FollowsTheHeardVoicesOfALayer) {
    EXPECT_TRUE(read().envelopeVoices(0, LayerEnvelope::amp).empty());
    EXPECT_FALSE(read().layerLfo(0, 0));

    engine.press({60, 64});
    engine.play(0.5);
    const auto voices = read().envelopeVoices(0, LayerEnvelope::amp);
    ASSERT_EQ(voices.size(), 2u);
    for (const auto& voice : voices) {
        EXPECT_EQ(voice.stage, DahdsrStage::attack);
        EXPECT_NEAR(voice.progress, 0.5 / 1.92, 0.02); // half a second into the attack
        EXPECT_GT(voice.left, 0.0f);
        EXPECT_GT(voice.right, 0.0f);
    }
    EXPECT_TRUE(read().envelopeVoices(1, LayerEnvelope::amp).empty());
    EXPECT_TRUE(read().envelopeVoices(-1, LayerEnvelope::amp).empty());

    // The LFO has run 0.5 s at its rate from the note on.
    const auto lfo = read().layerLfo(0, 0);
    ASSERT_TRUE(lfo);
    EXPECT_GE(lfo->phase, 0.0f);
    EXPECT_LT(lfo->phase, 1.0f);
    EXPECT_TRUE(read().envelopePosition(0, 3));
    EXPECT_TRUE(read().stepPosition(0, 1));
    EXPECT_FALSE(read().stepPosition(0, 2));
    EXPECT_FALSE(read().layerLfo(16, 0));

    engine.release({60, 64});
    engine.play(0.5);
    EXPECT_TRUE(read().envelopeVoices(0, LayerEnvelope::amp).empty());
}

TEST_F(Readout, GivesADisplayTheControlsThatTheEngineLastFedTheVoiceItFollows) {
    using Controls = Generator_VirtualAnalog::Controls;
    engine.press({60});
    engine.play(0.05);
    const auto voice = read().oscillator(0, 0)->voice;
    ASSERT_TRUE(voice);
    EXPECT_FALSE(read().fedControls<Controls>(0, *voice)) << "followed from the next tick on";

    engine.play(0.01);
    const auto fed = read().fedControls<Controls>(0, *voice);
    ASSERT_TRUE(fed);
    const auto& own =
        engine.sound.slots[0].generators.get<Generator_VirtualAnalog>()->getControls(*voice);
    EXPECT_FLOAT_EQ(fed->controls.pitch, own.pitch);
    EXPECT_FLOAT_EQ(fed->controls.level, own.level);
    EXPECT_FLOAT_EQ(fed->controls.shapeOffset, own.shapeOffset);

    EXPECT_FALSE(read().fedControls<FMGenerator::Controls>(0, *voice)) << "another class";
    EXPECT_FALSE(read().fedControls<Controls>(numOscillators, *voice));
    EXPECT_FALSE(read().fedControls<Controls>(-1, *voice));
}

TEST(FedControls, AReadingIsNeverHalfOfOneWriteAndHalfOfAnother) {
    struct Wide {
        std::array<float, 48> values;
    };
    FedControls fed;
    constexpr int voice = 3;
    EXPECT_FALSE(fed.read<Wide>(voice));
    // The audio thread writes until the reader has read a few times, so that a loaded machine
    // that runs the whole loop before the reader first looks cannot leave nothing to check.
    constexpr int leastWrites = 200000, mostWrites = 10000000, wantedReadings = 10;
    std::atomic<bool> done = false;
    std::atomic<int> readings = 0, lastPublished = 0;
    std::thread audio([&] {
        for (int n = 1; n <= mostWrites && (n <= leastWrites || readings < wantedReadings); ++n) {
            Wide written;
            written.values.fill(float(n));
            if (fed.isFollowed(voice)) {
                fed.publish(voice, written, float(n));
                lastPublished = n;
            }
        }
        done = true;
    });
    while (!done)
        if (const auto reading = fed.read<Wide>(voice)) {
            ++readings;
            for (const float value : reading->controls.values)
                ASSERT_EQ(value, reading->phase);
        }
    audio.join();
    const auto last = fed.read<Wide>(voice);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->phase, float(lastPublished.load()));
    EXPECT_GT(readings, 0);
}

} // namespace
} // namespace Kivo::test
