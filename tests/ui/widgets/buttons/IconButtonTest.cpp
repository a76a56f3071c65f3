/*
 * Tests the icon widgets PathButton and PathIcon by painting tiny inline SVGs and reading single
 * pixels, and tests the two functions that set icon colour schemes. The IconButton fixture
 * supplies a button in a window with strong, distinct colours, so that a pixel shows whether icon,
 * background or nothing was painted there. The scheme test paints nothing: it sets colours on a
 * parent and looks them up through a child button.
 */
#include "ui/widgets/buttons/PathButton.h"

#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// Fills the whole of its box, so that the icon's colour shows at every point.
constexpr char block[] = R"(inline:testBlock/<svg xmlns="http://www.w3.org/2000/svg" )"
                         R"(viewBox="0 0 10 10"><path d="M0 0H10V10H0Z"/></svg>)";
// A bar, fitted by its own bounds: across the middle of the box.
constexpr char bar[] = R"(inline:testBar/<svg xmlns="http://www.w3.org/2000/svg" )"
                       R"(viewBox="0 0 10 10"><path d="M0 4H10V6H0Z"/></svg>)";

// A new fixture is built for each test, so changes to the button don't carry over. The button is
// declared after the window and is therefore destroyed first, while the window still exists.
struct IconButton : testing::Test {
    IconButton() {
        button.setColour(PathButton::iconOffColourId, juce::Colours::red);
        button.setColour(PathButton::iconOnColourId, juce::Colours::lime);
        // The background is the same on and off, so toggling changes only the icon's colour.
        button.setColour(PathButton::backgroundOffColourId, juce::Colours::blue);
        button.setColour(PathButton::backgroundOnColourId, juce::Colours::blue);
        // Twice as wide as high, to tell the square of 20 that gets painted from the rest of the
        // button.
        window.add(button, {10, 10, 40, 20});
    }

    TestWindow window;
    PathButton button{"button", block, "", true, 0.25f};
};

TEST_F(IconButton, DrawsTheOffIconInTheColourOfItsState) {
    // The disabled row has to stay last: the alpha check after the loop reads the state it leaves
    // behind.
    const struct {
        bool on, enabled;
        juce::Colour icon;
    } cases[] = {
        {false, true, juce::Colours::red},
        {true, true, juce::Colours::lime},
        {false, false, juce::Colour::fromHSV(0.0f, 0.0f, 0.375f, 1.0f)},
    };
    for (const auto& c : cases) {
        button.setToggleState(c.on, juce::dontSendNotification);
        button.setEnabled(c.enabled);
        // The pixels are compared with opaque colours even when the button is disabled and its
        // component alpha is 0.5, so the picture has to hold the paint without that alpha. It is
        // checked separately below.
        const auto picture = snapshot(button);
        EXPECT_EQ(picture.getPixelAt(10, 10), c.icon) << c.on << c.enabled;
        EXPECT_EQ(picture.getPixelAt(10, 2),
                  c.enabled ? juce::Colours::blue : greyed(juce::Colours::blue))
            << "the margin";
        EXPECT_EQ(picture.getPixelAt(30, 10).getAlpha(), 0) << "only the square at the left";
    }
    EXPECT_NEAR(button.getAlpha(), 0.5f, 0.01f);
}

TEST_F(IconButton, TheOnIconWhenThereIsOne) {
    button.iconOn = bar;
    button.setToggleState(true, juce::dontSendNotification);
    const auto picture = snapshot(button);
    EXPECT_EQ(picture.getPixelAt(10, 10), juce::Colours::lime);
    // The bar is a fifth as high as it is wide. Even in a box of 20 it would cover only y 8 to 12,
    // so this pixel shows the background.
    EXPECT_EQ(picture.getPixelAt(7, 7), juce::Colours::blue);
}

TEST_F(IconButton, CornersAreAShareOfHalfTheHeightOrPixels) {
    // With a height of 20, a factor of 1 means a radius of 10, 0 means square corners and -4 means
    // 4 pixels. Even at 4 the corner pixel is fully outside: its nearest point is about 4.24 from
    // the arc's centre, so its alpha is exactly 0.
    for (const auto& [factor, rounded] : {std::pair(1.0f, true), {0.0f, false}, {-4.0f, true}}) {
        button.setInset(factor);
        for (const bool connected : {false, true}) {
            // Joining on the left squares the left corners only. The right corner, at x 19 in the
            // painted square, has to follow the factor alone.
            button.setConnectedEdges(connected ? juce::Button::ConnectedOnLeft : 0);
            const auto picture = snapshot(button);
            EXPECT_EQ(picture.getPixelAt(0, 0).getAlpha() == 0, rounded && !connected)
                << factor << connected;
            EXPECT_EQ(picture.getPixelAt(19, 0).getAlpha() == 0, rounded) << factor;
        }
    }
}

