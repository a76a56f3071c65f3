/*
 * Clicks a button with the left and the right mouse button and tells apart two outcomes: the
 * toggle with its click callback, or a MIDI learn menu. The fixture's button has no learn target,
 * so a right click must leave it as it was. The test in an editor points its button at a
 * controller of the engine and expects the menu instead, still without a toggle or a callback.
 */
#include "ui/widgets/midi/MidiPathButton.h"

#include "engine/LumarAudioProcessor.h"
#include "support/MessageLoop.h"
#include "ui/editor/base/TestEditor.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/MenuClicks.h"
#include "ui/widgets/SkinnedWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

struct HeaderButton : testing::Test {
    HeaderButton() {
        button.setClickingTogglesState(true);
        button.onClick = [this] { ++clicks; };
        skin.add(button, {10, 10, 24, 24});
    }

    static bool menuOpens(std::chrono::milliseconds patience) {
        return pumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; },
                         patience);
    }

    SkinnedWindow skin;
    TestWindow& window = skin.window;
    MidiPathButton button{"random", Icons::random, true, 0.066f};
    int clicks = 0;
};

TEST_F(HeaderButton, ARightClickWithoutATargetDoesNothing) {
    window.click(button, rightButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.getToggleState());
    // No menu is expected, so this wait runs its full half second before it returns false.
    EXPECT_FALSE(menuOpens(std::chrono::milliseconds(500)));
    // A left click proves that clicks do reach the button, so the zero above is not a missed
    // click.
    window.click(button);
    EXPECT_EQ(clicks, 1);
}

TEST(HeaderButtonInAnEditor, ARightClickOpensTheLearnMenuOfItsController) {
    // In an editor, as in the product: the menu opens inside it rather than as a window of its
    // own, which a display without a window manager may close at once.
    LumarAudioProcessor processor(false);
    TestWindow window(1000, 700);
    Editor editor(processor, processor.getEngine());
    window.add(editor, {0, 0, 900, 600});
    MidiPathButton button{"random", Icons::random, true, 0.066f};
    button.setClickingTogglesState(true);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    editor.root.addAndMakeVisible(button);
    button.setBounds(10, 10, 24, 24);

    button.setMidiLearnTarget(&processor.getEngine(),
                              &processor.getEngine().instanceRecords().midiLearn.mainCutoff);
    window.click(button, rightButton);
    EXPECT_EQ(countMenuItems(), 3) << "header, start learning, remove midi cc74";
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.getToggleState());
    // The menu has to be gone, and its closing messages handled, before the button, the editor and
    // the processor are destroyed at the end of the test.
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages(20);
}

} // namespace
} // namespace Kivo::test
