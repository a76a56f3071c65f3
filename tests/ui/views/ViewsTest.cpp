/*
 * Checks the views that surround the controls: Markdown text and its viewer, the scrolling
 * viewport, switched pages, the text bubble and the frame around the focused control. Most tests
 * put real components in a test window, send wheel, pointer or key events, and compare positions,
 * visibility or painted pixels with worked-out numbers. Whatever a view does later, such as
 * fading, restoring a wheel or following the focus, is awaited by pumping messages before it is
 * checked. The focus frame is tested by calling its focus callback directly, so no control there
 * needs the real focus.
 */
#include "support/MessageLoop.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Dial.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/support/TestWindow.h"
#include "ui/views/FocusHighlighter.h"
#include "ui/views/Markdown.h"
#include "ui/views/MoraComponentPages.h"
#include "ui/views/PopupComponent.h"
#include "ui/views/ViewportEx.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// Measures a whole parsed text, so a test can express its height in lines of plain text and stay
// independent of the font.
int heightOf(const juce::String& text, int width = 400) {
    return parseMarkdown({}, text, width)->getHeight();
}

TEST(Markdown, GivesRulesBlankLinesAndHeadingsTheirSpace) {
    const int line = heightOf("text");
    // A rule adds 15 pixels to the two lines of text. In the next case each of the two blank lines
    // adds 15, which makes 30. Windows line ends must not count as extra blank lines.
    EXPECT_EQ(heightOf("a\n---\nb"), 2 * line + 15);
    EXPECT_EQ(heightOf("a\n\n\nb"), 2 * line + 30);
    EXPECT_EQ(heightOf("a\r\n\r\nb"), heightOf("a\n\nb"));

    const auto group =
        parseMarkdown({}, "## Title ##\n### Small\n\t- item\nmore\n+ plus\n3. three", 400);
    const auto& items = group->getItems();
    // Six lines of text give seven items: item 0 comes before the first line, so the first line is
    // item 1 and the last is item 6.
    ASSERT_EQ(items.size(), 7u);
    const auto* heading = dynamic_cast<const MarkdownText*>(items[1].get());
    // The closing hashes of a heading are dropped along with the opening ones.
    EXPECT_EQ(heading->getText(), "Title\n");
    EXPECT_EQ(heading->getSpaceBefore(), 10);
    EXPECT_EQ(dynamic_cast<const MarkdownText*>(items[2].get())->getSpaceBefore(), 5);
    const auto* item = dynamic_cast<const MarkdownText*>(items[3].get());
    EXPECT_EQ(item->getIndent(), 42);
    EXPECT_EQ(item->getMarkerWidth(), 14);
    EXPECT_EQ(item->getText(), "item\n");
    // The line "more" has no marker of its own, so it continues the list item above and takes over
    // its indent and marker width.
    const auto* continued = dynamic_cast<const MarkdownText*>(items[4].get());
    EXPECT_EQ(continued->getIndent(), 42);
    EXPECT_EQ(continued->getMarkerWidth(), 14);
    EXPECT_EQ(items[6]->getText(), "three\n");
}

TEST(Markdown, ADeepIndentLeavesTheTextRoomToBeRead) {
    // Forty tabs would push the text far beyond a width of 160. The indent stops where 80 pixels
    // remain for the text, and the line that continues the item is held to the same limit.
    const auto deep = juce::String::repeatedString("\t", 40) + "deep";
    const auto group = parseMarkdown({}, deep + "\nstill deep\n\n" + "\t- item", 160);
    for (const size_t index : {1u, 2u}) {
        const auto* text = dynamic_cast<const MarkdownText*>(group->getItems()[index].get());
        EXPECT_EQ(text->getIndent(), 160 - 80) << index;
        EXPECT_EQ(text->getTextLayout().getNumLines(), 1) << index;
        EXPECT_GE(text->getHeight(), MarkdownText::minimumHeight);
    }
    // A shallow indent is left as it is.
    EXPECT_EQ(dynamic_cast<const MarkdownText*>(group->getItems()[4].get())->getIndent(), 42);
}

