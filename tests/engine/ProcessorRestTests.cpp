// The plug-in's engine rests through whole blocks once its sound has fallen silent, and what the
// host, the editor or a file brings in wakes it for the block in which it comes.
#include "ProcessorFixture.h"
#include "engine/tasks/CoopTaskQueue.h"
#include "framework/parameters/HostParameters.h"

#include <functional>

namespace Kivo::test {
namespace {

/// One block of the fixture's.
constexpr double blockSeconds = double(processorBlockSize) / defaultRate;

struct ProcessorWaker {
    const char* name;
    std::function<void(ProcessorTest&)> comeIn;
    std::initializer_list<juce::MidiMessage> messages = {};
};

/// An edit that the message side prepares and the audio side puts in place between two blocks.
struct EditBetweenBlocks : CoopTask {
    Side step(int stepIndex) override { return stepIndex == 0 ? Side::audio : Side::finished; }
};

struct ProcessorRest : ProcessorTest {
    /// Plays one block, with these messages, and says whether the engine rested through it.
    bool restsThroughABlock(std::initializer_list<juce::MidiMessage> with = {}) {
        const auto before = engine.getRestedSlices();
        play(blockSeconds, with);
        return engine.getRestedSlices() != before;
    }
    /// Lets the tails fall to nothing, as they do within seconds; false when they did not.
    bool playUntilRest() {
        constexpr double longestTail = 30.0, step = 0.5;
        for (double played = 0.0; played < longestTail; played += step)
            if (play(step); restsThroughABlock())
                return true;
        return false;
    }
};

} // namespace

TEST_F(ProcessorRest, WhatComesInWakesTheEngineForTheBlockItComesIn) {
    const ProcessorWaker wakers[] = {
        {"a key from the host", [](ProcessorTest&) {}, {keyDown(60)}},
        {"a controller from the host", [](ProcessorTest&) {}, {controller(7, 90)}},
        {"the host's pitch wheel",
         [](ProcessorTest&) {},
         {juce::MidiMessage::pitchWheel(1, 12000)}},
        {"channel pressure",
         [](ProcessorTest&) {},
         {juce::MidiMessage::channelPressureChange(1, 90)}},
        {"a key's pressure",
         [](ProcessorTest&) {},
         {juce::MidiMessage::aftertouchChange(1, 60, 90)}},
        {"a program change", [](ProcessorTest&) {}, {juce::MidiMessage::programChange(1, 3)}},
        {"a new sample rate",
         [](ProcessorTest& test) {
             test.processor->prepareToPlay(defaultRate * 2, processorBlockSize);
         }},
        {"the host's reset", [](ProcessorTest& test) { test.engine.requestHostReset(); }},
        {"a host parameter",
         [](ProcessorTest& test) { test.engine.setParameter(HostParam::macro2, 0.25f); }},
        {"a commit", [](ProcessorTest& test) { test.engine.updatePresetLfos(); }},
        {"a state",
         [](ProcessorTest& test) { setState(*test.processor, stateOf(*test.processor)); }},
        {"an edit put in place between blocks",
         [](ProcessorTest& test) {
             test.engine.submitCoopTask(std::make_unique<EditBetweenBlocks>(), false);
         }},
        // Last, since the preview keeps the engine awake for as long as it is heard.
        {"the sample editor's preview heard",
         [](ProcessorTest& test) { test.engine.setSampleEditorPreviewHeard(true); }},
    };
    for (const auto& waker : wakers) {
        SCOPED_TRACE(waker.name);
        play(blockSeconds, {keyUp(60)});
        ASSERT_TRUE(playUntilRest()) << "the init sound rests";
        waker.comeIn(*this);
        EXPECT_FALSE(restsThroughABlock(waker.messages));
    }
}

TEST_F(ProcessorRest, TheEngineRestsOnlyInExactSilenceAndStillReportsRest) {
    play(0.3, {keyDown(60)});
    play(0.01, {keyUp(60)});
    EXPECT_FALSE(restsThroughABlock()) << "the release sounds";
    EXPECT_TRUE(playUntilRest());
    const auto blocks = engine.getRestReport().blocks;
    EXPECT_TRUE(engine.getRestReport().still);
    play(blockSeconds);
    EXPECT_NE(engine.getRestReport().blocks, blocks) << "a block rested through still counts";
}

} // namespace Kivo::test
