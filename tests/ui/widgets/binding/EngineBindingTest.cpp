// Controls bound to a playing engine: what the user does is heard, and reaches the host.

#include "engine/LumarAudioProcessor.h"
#include "framework/parameters/HostParameters.h"
#include "framework/parameters/MoraAutoParameter.h"
#include "support/Audio.h"
#include "support/MessageLoop.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <thread>

namespace Kivo::test {
namespace {

/// Tells what the host hears of the processor's parameters.
struct Host : juce::AudioProcessorListener {
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override {
        // The listener hears every parameter of the processor; the rest are dropped so that a test
        // can compare the whole list.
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

/// A page's section with one dial on the output level; either may go first.
struct Page {
    // The initialiser makes the section, then the default initialiser makes the dial; both exist
    // when the body joins them through `addControls`.
    Page(EngineContext& context, SkinnedWindow& skin, int8_t& level)
        : group(std::make_unique<GUI_ComponentGroup>(context, 0, "Main", false, 0)) {
        group->addControls({{.control = output.get(), .name = "Volume", .field = level}});
        skin.add(*group, {0, 0, 400, 200});
        output->setTopLeftPosition(100, 60);
    }

    // Declared before the dial, so it is destroyed after it. A test that wants the other order
    // resets this pointer first.
    std::unique_ptr<GUI_ComponentGroup> group;
    std::unique_ptr<GUI_Dial> output = std::make_unique<GUI_Dial>();
};

struct PlayingEngine : testing::Test {
    PlayingEngine() {
        processor->prepareToPlay(defaultRate, engineBlockSize);
        processor->addListener(&host);
        page = std::make_unique<Page>(context, skin, outputLevel);
        juce::MidiBuffer midi;
        // No note-off follows, so the note is held and each later call of `play` has something to
        // measure.
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        play(0.3, midi);
    }
    // `host` is destroyed before the processor, which would otherwise keep a pointer to a listener
    // that is gone.
    ~PlayingEngine() override { processor->removeListener(&host); }

    /// The level of what it plays now.
    double play(double seconds, juce::MidiBuffer midi = {}) {
        // Measures the second half only: of 0.2 seconds, the last 0.1. The first half gives a
        // change just made time to take effect.
        return rms(slice(playLeft(*processor, seconds, midi), seconds / 2, seconds));
    }

    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    // A reference into the engine's own image, so the tests see the very byte that the dial and
    // automation write.
    int8_t& outputLevel = processor->getEngine().image().properties.outputLevel;
    Host host;
    EngineContext context{*processor};
    SkinnedWindow skin;
    // Declared after the context and the skin, so the controls go while the binder and the window
    // they use still exist.
    std::unique_ptr<Page> page;
    GUI_Dial& output() { return *page->output; }
};

TEST_F(PlayingEngine, ADialChangesTheFieldTheSoundAndTheHostParameter) {
    const double before = play(0.2);
    ASSERT_GT(before, 1e-4) << "the start-up preset plays";

    // The distance is meant to reach the end of the dial's range from any start, so the preset's
    // level does not matter.
    skin.window.drag(output(), {0, 250});
    EXPECT_EQ(outputLevel, 0);
    // One drag is one gesture, however many values it sends on its way down.
    EXPECT_EQ(host.gestures, (std::vector<std::string>{"begin", "end"}));
    ASSERT_FALSE(host.values.empty());
    EXPECT_EQ(host.values.back(), 0.0f);
    ASSERT_TRUE(pumpUntil([&] { return context.commits > 0; }));
    EXPECT_LT(play(0.2), before * 0.01) << "turned all the way down";

    skin.window.drag(output(), {0, -250});
    EXPECT_EQ(outputLevel, 127);
    EXPECT_GT(play(0.2), before);
}

TEST_F(PlayingEngine, ADialFollowsAutomation) {
    auto& parameter = *processor->getParameters()[HostParam::output];
    parameter.setValue(1.0f); // as the host does, on its own thread
    play(0.05);
    EXPECT_EQ(outputLevel, 127);
    // The field already has the value; the dial follows through the message loop, so it has to be
    // waited for.
    ASSERT_TRUE(pumpUntil([&] { return output().getValue() == 127.0; }));
    EXPECT_EQ(context.commits, 0) << "the host's change is no edit";
}

TEST_F(PlayingEngine, ATypedValueCommitsOnce) {
    auto& background = output().getBackground();
    const juce::Point label(background.getLabelArea().getCentre().toInt());
    skin.window.doubleClick({background, label});
    // Typing has to wait until the editor is open, or the keys would not go into it.
    ASSERT_TRUE(pumpUntil([&] { return background.isEditingValue(); }));
    skin.window.type("100");
    skin.window.press(juce::KeyPress::returnKey);
    // However late a busy machine lets the commit come: then no second one follows.
    ASSERT_TRUE(pumpUntil([&] { return context.commits > 0; }));
    pumpMessages(50);
    EXPECT_EQ(outputLevel, 100);
    EXPECT_EQ(context.commits, 1);
    // The host hears the typed value once, not a value for each digit.
    EXPECT_EQ(host.values.size(), 1u);
}

TEST_F(PlayingEngine, HostAutomationAndGesturesOutliveARebuiltPage) {
    auto& parameter = *processor->getParameters()[HostParam::output];
    const struct {
        const char* how;
        bool unbindFirst, sectionFirst;
    } rebuilds[] = {
        {"the page goes, its dial before its section", false, false},
        {"the section goes before its dial", false, true},
        {"the binder lets go of the dial, then the page goes", true, false},
    };
    for (const auto& [how, unbindFirst, sectionFirst] : rebuilds) {
        // Unbinds the dial by hand, so the page's destruction meets a control that the binder has
        // already let go of.
        if (unbindFirst)
            context.binder.remove(output());
        // Deletes the section alone; the dial then goes with the page below.
        if (sectionFirst)
            page->group.reset();
        page.reset();
        pumpMessages(5);
        page = std::make_unique<Page>(context, skin, outputLevel);
        // Cleared after the new page stands, so anything heard while building it is not taken for
        // the drag.
        host.gestures.clear();
        host.values.clear();

        skin.window.drag(output(), {0, 250});
        EXPECT_EQ(outputLevel, 0) << how;
        EXPECT_EQ(host.gestures, (std::vector<std::string>{"begin", "end"})) << how;
        // Written as a negated "or" so that `back` is not called on an empty list.
        EXPECT_FALSE(host.values.empty() || host.values.back() != 0.0f) << how;

        // Puts the level back to 127, so the next round's drag down to 0 is a change again.
        parameter.setValue(1.0f); // automation, on the host's thread
        play(0.05);
        EXPECT_EQ(outputLevel, 127) << how;
        EXPECT_TRUE(pumpUntil([&] { return output().getValue() == 127.0; }))
            << how << ": the new dial follows automation";
    }
}

TEST_F(PlayingEngine, ControlsComeAndGoInAnyOrderWhileAudioRuns) {
    std::atomic<bool> running = true;
    std::thread audio([&] {
        // Short stretches let the thread notice the flag soon. The level that `play` returns is of
        // no interest here; the processor just has to be rendering while controls bind and unbind.
        while (running)
            play(0.01);
    });
    auto& amp = processor->getEngine().image().layers[0].amp;
    const std::array<int8_t*, 4> fields{&amp.volume, &amp.pan, &amp.attack, &amp.release};
    // A fixed seed repeats the same orders on each run, so a failing round can be reproduced.
    std::mt19937 random(7);
    // Index 0 is the section, the others its dials.
    std::array<size_t, fields.size() + 1> order{0, 1, 2, 3, 4};
    for (int round = 0; round < 40; ++round) {
        std::vector<std::unique_ptr<juce::Component>> parts;
        auto section = std::make_unique<GUI_ComponentGroup>(context, 0, "Amp", true, 0);
        // The section moves into `parts`, so this pointer keeps it reachable; it is used only
        // before the loop that deletes the parts.
        auto* group = section.get();
        parts.push_back(std::move(section));
        for (int8_t* field : fields) {
            parts.push_back(std::make_unique<GUI_Dial>());
            // All four dials ask for the same modulation index, yet each makes its own entry in
            // the context: four dials, four targets.
            group->addControls({{.control = parts.back().get(),
                                 .name = "Attack",
                                 .field = *field,
                                 .modulation = RowModulation::to(4640)}});
        }
        skin.add(*group, {0, 0, 300, 100});
        EXPECT_EQ(context.targets.size(), fields.size());
        std::shuffle(order.begin(), order.end(), random);
        for (const size_t index : order) {
            parts[index].reset();
            // Lets messages sent for the part just deleted arrive while its neighbours still live.
            pumpMessages(1);
        }
        // An expectation rather than an assertion: an assertion would return from the test with
        // the audio thread still joinable, and destroying such a thread ends the program.
        EXPECT_TRUE(context.targets.empty()) << "round " << round;
    }
    running = false;
    audio.join();
}

} // namespace
} // namespace Kivo::test