TEST_F(IconButton, TellsTheModifiersOfEveryClick) {
    int plainClicks = 0;
    juce::ModifierKeys last;
    button.onClick = [&] { ++plainClicks; };
    button.onClickWithModifiers = [&](const juce::ModifierKeys& modifiers) { last = modifiers; };
    window.click(button, shift);
    EXPECT_TRUE(last.isShiftDown());
    // A second click without shift shows that the modifiers are reported anew and not kept from
    // the click before.
    window.click(button);
    EXPECT_FALSE(last.isShiftDown());
    EXPECT_EQ(plainClicks, 2);
}

TEST(PassiveIcon, TakesItsParentsColourAndLeavesItsInsetFree) {
    juce::Component parent;
    parent.setColour(PathIcon::iconColourId, juce::Colours::orange);
    // The icon gets no colour of its own, so orange can only come from the parent.
    PathIcon icon(block, 0.25f);
    parent.addAndMakeVisible(icon);
    icon.setSize(40, 20);
    const auto picture = snapshot(icon);
    EXPECT_EQ(picture.getPixelAt(20, 10), juce::Colours::orange);
    EXPECT_EQ(picture.getPixelAt(20, 3).getAlpha(), 0) << "a quarter of the shorter side";
    // The inset is 0.25 * 20 = 5, which leaves a box from x 5 to 35 and y 5 to 15. The square icon
    // is fitted into it from x 15 to 25, so x 8 would be painted only if the icon were stretched.
    EXPECT_EQ(picture.getPixelAt(8, 10).getAlpha(), 0) << "fitted, not stretched";
}

TEST(IconColours, SchemesSetAllEightStates) {
    const juce::Colour fg(0xffffffff), bg(0xff000000);
    juce::Component parent;
    setTextEditorAccentColours(parent, fg, bg);
    // The fraction is the way from the first colour to the second: white toward black by 0.1 stays
    // near 230 of 255, and black toward white by 0.25 reaches about 64.
    const std::pair<int, juce::Colour> accent[] = {
        {PathButton::backgroundOffColourId, fg.interpolatedWith(bg, 0.1f)},
        {PathButton::iconOffColourId, fg.interpolatedWith(bg, 0.33f)},
        {PathButton::backgroundOffOverColourId, fg.interpolatedWith(bg, 0.2f)},
        {PathButton::iconOffOverColourId, fg.interpolatedWith(bg, 0.5f)},
        {PathButton::backgroundOnColourId, bg},
        {PathButton::iconOnColourId, fg},
        {PathButton::backgroundOnOverColourId, bg.interpolatedWith(fg, 0.25f)},
        {PathButton::iconOnOverColourId, fg},
    };
    PathButton child;
    parent.addChildComponent(child);
    for (const auto& [id, colour] : accent)
        EXPECT_EQ(child.findColour(id, true), colour) << std::hex << id;

    const juce::Colour off(0xff101010), over(0xff808080), on(0xfff0f0f0);
    // Applied over the accent scheme on the same parent, so the four backgrounds have to be
    // overwritten with transparent or the earlier ones would show through.
    setTextEditorColours(parent, off, over, on);
    for (const int id : {PathButton::backgroundOffColourId, PathButton::backgroundOffOverColourId,
                         PathButton::backgroundOnColourId, PathButton::backgroundOnOverColourId})
        EXPECT_TRUE(child.findColour(id, true).isTransparent());
    EXPECT_EQ(child.findColour(PathButton::iconOffColourId, true), off);
    EXPECT_EQ(child.findColour(PathButton::iconOffOverColourId, true), over);
    EXPECT_EQ(child.findColour(PathButton::iconOnColourId, true), on);
    // Halfway between on and over: (240 + 128) / 2 = 184 per channel.
    EXPECT_EQ(child.findColour(PathButton::iconOnOverColourId, true),
              on.interpolatedWith(over, 0.5f));
}

} // namespace
} // namespace Kivo::test
