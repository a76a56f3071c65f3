// An engine that rests through whole blocks must wake for the block in which anything comes in
// that could change what it plays, and only a clock in closed form may keep time meanwhile.
#include "dsp/effects/units/gate/TranceGate.h"
#include "engine/EngineFixture.h"
#include "model/effects/ChainEditing.h"

#include <functional>

using namespace Kivo;
using namespace Kivo::test;
using OSHelpers::FX::FXId;

namespace {

/// One block of the fixture's.
constexpr double blockSeconds = double(PlayedEngine::blockSize) / defaultRate;

/// Plays one block, and says whether the engine rested through it.
bool restsThroughABlock(PlayedEngine& engine) {
    const auto before = engine.getRestedSlices();
    engine.play(blockSeconds);
    return engine.getRestedSlices() != before;
}

struct Waker {
    const char* name;
    std::function<void(PlayedEngine&)> comeIn;
};

} // namespace

TEST(Rest, WhatComesInWakesTheEngineForTheBlockItComesIn) {
    const Waker wakers[] = {
        {"a key", [](PlayedEngine& engine) { engine.press(60); }},
        {"a controller", [](PlayedEngine& engine) { engine.controller(1, 64); }},
        {"the pitch wheel", [](PlayedEngine& engine) { engine.bend(12000); }},
        {"a commit", [](PlayedEngine& engine) { engine.sound.update(); }},
        {"an edit under the engine lock",
         [](PlayedEngine& engine) {
             const PlayedEngine::ShortLock held(engine);
             engine.preset.lfos[0].speed = 99;
         }},
        {"a soft reset", [](PlayedEngine& engine) { engine.sound.reset(true); }},
        {"the host's tempo", [](PlayedEngine& engine) { engine.setTempo(133.0); }},
        {"a pattern editor's preview note",
         [](PlayedEngine& engine) {
             engine.sound.previewNotes.setActive(true);
             engine.sound.previewNotes.queuePreviewNote(0, 60, 1);
         }},
    };
    for (const auto& waker : wakers) {
        SCOPED_TRACE(waker.name);
        const auto engine = makeEngine();
        engine->load();
        engine->play(0.5);
        ASSERT_TRUE(restsThroughABlock(*engine)) << "the init sound rests";
        waker.comeIn(*engine);
        EXPECT_FALSE(restsThroughABlock(*engine));
    }
}

TEST(Rest, AnEngineRestsOnlyOnceWhatItPlaysHasFallenSilent) {
    const auto engine = makeEngine();
    engine->layer.amp.release = 40;
    engine->load();
    engine->press(60);
    engine->play(0.2);
    engine->release(60);
    const auto before = engine->getRestedSlices();
    const auto tail = engine->play(0.05);
    EXPECT_GT(peak(tail), 0.01) << "the release sounds";
    EXPECT_EQ(engine->getRestedSlices(), before);
    engine->play(6.0);
    EXPECT_TRUE(restsThroughABlock(*engine));
}

// The trance gate's panel shows no place while nothing sounds, so a gate that only keeps time (one
// that plays every step alike) leaves the engine still for the editor's displays, and its place
// goes on in closed form through the rest.
TEST(Rest, AGroupWhoseTranceGateOnlyKeepsTimeIsStillAndItsPlaceGoesOn) {
    const auto engine = makeEngine();
    auto& group = engine->preset.fxGroups[0];
    group.properties.enabled = 1;
    OSHelpers::FX::addToChain(group.chain, FXId::tranceGate);
    group.chain.tranceGate.enabled = 1;
    for (int step = 0; step < TG_PRESET::maxSteps; ++step)
        group.chain.tranceGate.setStepOn(TG_PRESET::left, step, true);
    group.chain.tranceGate.stereo = 0;
    engine->layer.properties.fxGroup = 0;
    engine->load();
    engine->play(0.5);
    EXPECT_TRUE(engine->sound.isStill());
    ASSERT_TRUE(restsThroughABlock(*engine));

    const auto& gate = *engine->sound.fxGroups[0].effects.effect<TranceGate>(FXId::tranceGate);
    const float restingPlace = gate.getPlayPosition();
    engine->play(0.1);
    EXPECT_TRUE(restsThroughABlock(*engine));
    EXPECT_NE(gate.getPlayPosition(), restingPlace);
}
