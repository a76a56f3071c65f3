/*
 * Tests the knob's mouse, keyboard, wheel and text handling, and the sliding switch at the end.
 * The fixture puts one slider in a window that has the application's look and is marked as parent
 * for value bubbles. Most checks turn on the mapping between value and position, in which each
 * detent takes a share of the travel for a single value. Drags, the wheel and the conversion
 * functions must all agree with it.
 */
#include "ui/widgets/sliders/SliderEx.h"

#include "support/MessageLoop.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/buttons/IOSToggle.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

using juce::KeyPress;

struct Knob : testing::Test {
    Knob() {
        // Reports keyboard access as on, whatever the machine's own setting is.
        look.keyboardAccessibleCallback = [] { return true; };
        window.setLookAndFeel(&look);
        window.getProperties().set("sliderPopupParent", true);
        window.add(slider, {300, 300, 60, 60});
    }
    // The window lets go of the look before the members are destroyed.
    ~Knob() override { window.setLookAndFeel(nullptr); }

    // Declared first and so destroyed last, after the window and slider that use it.
    LookAndFeel look;
    TestWindow window;
    SliderEx slider;
};

TEST_F(Knob, DragsEightTimesFinerWithAModifier) {
    slider.setRange(0.0, 1000.0, 1.0);
    // A full sweep takes 250 pixels, so 100 pixels make 0.4 of 1000, or 400. With a modifier it is
    // an eighth of that, 50.
    for (const auto& [modifiers, expected] :
         {std::pair(0, 400.0), {shift, 50.0}, {ctrl, 50.0}, {rightButton, 50.0}}) {
        slider.setValue(0.0);
        window.drag(slider, {0, -100}, modifiers);
        EXPECT_EQ(slider.getValue(), expected) << modifiers;
    }

    slider.setEnabled(false);
    window.drag(slider, {0, -100});
    // The value is still 50 from the last case, so a disabled slider has ignored the drag.
    EXPECT_EQ(slider.getValue(), 50.0);
}

TEST_F(Knob, SticksOnADetentWhileDragged) {
    // The detent holds from 0.428 to 0.578 of 250 pixels.
    slider.setDefaultValue(64.0, 0.15);
    window.buttonDown(slider);
    int travelled = 0;
    // The detent takes 0.15 of the travel and the values share the other 0.85. 100 pixels are 0.4,
    // and 0.4 / 0.85 * 127 rounds to 60. 150 pixels are 0.6, past the detent, and (0.6 - 0.15) /
    // 0.85 * 127 rounds to 67.
    for (const auto& [pixels, value] :
         {std::pair(100, 60.0), {108, 64.0}, {144, 64.0}, {150, 67.0}, {250, 127.0}}) {
        // The list holds distances from the start, while moveBy() takes the next step; upwards is
        // negative.
        window.moveBy({0, travelled - pixels});
        travelled = pixels;
        EXPECT_EQ(slider.getValue(), value) << pixels;
    }
    window.buttonUp();
    // The value on the detent maps to the middle of its stretch.
    EXPECT_NEAR(slider.valueToProportionOfLength(64.0), 0.50335, 1e-5);
}

TEST_F(Knob, DetentsFollowTheRange) {
    // Set before the range on purpose: the detents must be placed again when the range changes.
    slider.setDetents({-12.0, 0.0, 12.0}, 0.1);
    slider.setRange(-24.0, 24.0, 0.0);
    EXPECT_EQ(slider.getDoubleClickReturnValue(), 0.0);
    // Three detents of 0.1 leave 0.7 for the values. 12 is at 0.75 of the range, so 0.525, plus
    // two whole detents and half of its own, 0.25, gives 0.775.
    EXPECT_NEAR(slider.valueToProportionOfLength(12.0), 0.775, 1e-9);
    for (const double value : {-24.0, -18.0, -12.0, -3.0, 0.0, 7.0, 23.0, 24.0})
        EXPECT_NEAR(slider.proportionOfLengthToValue(slider.valueToProportionOfLength(value)),
                    value, 1e-9);

    juce::NormalisableRange<double> empty;
    // A range without length would divide by zero, so each position must give its one value.
    empty.start = empty.end = 5.0;
    slider.setNormalisableRange(empty);
    EXPECT_EQ(slider.valueToProportionOfLength(5.0), 0.0);
    EXPECT_EQ(slider.proportionOfLengthToValue(0.3), 5.0);
}

TEST_F(Knob, GoesBackToItsDefault) {
    slider.setDefaultValue(40.0, 0.0);
    const std::function<void()> gestures[] = {[&] { window.doubleClick(slider); },
                                              [&] { window.click(slider, alt); },
                                              [&] { window.press(KeyPress::returnKey); }};
    for (const auto& gesture : gestures) {
        slider.setValue(100.0);
        // A plain click comes first to show that it does not reset the value by itself.
        window.click(slider);
        EXPECT_EQ(slider.getValue(), 100.0);
        gesture();
        EXPECT_EQ(slider.getValue(), 40.0);
    }
}

