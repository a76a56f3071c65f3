/*
 * Each fixture test opens the editor, then shows the page by the header logo's callback or
 * `showBackSide()`, and leaves it by a simulated mouse release, `hideBackSide()` or closing the
 * editor. The checks follow what must change with it: the front page's visibility, the keyboard
 * focus, the rendered images and the licence dialog. The last test needs no editor, as it calls
 * static text functions.
 */
#include "ui/editor/EditorFixture.h"
#include "ui/pages/backside/GUI_Backside.h"
#include "ui/pages/header/GUI_Header.h"

namespace Kivo::test {
namespace {

struct BackSide : EditorTest {
    BackSide() { openEditor(); }

    GUI_Backside& page() { return dynamic_cast<GUI_Backside&>(editor->getBackSide()); }
    /// A release at `at` of a press that was or was not dragged.
    void release(juce::Point<int> at, bool dragged = false) {
        const auto time = juce::Time::getCurrentTime();
        // The event is handed straight to `mouseUp`, so no real pointer moves and `at` is in the
        // page's own coordinates. The last two arguments are the click count and whether the mouse
        // was dragged.
        const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(),
                                     at.toFloat(), {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &page(),
                                     &page(), time, at.toFloat(), time, 1, dragged);
        page().mouseUp(event);
        pumpMessages(10);
    }
};

TEST_F(BackSide, TheLogoOpensItAndAClickAnywhereButTheLinkReturns) {
    auto& header = dynamic_cast<GUI_Header&>(front().getHeader());
    ASSERT_TRUE(header.logo.onClick);
    header.logo.onClick();
    ASSERT_TRUE(page().isVisible());
    EXPECT_FALSE(front().isVisible());
    ASSERT_TRUE(page().isRendered());

    // A drag does nothing; a click on the link opens the licences, elsewhere returns.
    release({40, 500}, true);
    EXPECT_TRUE(page().isVisible());
    release(page().getLinkArea().getCentre());
    EXPECT_TRUE(page().getLegalDialog().isOpen());
    EXPECT_EQ(page().getLegalDialog().title, "Legal Information");
    page().getLegalDialog().close();
    release({40, 500});
    EXPECT_FALSE(page().isVisible());
    EXPECT_TRUE(front().isVisible());
}

TEST_F(BackSide, ReturningGivesTheFocusBackToTheControlThatHadIt) {
    window.toFront(true);
    pumpMessages(50); // the editor's first focus, which it sets once it is shown
    auto& header = dynamic_cast<GUI_Header&>(front().getHeader());
    // JUCE gives focus only to a component that wants it; without this the grab would pass to
    // another one.
    header.next.setWantsKeyboardFocus(true);
    header.next.grabKeyboardFocus();
    if (!header.next.hasKeyboardFocus(false))
        GTEST_SKIP() << "the test window gets no keyboard focus on this display";
    header.logo.onClick();
    ASSERT_TRUE(page().isVisible());
    EXPECT_FALSE(header.next.hasKeyboardFocus(false));
    release({40, 500});
    ASSERT_FALSE(page().isVisible());
    EXPECT_TRUE(header.next.hasKeyboardFocus(false));
}

TEST_F(BackSide, ItsImagesGoWhenItIsHiddenAndComeBackWhenShown) {
    editor->showBackSide();
    ASSERT_TRUE(page().isRendered());
    EXPECT_FALSE(page().juce::Component::getBounds().isEmpty());
    editor->hideBackSide();
    EXPECT_FALSE(page().isRendered());
    // Hiding must empty the pictures' bounds as well as clear the rendered state, and showing must
    // restore both.
    EXPECT_TRUE(page().getFan().getPicture(0).getBounds().isEmpty());
    editor->showBackSide();
    EXPECT_TRUE(page().isRendered());
    EXPECT_FALSE(page().getFan().getPicture(1).getBounds().isEmpty());
}

TEST_F(BackSide, TheFanTurnsEveryThirdTick) {
    editor->showBackSide();
    std::vector<int> frames;
    for (int tick = 0; tick < 7; ++tick) {
        page().tick();
        frames.push_back(page().getFanFrame());
    }
    // The third tick moves from frame 0 to 1 and the sixth goes back to 0, so each frame lasts
    // three ticks.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 0, 0}));
}

TEST_F(BackSide, TheEditorClosesWhileItAndItsLicencesShow) {
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    juce::AudioBuffer<float> block(2, editorTestBlock);
    processor->processBlock(block, note);
    editor->showBackSide();
    page().showCredits();
    ASSERT_TRUE(page().getLegalDialog().isOpen());
    closeEditor();
    // The note is sent again with the editor gone, and the pump then delivers messages still
    // queued. There is nothing to compare: the test passes by getting through both.
    processor->processBlock(block, note);
    pumpMessages(20);
}

TEST(BacksideTexts, NameTheYearsAndTheBuild) {
    // Equal years collapse to one; different years give a range.
    EXPECT_EQ(GUI_Backside::copyrightLine(2026, 2026),
              juce::String::fromUTF8("\xc2\xa9 2026 Kivo"));
    EXPECT_EQ(GUI_Backside::copyrightLine(2024, 2026),
              juce::String::fromUTF8("\xc2\xa9 2024-2026 Kivo"));
#if defined(__x86_64__)
    EXPECT_EQ(GUI_Backside::versionLine("5.1.6", "VST3"), "5.1.6 / VST3 / Intel");
#else
    EXPECT_EQ(GUI_Backside::versionLine("5.1.6", "VST3"), "5.1.6 / VST3");
#endif
    const auto licences = GUI_Backside::licenceDocument();
    for (const char* library :
         {"# JUCE", "# zlib", "# libcurl", "# FFTW", "# aubio", "# nlohmann / json"})
        EXPECT_TRUE(licences.contains(library)) << library;
    // A run of 65 or more asterisks satisfies this; a shorter one does not.
    EXPECT_TRUE(licences.contains(juce::String::repeatedString("*", 65)));
}

} // namespace
} // namespace Kivo::test
