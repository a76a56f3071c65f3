// Controls bound to a playing engine: what the user does is heard, and reaches the host.

#include "engine/LumarAudioProcessor.h"
#include "framework/parameters/HostParameters.h"
#include "framework/parameters/MoraAutoParameter.h"
#include "support/Audio.h"
#include "support/MessageLoop.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/live/EngineContext.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kivo::test {
namespace {

// Used both to prepare the processor and to size each block, as a block must not be larger than
// what was announced.
constexpr int blockSize = 256;

/// Tells what the host hears of the processor's parameters.
struct Host : juce::AudioProcessorListener {
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override {
        // Other parameters may change as well, so only the output level is recorded and the counts
        // below stay exact.
        if (index == HostParam::output)
            values.push_back(value);
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override {
        if (index == HostParam::output)
            gestures.push_back("begin");
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override {
        if (index == HostParam::output)
            gestures.push_back("end");
    }
    std::vector<float> values;
    std::vector<std::string> gestures;
};

struct PlayingEngine : testing::Test {
    PlayingEngine() {
        processor->prepareToPlay(defaultRate, blockSize);
        processor->addListener(&host);
        // Binds the dial to the preset's own byte, so the tests can read outputLevel to see what
        // the engine holds.
        group.addControls({{.control = &output, .name = "Volume", .field = outputLevel}});
        skin.add(group, {0, 0, 400, 200});
        output.setTopLeftPosition(100, 60);
        juce::MidiBuffer midi;
        // No note-off follows, so the note is held and each later call of play hears it.
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        play(0.3, midi);
    }
    // The host is declared after the processor and so destroyed before it; without this the
    // processor would keep a dangling listener.
    ~PlayingEngine() override { processor->removeListener(&host); }

    /// The level of what it plays now.
    double play(double seconds, juce::MidiBuffer midi = {}) {
        juce::AudioBuffer<float> block(2, blockSize);
        Signal left;
        // Renders whole blocks, so the result can run past the requested time by less than one
        // block.
        while (double(left.size()) < seconds * defaultRate) {
            processor->processBlock(block, midi);
            // Only the first block may carry the events; otherwise the note would start again with
            // every block.
            midi.clear();
            left.insert(left.end(), block.getReadPointer(0), block.getReadPointer(0) + blockSize);
        }
        // Measures the second half only, so that a change made just before has time to settle:
        // play(0.2) gives the level from 0.1 to 0.2 seconds.
        return rms(slice(left, seconds / 2, seconds));
    }

    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    // Refers into the processor, so it has to be declared after it.
    int8_t& outputLevel = processor->engine.preset.properties.outputLevel;
    Host host;
    EngineContext context{*processor};
    SkinnedWindow skin;
    GUI_ComponentGroup group{context, 0, "Main", false, 0};
    GUI_Dial output;
};

TEST_F(PlayingEngine, ADialChangesTheFieldTheSoundAndTheHostParameter) {
    const double before = play(0.2);
    ASSERT_GT(before, 1e-4) << "the start-up preset plays";

    skin.window.drag(output, {0, 250});
    EXPECT_EQ(outputLevel, 0);
    // The whole drag is one gesture, however many values it sends, so a host can record it as one
    // edit.
    EXPECT_EQ(host.gestures, (std::vector<std::string>{"begin", "end"}));
    ASSERT_FALSE(host.values.empty());
    EXPECT_EQ(host.values.back(), 0.0f);
    // The commit arrives through the message loop, not during the drag, so it has to be waited
    // for.
    ASSERT_TRUE(pumpUntil([&] { return context.commits > 0; }));
    EXPECT_LT(play(0.2), before * 0.01) << "turned all the way down";

    skin.window.drag(output, {0, -250});
    EXPECT_EQ(outputLevel, 127);
    EXPECT_GT(play(0.2), before);
}

TEST_F(PlayingEngine, ADialFollowsAutomation) {
    auto& parameter = *processor->getParameters()[HostParam::output];
    // JUCE's setValue does not notify listeners, unlike setValueNotifyingHost, so the dial has to
    // learn of the change some other way.
    parameter.setValue(1.0f); // as the host does, on its own thread
    // The field takes the new value while audio is processed; the dial follows later on the
    // message thread.
    play(0.05);
    EXPECT_EQ(outputLevel, 127);
    ASSERT_TRUE(pumpUntil([&] { return output.getValue() == 127.0; }, std::chrono::seconds(5)));
    EXPECT_EQ(context.commits, 0) << "the host's change is no edit";
}

TEST_F(PlayingEngine, ATypedValueCommitsOnce) {
    auto& background = output.getBackground();
    const juce::Point label(background.getLabelArea().getCentre().toInt());
    skin.window.doubleClick({background, label});
    // The text editor opens with a delay, and keys typed before it is there would be lost.
    ASSERT_TRUE(pumpUntil([&] { return background.isEditingValue(); }));
    skin.window.type("100");
    skin.window.press(juce::KeyPress::returnKey);
    pumpMessages(50);
    EXPECT_EQ(outputLevel, 100);
    // Return and the closing of the editor must not each commit, so exactly one commit and one
    // host value are expected.
    EXPECT_EQ(context.commits, 1);
    EXPECT_EQ(host.values.size(), 1u);
}

TEST_F(PlayingEngine, ControlsComeAndGoWhileAudioRuns) {
    std::atomic<bool> running = true;
    // From here until the join only this thread may call play, as processBlock must not run twice
    // at once. Nothing in between may leave the test early either: destroying a thread that was
    // not joined ends the program.
    std::thread audio([&] {
        while (running)
            play(0.01);
    });
    for (int round = 0; round < 30; ++round) {
        auto section = std::make_unique<GUI_ComponentGroup>(context, 0, "Amp", true, 0);
        std::vector<std::unique_ptr<GUI_Dial>> dials;
        auto& amp = processor->engine.preset.layers[0].amp;
        for (int8_t* field : {&amp.volume, &amp.pan, &amp.attack, &amp.release}) {
            dials.push_back(std::make_unique<GUI_Dial>());
            section->addControls({{.control = dials.back().get(),
                                   .name = "Attack",
                                   .field = *field,
                                   .modulation = 4640}});
        }
        skin.add(*section, {0, 0, 300, 100});
        // In even rounds the dials die before their group, in odd rounds after it. Both orders
        // must let go of the other side while audio runs.
        if (round % 2 == 0)
            dials.clear();
        section.reset();
        dials.clear();
        pumpMessages(1);
    }
    running = false;
    audio.join();
    // Read after the join. Thirty rounds of four dials must leave no entry behind.
    EXPECT_TRUE(context.targets.empty());
}

} // namespace
} // namespace Kivo::test