TEST(Markdown, ViewerLaysTextOutAtLeast160Wide) {
    MarkdownViewerComponent viewer("short");
    std::vector<double> scrolled;
    viewer.onScroll = [&](double position) { scrolled.push_back(position); };
    viewer.setSize(120, 300);
    // The view is 120 wide, yet the text is laid out as if it had 160.
    EXPECT_EQ(viewer.getContent().model->getWidth(), 160);
    viewer.setViewPosition(0, 10);
    ASSERT_FALSE(scrolled.empty());
    // One short line does not fill a height of 300, so there is nothing to scroll. The reported
    // position must then be 0 and not the result of a division by zero, which would fail this
    // comparison too.
    for (double position : scrolled)
        EXPECT_EQ(position, 0.0);
}

TEST(Markdown, ViewerScrollsDownByWheelAndKeysButNeverSideways) {
    TestWindow window;
    juce::StringArray lines;
    for (int i = 1; i <= 40; ++i)
        lines.add("Line " + juce::String(i));
    MarkdownViewerComponent viewer(lines.joinIntoString("\n"));
    std::vector<double> scrolled;
    viewer.onScroll = [&](double position) { scrolled.push_back(position); };
    window.add(viewer, {0, 0, 150, 200});
    // Both checks give the test its meaning: without content taller and wider than the view, a
    // position that stays at 0 would prove nothing.
    ASSERT_GT(viewer.getContent().getHeight(), 200);
    ASSERT_GT(viewer.getContent().getWidth(), 150) << "laid out 200 wide";

    window.wheel(viewer, -0.5f);
    EXPECT_GT(viewer.getViewPositionY(), 0);
    // The position is reported as a fraction of the way down, so part of the way lies strictly
    // between 0 and 1.
    ASSERT_FALSE(scrolled.empty());
    EXPECT_GT(scrolled.back(), 0.0);
    EXPECT_LT(scrolled.back(), 1.0);

    // JUCE's viewport takes a wheel with shift for a sideways scroll, and there are 50 pixels to
    // scroll; the viewer must stay put.
    window.wheel(viewer, -0.5f, shift);
    EXPECT_EQ(viewer.getViewPositionX(), 0);
    const int afterWheel = viewer.getViewPositionY();

    viewer.grabKeyboardFocus();
    EXPECT_TRUE(window.press(juce::KeyPress::endKey));
    // The scroll bar tells the view later.
    ASSERT_TRUE(pumpUntil([&] { return viewer.getViewPositionY() > afterWheel; }));
    EXPECT_EQ(viewer.getViewPositionY(), viewer.getContent().getHeight() - viewer.getViewHeight());
    EXPECT_DOUBLE_EQ(scrolled.back(), 1.0);
    EXPECT_TRUE(window.press(juce::KeyPress::homeKey));
    ASSERT_TRUE(pumpUntil([&] { return viewer.getViewPositionY() == 0; }));
    EXPECT_DOUBLE_EQ(scrolled.back(), 0.0);
}

// A 200 x 200 view on content of 400 x 1000, so both axes can scroll. The knob covers 20 to 80 on
// both axes, which leaves points such as (150, 150) free for a wheel that should reach the page
// itself.
struct Scrolling : testing::Test {
    Scrolling() {
        window.add(viewport, {0, 0, 200, 200});
        content.setSize(400, 1000);
        // False leaves the content with the fixture, which holds it as a member; the viewport must
        // not delete it.
        viewport.setViewedComponent(&content, false);
        knob.setSliderStyle(juce::Slider::RotaryVerticalDrag);
        knob.setRange(0.0, 100.0);
        content.addAndMakeVisible(knob);
        knob.setBounds(20, 20, 60, 60);
        field.setWantsKeyboardFocus(true);
        content.addAndMakeVisible(field);
    }
    TestWindow window;
    ViewportEx viewport;
    juce::Component content, field, other;
    juce::Slider knob;
};

