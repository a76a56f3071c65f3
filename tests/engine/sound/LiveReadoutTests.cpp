// What the editor's live displays read of a playing engine: the voices' places in an envelope,
// the LFO's phase and the modulators' playheads.

#include "engine/EngineFixture.h"
#include "engine/sound/LiveReadout.h"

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

} // namespace
} // namespace Kivo::test
