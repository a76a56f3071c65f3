/*
 * Makes mouse gestures on the filter control and checks the bytes they leave in a bound preset
 * block. The control is bound to the whole block and a dial to its cutoff alone, through one
 * binder. A test that writes the field directly must call refresh() before the gesture, so that
 * the widgets start from the new values.
 */
#include "model/effects/UnitPresets.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/selectors/GUI_FilterControl.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

struct FilterControl : testing::Test {
    FilterControl() {
        window.add(control, {0, 0, 254, 100});
        binder.add(control, BoundField::block(field));
        cutoffDial.setRange(0.0, 127.0, 1.0);
        binder.add(cutoffDial, field.cutoff);
    }

    // Members are destroyed in reverse order: the window goes first, and the field and binder
    // outlive the widgets bound to them.
    MAIN_FILTER_PRESET field;
    MoraDirectMemory binder;
    GUI_FilterControl control{binder};
    juce::Slider cutoffDial;
    TestWindow window{300, 200};
};

TEST_F(FilterControl, StepsThroughTheNamedTypesOnADoubleClick) {
    int steps = 0;
    control.onTypeStep = [&] { ++steps; };
    // The names form a ring, so ntch24 is followed by lp6, the first. A name that is not found
    // counts as that first one and steps to lp12; the match is case-sensitive, so LP24 is not
    // found either.
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"lp24", "hp6"},     {"ntch24", "lp6"}, {"bp12", "bp24"},
                 {"unknown", "lp12"}, {"", "lp12"},      {"LP24", "lp12"}};
    for (const auto [from, to] : cases) {
        field.type.assign(from);
        binder.refresh(&field);
        window.doubleClick(control);
        EXPECT_EQ(field.type.view(), to) << from;
    }
    EXPECT_EQ(steps, 6);

    field.type.chars.fill('h'); // no terminator in the whole field
    binder.refresh(&field);
    window.doubleClick(control);
    EXPECT_EQ(field.type.view(), "lp12") << "an unknown name counts as the first code";
    window.doubleClick(control, rightButton);
    EXPECT_EQ(steps, 7) << "only the left button steps";
}

TEST_F(FilterControl, DragsCutoffAcrossAndResonanceUp) {
    field.cutoff = 0;
    field.resonance = 0;
    binder.refresh(&field);
    window.drag(control, {254, 0});
    EXPECT_EQ(field.cutoff, 127) << "the whole width sweeps the whole range";
    EXPECT_EQ(cutoffDial.getValue(), 127.0) << "the dial bound to the part follows";
    window.drag({control, {10, 50}}, {240, -31});
    EXPECT_EQ(field.cutoff, 127);
    EXPECT_EQ(field.resonance, 127) << "a little over 0.3 of the height for the whole range";
    EXPECT_EQ(field.legacyType, Kivo::noLegacyIndex) << "the other bytes are carried";

    field.cutoff = 64;
    field.resonance = 64;
    binder.refresh(&field);
    window.drag(control, {2, 0}, shift);
    EXPECT_EQ(field.cutoff, 64) << "a shift-drag of 2 pixels picks no axis";

    window.buttonDown(control, shift);
    // Mostly sideways, so the axis is settled here and the 20 pixels upwards that follow must not
    // reach the resonance.
    window.moveBy({5, 1});
    window.moveBy({0, -20});
    window.buttonUp();
    EXPECT_GT(field.cutoff, 64);
    EXPECT_EQ(field.resonance, 64) << "the first movement chose the cutoff alone";
}

} // namespace
} // namespace Kivo::test
