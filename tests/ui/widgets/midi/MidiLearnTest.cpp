// The MIDI-learn menu of a control, driven against a real engine.

#include "engine/LumarAudioProcessor.h"
#include "support/Audio.h"
#include "support/MessageLoop.h"
#include "ui/editor/base/TestEditor.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/MenuClicks.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/midi/MidiLearnMenu.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// The length announced in prepareToPlay() and that of each block sent later.
constexpr int blockSize = 256;

/// Runs the action of the item whose text starts so; false when there is none or it is disabled.
bool choose(const juce::PopupMenu& menu, const juce::String& start) {
    // Runs the action directly, without showing the menu, so its effect is there on return.
    // Sub-menus are not entered.
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();) {
        const auto& entry = item.getItem();
        if (entry.text.startsWith(start) && entry.isEnabled && entry.action) {
            entry.action();
            return true;
        }
    }
    return false;
}

// Headers and disabled entries are included, so the lists compared begin with "midi learn".
std::vector<std::string> textsOf(const juce::PopupMenu& menu) {
    std::vector<std::string> texts;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        texts.push_back(item.getItem().text.toStdString());
    return texts;
}

// A dial tied to the controller number of the main filter's cutoff. Learning, removing and
// resetting all show in that one number, which the tests read through cutoffController.
struct LearningEngine : testing::Test {
    LearningEngine() {
        processor->prepareToPlay(defaultRate, blockSize);
        dial.setMidiLearnTarget(&engine, &cutoffController);
    }

    // Processes one block on the calling thread with the controller change at its first sample, so
    // the engine has dealt with it on return.
    void sendController(int number, int value) {
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::controllerEvent(1, number, value), 0);
        juce::AudioBuffer<float> block(2, blockSize);
        processor->processBlock(block, midi);
    }

    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    OS& engine = processor->getEngine();
    // A reference into the engine's own records, not a copy. It depends on processor and engine,
    // so it has to stay declared after them.
    uint8_t& cutoffController = engine.instanceRecords().midiLearn.mainCutoff;
    GUI_Dial dial;
};

TEST_F(LearningEngine, LearnsRemovesAndResetsAController) {
    ASSERT_EQ(cutoffController, 74) << "the factory controller";
    // There is no reset entry while the control still has its factory controller. It appears once
    // 21 has replaced 74.
    EXPECT_EQ(textsOf(makeMidiLearnMenu(dial, &engine, &cutoffController)),
              (std::vector<std::string>{"midi learn", "start learning", "remove midi cc74"}));

    // The menu is built anew for each choice, since its entries depend on the controller assigned
    // at that moment.
    ASSERT_TRUE(choose(makeMidiLearnMenu(dial, &engine, &cutoffController), "start learning"));
    sendController(21, 100);
    EXPECT_EQ(cutoffController, 21);
    EXPECT_EQ(textsOf(makeMidiLearnMenu(dial, &engine, &cutoffController)),
              (std::vector<std::string>{"midi learn", "start learning", "remove midi cc21",
                                        "reset to cc74"}));

    // The learnt controller now drives the main filter's cutoff.
    sendController(21, 0);
    EXPECT_EQ(engine.image().mainGroup().chain.filter.cutoff, 0);

    // The start of the text is enough here, whatever number follows it.
    ASSERT_TRUE(choose(makeMidiLearnMenu(dial, &engine, &cutoffController), "remove midi cc"));
    EXPECT_EQ(cutoffController, noController);
    // 127 differs from the 0 set before, so a controller that was still assigned would move the
    // cutoff.
    sendController(21, 127);
    EXPECT_EQ(engine.image().mainGroup().chain.filter.cutoff, 0) << "no longer assigned";

    ASSERT_TRUE(choose(makeMidiLearnMenu(dial, &engine, &cutoffController), "reset to cc74"));
    EXPECT_EQ(cutoffController, 74);
}

/// The same, with the mouse, in an editor window that rings the learning control. It answers the
/// engine's report of a learnt controller as the product's editor does.
struct LearningInAnEditor : LearningEngine, juce::ActionListener {
    LearningInAnEditor() {
        window.add(editor, {0, 0, 900, 600});
        editor.root.addAndMakeVisible(dial);
        dial.setBounds(200, 200, 38, 38);
        processor->addActionListener(this);
    }
    // The processor belongs to the base class and outlives this listener, so the listener has to
    // be taken off its list here.
    ~LearningInAnEditor() override { processor->removeActionListener(this); }

    // Keeps the ring on the control it already watches and only changes the mode, which starts its
    // last pulse. Other messages are ignored.
    void actionListenerCallback(const juce::String& message) override {
        auto& ring = editor.midiLearnHighlighter;
        if (message == "clearMidiLearn")
            ring.highlight(ring.getWatchedTarget(), MidiLearnHighlighter::Mode::learned);
    }

    // Declared before the editor it shows, so the editor is destroyed first.
    TestWindow window{1000, 700};
    Editor editor{*processor, engine};
};

TEST_F(LearningInAnEditor, AssignsAndRemovesAControllerWithTheMouse) {
    auto& ring = editor.midiLearnHighlighter;
    window.click(dial, rightButton);
    ASSERT_EQ(countMenuItems(), 3) << "header, start learning, remove midi cc74";
    // Entries are counted from 0 and the header counts too, so 1 is "start learning". Below, 2 is
    // the remove entry.
    ASSERT_TRUE(clickMenuItem(window, 1));
    // The action of a clicked entry runs from the message loop, so the result has to be waited
    // for.
    ASSERT_TRUE(pumpUntil([&] { return ring.getMode() == MidiLearnHighlighter::Mode::learning; }));
    EXPECT_EQ(ring.getWatchedTarget(), &dial);

    sendController(21, 100);
    EXPECT_EQ(cutoffController, 21);
    // The controller number has changed as soon as the block is processed, but the processor's
    // report reaches the listener as a message. The ring therefore turns to learned only while
    // messages are pumped, and to hidden after its pulse.
    ASSERT_TRUE(pumpUntil([&] { return ring.getMode() == MidiLearnHighlighter::Mode::learned; }));
    ASSERT_TRUE(pumpUntil([&] { return ring.getMode() == MidiLearnHighlighter::Mode::hidden; }))
        << "the ring pulses once when the engine has learnt it";
    sendController(21, 0);
    EXPECT_EQ(engine.image().mainGroup().chain.filter.cutoff, 0) << "the controller drives it";

    window.click(dial, rightButton);
    ASSERT_EQ(countMenuItems(), 4) << "header, start learning, remove midi cc21, reset to cc74";
    ASSERT_TRUE(clickMenuItem(window, 2));
    ASSERT_TRUE(pumpUntil([&] { return cutoffController == noController; }));
    sendController(21, 127);
    EXPECT_EQ(engine.image().mainGroup().chain.filter.cutoff, 0) << "no longer assigned";
}

} // namespace
} // namespace Kivo::test
