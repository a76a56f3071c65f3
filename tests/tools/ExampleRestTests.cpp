// Example sounds play after a long rest, to the last bit, what an engine plays that ran every one
// of its blocks: the clocks that kept time through the whole blocks that the engine rested
// through are caught up exactly at the block that wakes it.
#include "engine/ProcessorFixture.h"
#include "framework/parameters/HostParameters.h"
#include "support/Folders.h"

#include <gmock/gmock.h>

using namespace Kivo;
using namespace Kivo::test;

namespace {

constexpr double blockSeconds = double(processorBlockSize) / defaultRate;
/// Long enough for the longest example tail to fall to nothing and a long rest to follow.
constexpr double restSeconds = 30.0;
constexpr double chordSeconds = 0.5, phraseSeconds = 0.6;

/// What one processor played, and how many stretches of blocks it rested through.
struct Played {
    Signal sound;
    uint32_t restedSlices = 0;
};

void append(Signal& to, const Signal& from) {
    to.insert(to.end(), from.begin(), from.end());
}

/// Plays a chord, a rest, and a phrase after it. `keepAwake` writes a host parameter its own
/// value before every block, which changes nothing of the sound but keeps the engine from
/// resting through whole blocks.
Played playAroundARest(const juce::File& preset, bool keepAwake) {
    const auto processor = makeProcessor();
    auto& engine = processor->getEngine();
    EXPECT_TRUE(engine.loadFxpFile(preset)) << preset.getFileName();
    Played played;
    const auto playBlock = [&](std::initializer_list<juce::MidiMessage> messages = {}) {
        if (keepAwake)
            engine.setParameter(HostParam::macro2, engine.getParameter(HostParam::macro2));
        append(played.sound, play(*processor, blockSeconds, messages));
    };
    const auto playFor = [&](double seconds) {
        for (double at = 0.0; at < seconds; at += blockSeconds)
            playBlock();
    };
    playBlock({keyDown(57), keyDown(64), keyDown(69)});
    playFor(chordSeconds);
    playBlock({keyUp(57), keyUp(64), keyUp(69)});
    playFor(restSeconds);
    played.restedSlices = engine.getRestedSlices();
    playBlock({keyDown(60)});
    playFor(phraseSeconds);
    playBlock({keyUp(60)});
    playFor(phraseSeconds);
    return played;
}

/// With the example library installed in the test's home, as the sounds' samples need it.
struct ExampleRest : testing::TestWithParam<const char*> {
    void SetUp() override { ASSERT_TRUE(installExampleLibrary()); }
};

} // namespace

TEST_P(ExampleRest, AnExampleSoundPlaysAfterARestAsOneThatRanEveryBlock) {
    const auto preset =
        product("library/Presets/L5 Factory Presets/" + juce::String(GetParam()) + ".fxp");
    ASSERT_TRUE(preset.existsAsFile()) << preset.getFullPathName();
    const auto rested = playAroundARest(preset, false);
    const auto ran = playAroundARest(preset, true);
    EXPECT_EQ(ran.restedSlices, 0u) << "the engine kept awake ran every block";
    EXPECT_GT(rested.restedSlices, 0u) << "the engine rested through the silence";
    ASSERT_EQ(rested.sound.size(), ran.sound.size());
    EXPECT_GT(peak(Samples(rested.sound).last(size_t(2 * phraseSeconds * defaultRate))), 0.01f)
        << "the phrase sounds";
    size_t firstDifference = 0;
    while (firstDifference < ran.sound.size() &&
           rested.sound[firstDifference] == ran.sound[firstDifference])
        ++firstDifference;
    EXPECT_EQ(firstDifference, ran.sound.size())
        << "first differs at " << double(firstDifference) / defaultRate << " s";
}

// Sounds of every kind that rest: pads and a morph whose LFOs keep time, a drum loop, a bell and
// an ensemble. (A sound whose noise differs from one instance to the next cannot be compared
// across two of them; a running arpeggio or sequence and a trance gate that plays steps of
// different levels keep the engine awake, so there is no rest to compare.)
INSTANTIATE_TEST_SUITE_P(Sounds, ExampleRest,
                         testing::Values("SY Macro Morph", "PD Layered Dream", "PD Grain Drift",
                                         "DL Breakbeat 120", "BL FM Crystal Bell",
                                         "ST Saw Ensemble"),
                         [](const auto& info) {
                             return juce::String(info.param).removeCharacters(" ").toStdString();
                         });
