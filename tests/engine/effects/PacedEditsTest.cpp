// Edits that let the sound glide or fade before they change it, made while a host plays long
// blocks or starves its audio thread: each waits for as many blocks as its glide takes, so none is
// heard as a click or a cut; and with the audio stopped an edit still goes ahead soon.

#include "dsp/core/AudioPace.h"
#include "engine/edits/ChainEdits.h"
#include "engine/edits/LiveEdits.h"
#include "engine/edits/OscillatorEdits.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/EffectUnits.h"

namespace Kivo::test {
namespace {

using namespace std::chrono_literals;
using OSHelpers::FX::FXId;

struct Pace {
    const char* name;
    HostPace host;
};
const Pace paces[] = {
    {"4096 frames at 44.1 kHz", {.blockSize = 4096}},
    {"8192 frames at 96 kHz", {.blockSize = 8192, .rate = 96000.0}},
    {"1024 frames, every other block 60 ms late",
     {.blockSize = 1024, .late = 60ms, .lateEvery = 2}},
};

/// How long the two edits made after the audio stopped may take. Each of their waits ends once
/// no block has come for a few of the longest recent gaps, which a loaded machine stretches up to
/// the most that counts, and gives up after twice that at the latest; a few such waits stay well
/// inside this, where an edit that waited for its glide would wait for ever.
constexpr auto editsWithTheAudioStopped =
    4 * 2 * AudioPace::gapsOfPatience * AudioPace::longestCountedGap;

constexpr double settleSeconds = 0.4;
constexpr double stepSeconds = 0.35;
constexpr int editsPerPace = 6;

/// The init sound's dark saw through the main group, whose first insert slot is a tool that lifts
/// it by 12 dB: a unit that left without its glide would be heard as a cut. The key is high, so
/// that every millisecond has a crest of its own and the engine's fade of 3 ms reads as the fade
/// that it is: below a beating chord's crests the fall detector would take it for a cut.
struct PacedEdits : LiveEditTest {
    static constexpr FXId lifter = FXId::insert1;
    static constexpr int heldKey = 93;

    PacedEdits() {
        auto& slot = image.fxGroups[size_t(mainFxGroup)].chain.inserts[0];
        slot.properties.type = InsertType::tool;
        slot.tool.gain = 127;
        image.properties.outputLevel = 40; // room for the lift below full scale
        engine.update();
    }

    void prepare(const HostPace& pace) {
        processor->prepareToPlay(pace.rate, pace.blockSize);
        engine.reset(false);
    }

    /// Plays the chord at this pace while each edit is made in turn, and expects each to be
    /// heard without a click or a cut.
    void expectCleanEdits(const Pace& pace, const std::function<void(int)>& edit) {
        SCOPED_TRACE(pace.name);
        prepare(pace.host);
        LivePlayer player(*processor, {keyDown(heldKey)}, pace.host);
        for (int i = 0; i < editsPerPace; ++i) {
            player.waitUntil(settleSeconds + stepSeconds * i);
            edit(i);
        }
        const auto sound = player.finish(settleSeconds + stepSeconds * editsPerPace);
        const double rate = pace.host.rate;
        ASSERT_GT(peak(slice(sound, 0.1, settleSeconds, rate)), 0.01) << "the chord sounds";
        for (int i = 0; i < editsPerPace; ++i) {
            SCOPED_TRACE(i);
            const double from = settleSeconds + stepSeconds * i;
            expectNoClick(sound, from, from + stepSeconds, rate);
        }
    }
};

TEST_F(PacedEdits, AUnitTakenOutOfAPlayingChainGlidesOutAtAnyPace) {
    auto& chain = image.fxGroups[size_t(mainFxGroup)].chain;
    for (const auto& pace : paces)
        expectCleanEdits(pace, [&](int i) {
            if (i % 2 == 0) {
                OSHelpers::FX::removeEffect(engine, mainFxGroup, lifter);
                EXPECT_FALSE(OSHelpers::FX::isInChain(chain, lifter));
            } else {
                chain.inserts[0].properties.enabled = 1;
                EXPECT_GE(OSHelpers::FX::addToChain(engine, mainFxGroup, lifter, 0), 0);
            }
        });
}

TEST_F(PacedEdits, AnOscillatorTakenOutOfAPlayingLayerFadesAtAnyPace) {
    for (const auto& pace : paces)
        expectCleanEdits(pace, [&](int i) {
            OSHelpers::OSC::setOscillatorMembership(engine, 0, 0, i % 2 != 0);
        });
}

TEST_F(PacedEdits, WithTheAudioStoppedAnEditGoesAheadSoon) {
    auto& chain = image.fxGroups[size_t(mainFxGroup)].chain;
    chain.inserts[0].properties.enabled = 1;
    OSHelpers::FX::addToChain(engine, mainFxGroup, lifter, 0);
    for (const auto& pace : paces) {
        SCOPED_TRACE(pace.name);
        prepare(pace.host);
        LivePlayer player(*processor, {keyDown(57)}, pace.host);
        player.finish(0.5);

        const auto start = std::chrono::steady_clock::now();
        OSHelpers::FX::removeEffect(engine, mainFxGroup, lifter);
        OSHelpers::OSC::setOscillatorMembership(engine, 0, 0, false);
        EXPECT_LT(std::chrono::steady_clock::now() - start, editsWithTheAudioStopped);
        EXPECT_FALSE(OSHelpers::FX::isInChain(chain, lifter));

        chain.inserts[0].properties.enabled = 1;
        OSHelpers::FX::addToChain(engine, mainFxGroup, lifter, 0);
        OSHelpers::OSC::setOscillatorMembership(engine, 0, 0, true);
    }
}

} // namespace
} // namespace Kivo::test
