/*
 * Checks the ring that marks a control during MIDI learn: where it sits, whom it follows and when
 * it goes. highlight() takes a target and a mode, and the ring then watches that target and its
 * ancestors, so scrolling, hiding or deleting reaches it without a further call. The fixture nests
 * a dial in a scrolled page, a viewport and the content that serves as the ring's container. The
 * modes learned and dismissed end by themselves in hidden, driven by a timer, so that test has to
 * run the message loop.
 */
#include "ui/widgets/midi/MidiLearnHighlighter.h"
#include "support/FrameCounter.h"
#include "support/MessageLoop.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using Mode = MidiLearnHighlighter::Mode;

/// An editor's content with a scrolled page of dials.
struct ScrolledPage : testing::Test {
    ScrolledPage() {
        window.add(content, {0, 0, 600, 400});
        content.addAndMakeVisible(viewport);
        viewport.setBounds(50, 50, 300, 200);
        page.setSize(300, 600);
        viewport.setViewedComponent(&page, false);
        page.addAndMakeVisible(dial);
        dial.setBounds(100, 150, 38, 38);
        // A control that is not inside this container gets no ring.
        ring.setContainer(&content);
    }
    // Makes the ring let go of its target while the dial and its ancestors still exist.
    ~ScrolledPage() override { ring.highlight(nullptr, Mode::hidden); }

    // Worked out anew from the dial's present place in the viewport, so it includes the scroll
    // position.
    juce::Rectangle<int> expectedBounds() const {
        return viewport.getLocalArea(&dial, dial.getLocalBounds())
            .expanded(MidiLearnHighlighter::margin);
    }

    TestWindow window;
    juce::Component content, page;
    juce::Viewport viewport;
    juce::Slider dial{juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox};
    MidiLearnHighlighter ring;
};

TEST_F(ScrolledPage, RingsADialFromTheViewportAndFollowsTheScrolling) {
    ring.highlight(&dial, Mode::learning);
    EXPECT_EQ(ring.getParentComponent(), &viewport) << "not the scrolled page";
    EXPECT_TRUE(ring.isVisible());
    EXPECT_EQ(ring.getBounds(), expectedBounds());

    // The ring is a child of the viewport and does not move along with the page, so it has to be
    // placed again. The bounds are checked straight after the call, without pumping messages.
    viewport.setViewPosition(0, 100);
    EXPECT_EQ(ring.getBounds(), expectedBounds());
    // The same place in plain numbers, so that the check does not rest on expectedBounds() alone.
    EXPECT_EQ(ring.getBounds().getY(), 150 - 100 - MidiLearnHighlighter::margin);

    dial.setVisible(false);
    EXPECT_FALSE(ring.isVisible()) << "hides with its control";
    dial.setVisible(true);
    EXPECT_TRUE(ring.isVisible());
    EXPECT_EQ(ring.getMode(), Mode::learning);
}

TEST_F(ScrolledPage, ShowsNothingForAControlOutsideItsContainerOrAControlThatGoes) {
    TestWindow elsewhere;
    juce::Slider stranger(juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    elsewhere.add(stranger, {10, 10, 38, 38});
    // Ringing the dial first shows that an unsuitable target also takes away a ring already on
    // display.
    ring.highlight(&dial, Mode::learning);
    ring.highlight(&stranger, Mode::learning);
    EXPECT_EQ(ring.getParentComponent(), nullptr);
    EXPECT_FALSE(ring.isVisible());

    auto doomed = std::make_unique<juce::Slider>();
    page.addAndMakeVisible(*doomed);
    doomed->setBounds(10, 10, 38, 38);
    ring.highlight(doomed.get(), Mode::learning);
    ASSERT_TRUE(ring.isVisible());
    doomed.reset();
    EXPECT_EQ(ring.getWatchedTarget(), nullptr);
    viewport.setViewPosition(0, 40); // any move of a watched ancestor looks again
    EXPECT_FALSE(ring.isVisible());
    EXPECT_EQ(ring.getMode(), Mode::hidden);
}

TEST_F(ScrolledPage, GoesAfterOnePulseOnceLearntOrDismissed) {
    for (const auto mode : {Mode::learned, Mode::dismissed}) {
        // In the second round the ring starts out hidden and without a target, so it must also
        // come back from that state.
        ring.highlight(&dial, Mode::learning);
        ring.highlight(&dial, mode);
        EXPECT_EQ(ring.getMode(), mode);
        // Counted in the ring's frames, which a busy machine delays for both alike: one pulse,
        // less what the pulse in progress had run, and a few frames that the two timers may
        // stand apart.
        FrameCounter frames;
        frames.startTimerHz(MidiLearnHighlighter::frameRateHz);
        ASSERT_TRUE(pumpUntil([&] { return ring.getMode() == Mode::hidden; }));
        constexpr int framesApart = 3;
        // Only an upper limit, as the pulse in progress may already have run for a while.
        EXPECT_LE(frames.ticks, MidiLearnHighlighter::pulseTicks + framesApart);
        EXPECT_FALSE(ring.isVisible());
        EXPECT_EQ(ring.getWatchedTarget(), nullptr);
    }
}

} // namespace
} // namespace Kivo::test