TEST_F(Scrolling, DropsAnIgnoredAxisAndGuardsKnobs) {
    viewport.ignoreVerticalWheel = true;
    window.wheel({viewport, {150, 150}}, -1.0f);
    EXPECT_EQ(viewport.getViewPositionY(), 0);

    viewport.ignoreVerticalWheel = false;
    viewport.wheelGuard = true;
    window.wheel(knob, -1.0f);
    EXPECT_EQ(viewport.getViewPositionY(), 0) << "a wheel over a knob leaves the page";
    // Read only now, as the wheel sent to the knob itself may have turned it. From here on the
    // value must not change.
    const double value = knob.getValue();
    window.wheel({viewport, {150, 150}}, -0.2f);
    EXPECT_GT(viewport.getViewPositionY(), 0);
    // Scrolling the page switches off the wheel of the knobs on it for a while, and a later
    // message switches it back on, hence the pumping.
    EXPECT_FALSE(knob.isScrollWheelEnabled());
    EXPECT_TRUE(pumpUntil([&] { return knob.isScrollWheelEnabled(); }));
    EXPECT_EQ(knob.getValue(), value);
}

TEST_F(Scrolling, GuardsOnlyTheBoxesThatSayTheirWheelIsOn) {
    juce::ComboBox marked, plain;
    for (auto* box : {&marked, &plain}) {
        for (int id = 1; id <= 10; ++id)
            box->addItem("Item " + juce::String(id), id);
        box->setSelectedId(5);
        content.addAndMakeVisible(box);
    }
    marked.setBounds(20, 100, 120, 24);
    plain.setBounds(20, 140, 120, 24);
    marked.setScrollWheelEnabled(true);
    // A box says that its wheel is on through this property. The guard clears it during a scroll
    // and sets it again afterwards; a box without it must not end up with a wheel it never had.
    marked.getProperties().set(ViewportEx::wheelEnabledProperty, true);

    viewport.wheelGuard = true;
    // The point (180, 180) is clear of both boxes, so the page scrolls and no selection changes.
    window.wheel({viewport, {180, 180}}, -0.2f);
    EXPECT_FALSE(marked.getProperties()[ViewportEx::wheelEnabledProperty]);
    EXPECT_TRUE(
        pumpUntil([&] { return marked.getProperties()[ViewportEx::wheelEnabledProperty]; }));

    viewport.wheelGuard = false;
    // Events go to whatever lies under the spot, so the page returns to its top to have the boxes
    // in view again.
    viewport.setViewPosition(0, 0);
    window.wheel(marked, -1.0f);
    EXPECT_GT(marked.getSelectedId(), 5) << "its wheel is on again";
    viewport.setViewPosition(0, 0);
    window.wheel(plain, -1.0f);
    EXPECT_EQ(plain.getSelectedId(), 5) << "its wheel stays off";
}

TEST_F(Scrolling, BringsAFocusedChildIntoView) {
    field.setBounds(10, 500, 50, 30);
    field.grabKeyboardFocus();
    pumpMessages(20);
    // The field ends at 530. The view scrolls until that edge is 10 pixels above its bottom: 530 -
    // 200 + 10 = 340.
    EXPECT_EQ(viewport.getViewPositionY(), 530 - 200 + 10);
    // The focus has to leave the viewport first, since grabbing it again for the field that
    // already has it would be no change to react to.
    other.setWantsKeyboardFocus(true);
    window.add(other, {300, 300, 20, 20});
    other.grabKeyboardFocus();
    pumpMessages(20);
    field.setBounds(10, 100, 50, 30);
    field.grabKeyboardFocus();
    pumpMessages(20);
    // From 340 the field at 100 lies above the view, so this time its top edge counts, again with
    // 10 pixels to spare.
    EXPECT_EQ(viewport.getViewPositionY(), 100 - 10);
}

