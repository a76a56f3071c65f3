// The MIDI-learn menu of a control, driven against a real engine.

#include "engine/LumarAudioProcessor.h"
#include "support/Audio.h"
#include "support/MessageLoop.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/midi/MidiLearnMenu.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

constexpr int blockSize = 256;

/// Runs the action of the item whose text starts so; false when there is none or it is disabled.
bool choose(const juce::PopupMenu& menu, const juce::String& start) {
    // An iterator made this way walks the top level only and does not enter submenus.
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();) {
        const auto& entry = item.getItem();
        if (entry.text.startsWith(start) && entry.isEnabled && entry.action) {
            // Calls the action directly, so the menu never has to be shown or clicked.
            entry.action();
            return true;
        }
    }
    return false;
}

std::vector<std::string> textsOf(const juce::PopupMenu& menu) {
    std::vector<std::string> texts;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        texts.push_back(item.getItem().text.toStdString());
    return texts;
}

// An engine ready to process and a dial tied to the byte that stores the cutoff's controller
// number.
struct LearningEngine : testing::Test {
    LearningEngine() {
        processor->prepareToPlay(defaultRate, blockSize);
        dial.setMidiLearnTarget(&engine, &cutoffController);
    }

    // Controllers reach the engine only through a processed block, so each call renders one. The
    // effect can be read as soon as it returns.
    void sendController(int number, int value) {
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::controllerEvent(1, number, value), 0);
        juce::AudioBuffer<float> block(2, blockSize);
        processor->processBlock(block, midi);
    }

    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    OS& engine = processor->engine;
    // Both references point into the processor, which must therefore be declared first.
    uint8_t& cutoffController = engine.instance.midiLearn.mainCutoff;
    GUI_Dial dial;
};

TEST_F(LearningEngine, LearnsRemovesAndResetsAController) {
    ASSERT_EQ(cutoffController, 74) << "the factory controller";
    EXPECT_EQ(textsOf(makeMidiLearnMenu(dial, &engine, &cutoffController)),
              (std::vector<std::string>{"midi learn", "start learning", "remove midi cc74"}));

    // Menus are built again for every step, because their items depend on the number assigned at
    // that moment.
    ASSERT_TRUE(choose(makeMidiLearnMenu(dial, &engine, &cutoffController), "start learning"));
    // While learning, the number of the next controller is what counts: 21 replaces 74.
    sendController(21, 100);
    EXPECT_EQ(cutoffController, 21);
    // The reset item appears only now that the assigned number differs from the factory one.
    EXPECT_EQ(textsOf(makeMidiLearnMenu(dial, &engine, &cutoffController)),
              (std::vector<std::string>{"midi learn", "start learning", "remove midi cc21",
                                        "reset to cc74"}));

    // The learnt controller now drives the main filter's cutoff.
    sendController(21, 0);
    EXPECT_EQ(engine.preset.mainGroup().chain.filter.cutoff, 0);

    // Matches by the start of the text, so the number in it, here 21, need not be repeated.
    ASSERT_TRUE(choose(makeMidiLearnMenu(dial, &engine, &cutoffController), "remove midi cc"));
    EXPECT_EQ(cutoffController, noController);
    // Sends 127 because the cutoff is at 0: if 21 were still assigned, the value would visibly
    // change.
    sendController(21, 127);
    EXPECT_EQ(engine.preset.mainGroup().chain.filter.cutoff, 0) << "no longer assigned";

    // With no controller assigned the reset is offered as well, and it brings back 74.
    ASSERT_TRUE(choose(makeMidiLearnMenu(dial, &engine, &cutoffController), "reset to cc74"));
    EXPECT_EQ(cutoffController, 74);
}

} // namespace
} // namespace Kivo::test
