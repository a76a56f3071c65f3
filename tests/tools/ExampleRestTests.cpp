// Example sounds play after a long rest, to the last bit, what an engine plays that ran every one
// of its blocks: the clocks that kept time through the whole blocks that the engine rested
// through are caught up exactly at the block that wakes it.
#include "dsp/core/Random.h"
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

/// What comes in halfway through the rest, in the same block for both engines.
enum class DuringRest { nothing, tempoChange, stateLoad, transportJump };

/// Both engines draw the same noise and random values.
constexpr uint32_t sharedSeed = 0x5eed;
constexpr double hostTempo = 120.0, tempoInTheRest = 97.0;
/// Where the host's transport jumps to halfway through the rest, off the beat.
constexpr double quarterNotesAfterTheJump = 37.3;

/// Plays a chord, a rest, and a phrase after it. `keepAwake` writes a host parameter its own
/// value before every block, which changes nothing of the sound but keeps the engine from
/// resting through whole blocks. Without a preset, the init sound.
Played playAroundARest(const std::optional<juce::File>& preset, DuringRest during, bool keepAwake) {
    const auto processor = makeProcessor();
    auto& engine = processor->getEngine();
    if (preset)
        EXPECT_TRUE(engine.loadFxpFile(*preset)) << preset->getFileName();
    engine.setHostTime({.tempo = hostTempo, .tempoValid = true});
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    setRandomSeed(sharedSeed);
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
    playFor(restSeconds / 2);
    if (during == DuringRest::tempoChange)
        engine.setHostTime({.tempo = tempoInTheRest, .tempoValid = true});
    else if (during == DuringRest::stateLoad)
        processor->setStateInformation(state.getData(), int(state.getSize()));
    else if (during == DuringRest::transportJump)
        engine.setHostTime(
            {.quarterNotes = quarterNotesAfterTheJump, .tempo = hostTempo, .tempoValid = true});
    playFor(restSeconds / 2);
    played.restedSlices = engine.getRestedSlices();
    playBlock({keyDown(60)});
    playFor(phraseSeconds);
    playBlock({keyUp(60)});
    playFor(phraseSeconds);
    return played;
}

/// The init sound and every example sound, with what comes in during their rest.
struct RestCase {
    juce::String sound; ///< empty for the init sound
    DuringRest during;
};

std::vector<RestCase> everySound() {
    std::vector<juce::String> sounds;
    for (const auto& preset : product("library/Presets/L5 Factory Presets")
                                  .findChildFiles(juce::File::findFiles, false, "*.fxp"))
        sounds.push_back(preset.getFileNameWithoutExtension());
    std::ranges::sort(sounds);
    sounds.insert(sounds.begin(), juce::String());
    std::vector<RestCase> cases;
    for (const auto& sound : sounds)
        for (const auto during : {DuringRest::nothing, DuringRest::tempoChange,
                                  DuringRest::stateLoad, DuringRest::transportJump})
            cases.push_back({sound, during});
    return cases;
}

std::string nameOf(const testing::TestParamInfo<RestCase>& info) {
    constexpr std::array duringNames{"", "TempoChange", "StateLoad", "TransportJump"};
    const auto sound = info.param.sound.isEmpty() ? juce::String("Init") : info.param.sound;
    return (sound.removeCharacters(" ") + duringNames[size_t(info.param.during)]).toStdString();
}

/// With the example library installed in the test's home, as the sounds' samples need it.
struct ExampleRest : testing::TestWithParam<RestCase> {
    void SetUp() override { ASSERT_TRUE(installExampleLibrary()); }
};

} // namespace

TEST_P(ExampleRest, AnExampleSoundPlaysAfterARestAsOneThatRanEveryBlock) {
    const auto& [sound, during] = GetParam();
    std::optional<juce::File> preset;
    if (sound.isNotEmpty()) {
        preset = product("library/Presets/L5 Factory Presets/" + sound + ".fxp");
        ASSERT_TRUE(preset->existsAsFile()) << preset->getFullPathName();
    }
    const auto ran = playAroundARest(preset, during, true);
    if (playAroundARest(preset, during, true).sound != ran.sound)
        GTEST_SKIP()
            << "its noise differs from one instance to the next, so two cannot be compared";
    const auto rested = playAroundARest(preset, during, false);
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

// Every sound rests, whatever keeps time in it: LFOs, trance gates that glide from step to step,
// step modulators, and arpeggios and sequences that wait for a key.
INSTANTIATE_TEST_SUITE_P(Sounds, ExampleRest, testing::ValuesIn(everySound()), nameOf);
