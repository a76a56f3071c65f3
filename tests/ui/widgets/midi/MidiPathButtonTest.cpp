#include "ui/widgets/midi/MidiPathButton.h"

#include "engine/LumarAudioProcessor.h"
#include "support/MessageLoop.h"
#include "ui/graphics/InlineIcons.h"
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
    EXPECT_FALSE(menuOpens(std::chrono::milliseconds(500)));
    window.click(button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HeaderButton, ARightClickOpensTheLearnMenuOfItsController) {
    LumarAudioProcessor processor(false);
    button.setMidiLearnTarget(&processor.engine, &processor.engine.instance.midiLearn.mainCutoff);
    window.click(button, rightButton);
    EXPECT_TRUE(menuOpens(std::chrono::seconds(5)));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.getToggleState());
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages(20);
}

} // namespace
} // namespace Kivo::test