TEST_F(Knob, StepsByKeyInsideAGesture) {
    // With an interval of 1 an arrow moves by 1 and a page key by 10, unless keyboardStep sets the
    // arrow's step. Without an interval page up moves by 50 here, and by 10 with shift.
    const struct {
        double interval;
        std::optional<float> step;
        int key, modifiers;
        double expected;
    } cases[] = {
        {1, {}, KeyPress::upKey, 0, 41},       {1, {}, KeyPress::leftKey, 0, 39},
        {1, {}, KeyPress::pageDownKey, 0, 30}, {1, 4.0f, KeyPress::rightKey, 0, 44},
        {0, {}, KeyPress::pageUpKey, 0, 90},   {0, {}, KeyPress::pageUpKey, shift, 50},
        {0, {}, KeyPress::homeKey, 0, 0},      {0, {}, KeyPress::endKey, 0, 100},
    };
    std::string events;
    slider.onDragStart = [&] { events += "("; };
    slider.onValueChange = [&] { events += "v"; };
    slider.onDragEnd = [&] { events += ")"; };
    slider.grabKeyboardFocus();

    for (const auto& c : cases) {
        slider.setRange(0.0, 100.0, c.interval);
        slider.setValue(40.0, juce::dontSendNotification);
        slider.keyboardStep = c.step;
        // Cleared after the set-up, so that the events checked below come from the key press
        // alone.
        events.clear();
        EXPECT_TRUE(window.press(c.key, c.modifiers));
        EXPECT_DOUBLE_EQ(slider.getValue(), c.expected);
        EXPECT_EQ(events, "(v)");
    }
    EXPECT_FALSE(window.press('x'));
}

TEST_F(Knob, TheWheelRestsOnADetent) {
    slider.setDefaultValue(64.0, 0.15);
    slider.setValue(62.0);
    // From 62 this turn would pass 64, but the wheel stops at the detent.
    window.wheel(slider, 0.5f);
    EXPECT_EQ(slider.getValue(), 64.0);

    // The pause separates the next wheel events from the turn that has just landed on the detent.
    pumpMessages(200);
    window.wheel(slider, 0.5f, 0, true);
    EXPECT_EQ(slider.getValue(), 64.0) << "momentum never leaves a detent";
    window.wheel(slider, 0.5f);
    EXPECT_GT(slider.getValue(), 64.0);
}

TEST_F(Knob, ShowsAndReadsValues) {
    slider.setRange(-2.0, 2.0, 0.1);
    slider.setTextValueSuffix(" dB");
    EXPECT_EQ(slider.getTextFromValue(0.5), "+0.5 dB");
    EXPECT_EQ(slider.getTextFromValue(-0.5), "-0.5 dB");
    EXPECT_FALSE(slider.getTextFromValue(0.0).containsChar('+'));
    EXPECT_EQ(slider.getValueFromText("+1,5 dB"), 1.5);
    // After a decimal point a comma ends the number.
    EXPECT_EQ(slider.getValueFromText("1.25,5"), 1.25);

    slider.valueTexts = {"low", "high"};
    // The value is cut to an index, so 1.9 picks entry 1, and 2.0 is past the list and gives an
    // empty text.
    EXPECT_EQ(slider.getTextFromValue(1.9), "high");
    EXPECT_EQ(slider.getTextFromValue(2.0), "");
}

TEST_F(Knob, PutsItsValueBubbleIntoTheMarkedAncestor) {
    window.buttonDown(slider);
    window.moveBy({0, -20});
    // The slider is the first child, and the second exists because a drag is under way.
    ASSERT_EQ(window.getNumChildComponents(), 2);
    EXPECT_NE(dynamic_cast<juce::BubbleComponent*>(window.getChildComponent(1)), nullptr);
    window.buttonUp();
}

TEST(Switch, SlidesOnlyWhileShowing) {
    IOSToggle toggle;
    toggle.setToggleState(true, juce::dontSendNotification);
    // Not in a window yet, so the knob jumps to its end without sliding.
    EXPECT_EQ(toggle.getKnobPosition(), 1.0f);

    TestWindow window;
    window.add(toggle, {0, 0, 40, 20});
    window.click(toggle);
    EXPECT_FALSE(toggle.getToggleState());
    // The state changes at once, but the knob needs the message loop to run before it moves.
    EXPECT_EQ(toggle.getKnobPosition(), 1.0f);
    EXPECT_TRUE(pumpUntil([&] { return toggle.getKnobPosition() == 0.0f; }));
}

} // namespace
} // namespace Kivo::test