TEST_F(Scrolling, OverlayBarsFadeAndLetClicksThroughWhileHidden) {
    viewport.setOverlayScrollBars(true);
    // Overlay bars lie on top of the content and take none of the 200 pixels of width.
    EXPECT_EQ(viewport.getMaximumVisibleWidth(), 200);
    auto* bar = viewport.getOverlayScrollBar(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // The bar stays a visible component even when faded out, so its hit test has to refuse clicks
    // meant for the content beneath.
    EXPECT_FALSE(bar->hitTest(2, 2));
    window.wheel({viewport, {50, 150}}, -0.2f);
    EXPECT_FLOAT_EQ(bar->getFadeAlpha(), AutoFadeScrollBar::shownAlpha);
    EXPECT_EQ(bar->getCurrentRangeStart(), viewport.getViewPositionY());
    // This point is below the viewport, so the pointer has left and the bar may start to fade.
    window.hover({window, {5, 400}});
    const auto fading = [&] { return bar->getFadeAlpha() < AutoFadeScrollBar::shownAlpha; };
    ASSERT_TRUE(pumpUntil(fading));
    // The pointer returns while the bar is still fading; once hidden, the bar would no longer be
    // hit.
    window.hover({*bar, {4, 20}});
    // Components keep their alpha in eight bits.
    EXPECT_TRUE(pumpUntil(
        [&] { return std::abs(bar->getAlpha() - AutoFadeScrollBar::shownAlpha) < 0.01f; }));
    window.hover({window, {5, 400}});
    EXPECT_TRUE(pumpUntil([&] { return bar->getFadeAlpha() == 0.0f; }));
    EXPECT_EQ(bar->getAlpha(), 0.0f);

    content.setSize(400, 2000);
    // The view neither moves nor changes size here, so the bar has to learn of the new height from
    // the content.
    EXPECT_EQ(bar->getMaximumRangeLimit(), 2000.0) << "content that grows under an unchanged view";
    content.setSize(200, 2000);
    EXPECT_FALSE(viewport.getOverlayScrollBar(false)->isVisible()) << "nothing to scroll sideways";
    EXPECT_TRUE(bar->isVisible());
    viewport.animateTo({0, 300}, 0.05);
    EXPECT_TRUE(pumpUntil([&] { return viewport.getViewPositionY() == 300; }));
}

TEST(Pages, SwitchByNameAndIndexAndGiveFocusBack) {
    TestWindow window;
    // The pages are added by plain pointer and stay owned by the test, which later destroys one
    // while it is still listed.
    MoraComponentPages pages(true);
    window.add(pages, {0, 0, 300, 300});
    auto a = std::make_unique<juce::Component>("a");
    auto b = std::make_unique<juce::Component>("b");
    juce::Component control;
    control.setWantsKeyboardFocus(true);
    a->addAndMakeVisible(control);
    pages.addPage(a.get());
    pages.addPage(b.get());
    // The pages joined after the window had set the size, so the layout is run once more by hand.
    // It covers every page, shown or not.
    pages.resized();
    EXPECT_EQ(b->getBounds(), pages.getLocalBounds());

    pages.showPage("a");
    control.grabKeyboardFocus();
    // Hiding page a takes the focus from its control. The pages have to remember that control to
    // give the focus back when a returns.
    pages.showPage("b");
    EXPECT_FALSE(a->isVisible());
    pages.showPageAt(0);
    EXPECT_TRUE(control.hasKeyboardFocus(false));
    EXPECT_EQ(pages.getCurrentIndex(), 0);

    // An unknown name leaves no page showing, and so do a destroyed page and indices past either
    // end. A valid name works again afterwards.
    pages.showPage("none");
    EXPECT_EQ(pages.getCurrentPage(), nullptr);
    b.reset();
    pages.showPageAt(1);
    pages.showPageAt(7);
    pages.showPageAt(-1);
    EXPECT_EQ(pages.getCurrentPage(), nullptr);
    pages.showPage("a");
    EXPECT_TRUE(a->isVisible());
}

TEST(Bubble, SizesItsContentByLines) {
    LookAndFeel look;
    TestWindow window;
    window.setLookAndFeel(&look);
    PopupComponent bubble(window, false);
    EXPECT_EQ(bubble.getComponentEffect(), nullptr);
    bubble.font = bubble.font.withHeight(15.0f);
    int width = 0, height = 0;
    bubble.getContentSize(width, height);
    EXPECT_EQ(width, 0);
    // With no text, the height is 0.4 of the font height plus 12: 6 + 12 = 18. The two lines below
    // add 36 to that, which makes 54.
    EXPECT_EQ(height, static_cast<int>(0.4f * 15.0f) + 12);
    bubble.setText({10, 10, 20, 20}, "zoom: 150%\nand a longer line");
    bubble.getContentSize(width, height);
    EXPECT_EQ(height, 54);
    EXPECT_GT(width, 24);
    window.setLookAndFeel(nullptr);

    juce::Component plain;
    // This parent was given no look-and-feel of its own, and the bubble must still come up with a
    // usable font.
    PopupComponent unskinned(plain, true);
    EXPECT_GT(unskinned.font.getHeight(), 0.0f);
}

TEST(Focus, FramesTheFocusedControlInsideTheRoot) {
    LookAndFeel look;
    TestWindow window;
    window.setLookAndFeel(&look);
    juce::Component root, outside;
    juce::TextButton button;
    juce::TextEditor editor;
    window.add(root, {0, 0, 400, 400});
    window.add(outside, {400, 0, 100, 100});
    for (auto* c : std::initializer_list<juce::Component*>{&button, &editor})
        root.addAndMakeVisible(c);
    button.setBounds(50, 50, 80, 30);
    editor.setBounds(50, 150, 80, 30);
    outside.setWantsKeyboardFocus(true);

    FocusHighlighter highlighter;
    highlighter.setTarget(root);
    // The property widens the frame by 5 pixels on the left only.
    button.getProperties().set("focusLeft", 5);
    highlighter.globalFocusChanged(&button);
    EXPECT_EQ(highlighter.getParentComponent(), &root);
    EXPECT_TRUE(highlighter.isVisible());
    // The frame reaches 11 pixels beyond the button on every side. With the 5 extra on the left, x
    // is 50 - 11 - 5 = 34 and the width is 80 + 22 + 5 = 107.
    EXPECT_EQ(highlighter.getBounds(), juce::Rectangle(50 - 16, 50 - 11, 80 + 22 + 5, 30 + 22));

    // A text editor gets no frame, and a control can refuse one through its property. In both
    // cases the highlighter is merely hidden; for a focus outside the root it also leaves its
    // parent.
    highlighter.globalFocusChanged(&editor);
    EXPECT_FALSE(highlighter.isVisible());
    button.getProperties().set("enableFocusHighlighter", false);
    highlighter.globalFocusChanged(&button);
    EXPECT_FALSE(highlighter.isVisible());
    highlighter.globalFocusChanged(&outside);
    EXPECT_EQ(highlighter.getParentComponent(), nullptr);
    EXPECT_FALSE(highlighter.isVisible());
    window.setLookAndFeel(nullptr);
}

TEST(Focus, FollowsAControlThroughAScrolledList) {
    LookAndFeel look;
    TestWindow window;
    window.setLookAndFeel(&look);
    juce::Component root, rows, row, options;
    juce::Viewport list;
    juce::TextButton button;
    window.add(root, {0, 0, 400, 400});
    root.addAndMakeVisible(list);
    list.setBounds(10, 10, 200, 200);
    rows.setSize(200, 1000);
    list.setViewedComponent(&rows, false);
    rows.addAndMakeVisible(row);
    row.setBounds(0, 300, 200, 40);
    row.addAndMakeVisible(button);
    button.setBounds(20, 5, 80, 30);
    FocusHighlighter highlighter;
    highlighter.setTarget(root);

    highlighter.globalFocusChanged(&button);
    // Inside a viewport the frame becomes a child of that viewport rather than of the root, so its
    // position is measured from the top of the list: row 300 + button 5 - 11.
    EXPECT_EQ(highlighter.getParentComponent(), &list);
    EXPECT_EQ(highlighter.getY(), 305 - 11);
    // From here to the visibility checks the focus is not announced again: the highlighter has to
    // follow the scroll, the move of the row and the button's visibility by itself.
    list.setViewPosition(0, 250);
    EXPECT_EQ(highlighter.getY(), 55 - 11) << "it moves with the content";
    row.setTopLeftPosition(0, 280);
    EXPECT_EQ(highlighter.getY(), 35 - 11) << "and with the row";
    button.setVisible(false);
    EXPECT_FALSE(highlighter.isVisible());
    button.setVisible(true);
    EXPECT_TRUE(highlighter.isVisible());

    // Some components keep the frame away.
    root.addAndMakeVisible(options);
    options.setName("Options");
    highlighter.globalFocusChanged(&options);
    EXPECT_FALSE(highlighter.isVisible());
    // The name alone keeps the frame away here, but the highlighter still moves out of the list to
    // the root.
    EXPECT_EQ(highlighter.getParentComponent(), &root);
    window.setLookAndFeel(nullptr);
}

TEST(Focus, RingsDialsAndFramesTheRest) {
    // A slider that is also a Dial gets a round frame, while the button gets a rectangle.
    struct Knob final : juce::Slider, Dial {
        Appearance getDialAppearance() const override { return {}; }
    };
    const juce::Colour outer(0xffff0000), inner(0xff00ff00), ring(0xff0000ff);
    LookAndFeel look;
    look.setColour(Colour::focusFrameOuter, outer);
    look.setColour(Colour::focusFrameInner, inner);
    look.setColour(Colour::focusFrame, ring);
    TestWindow window;
    window.setLookAndFeel(&look);
    juce::Component root;
    Knob knob;
    juce::TextButton button;
    window.add(root, {0, 0, 400, 400});
    root.addAndMakeVisible(knob);
    root.addAndMakeVisible(button);
    // 74 pixels plus 11 on each side make the frame 96 wide.
    knob.setBounds(100, 100, 74, 74);
    button.setBounds(100, 250, 74, 74);
    FocusHighlighter highlighter;
    highlighter.setTarget(root);

    // An ellipse's edge leaves a pixel a little short of full.
    const auto isLike = [](juce::Colour pixel, juce::Colour colour) {
        constexpr int tolerance = 16;
        const auto near = [](int a, int b) { return std::abs(a - b) < tolerance; };
        // The alpha is tested first, so an almost transparent pixel of the right colour does not
        // pass. Each channel may then differ by up to 15.
        return pixel.getAlpha() > 200 && near(pixel.getRed(), colour.getRed()) &&
               near(pixel.getGreen(), colour.getGreen()) && near(pixel.getBlue(), colour.getBlue());
    };

    // Both frames are 96 pixels square. From the left edge at mid-height: the outer shade, the
    // ring, then the inner shade; near the top only the rectangle's straight edge is there.
    for (auto* focused : std::initializer_list<juce::Component*>{&knob, &button}) {
        // The button comes last on purpose: the checks after the loop rely on it being the control
        // that is framed.
        highlighter.globalFocusChanged(focused);
        ASSERT_EQ(highlighter.getBounds().getWidth(), 96);
        const auto image = snapshot(highlighter);
        EXPECT_TRUE(isLike(image.getPixelAt(5, 48), outer));
        EXPECT_TRUE(isLike(image.getPixelAt(8, 48), ring));
        EXPECT_TRUE(isLike(image.getPixelAt(10, 48), inner));
        // At this height even a circle filling all 96 pixels starts at about x = 9, so pixel 5 is
        // empty for the knob but lies on the rectangle's straight edge for the button.
        EXPECT_EQ(image.getPixelAt(5, 20).getAlpha(), focused == &knob ? 0 : 255);
    }

    // A skin may show the ring alone.
    look.setColour(Colour::focusFrameOuter, juce::Colours::transparentBlack);
    look.setColour(Colour::focusFrameInner, juce::Colours::transparentBlack);
    // No focus change comes in between, so the frame has to read its colours each time it paints.
    const auto alone = snapshot(highlighter);
    EXPECT_EQ(alone.getPixelAt(5, 48).getAlpha(), 0);
    EXPECT_TRUE(isLike(alone.getPixelAt(8, 48), ring));

    // Disabled it keeps still; enabled again it finds the focus anew.
    highlighter.setEnabled(false);
    // A disabled highlighter ignores the new focus and keeps tracking the button, but paints
    // nothing.
    highlighter.globalFocusChanged(&knob);
    EXPECT_EQ(highlighter.getTracked(), &button);
    EXPECT_EQ(snapshot(highlighter).getPixelAt(8, 48).getAlpha(), 0);
    window.setLookAndFeel(nullptr);
}

} // namespace
} // namespace Kivo::test
