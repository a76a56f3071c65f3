/*
 * Tests button widgets and the LCD group from the outside: a test builds them, changes them
 * through simulated clicks or setters, then reads back state, geometry, focus or pixels. Expected
 * colours are looked up in the same skin the widgets paint with, so the pixel checks follow the
 * skin instead of fixed values. snapshot() renders a widget as it stands, while paintedAt() calls
 * paintButton directly to force the hovered and pressed looks. paintedArea() reduces a picture to
 * the bounds of its paint, for the tests on icon placement.
 */
#include "support/MessageLoop.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/widgets/buttons/GUI_BipolarButton.h"
#include "ui/widgets/buttons/GUI_Button.h"
#include "ui/widgets/buttons/GUI_LockButton.h"
#include "ui/widgets/buttons/GUI_MuteSolo.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/buttons/GUI_Toggle.h"
#include "ui/widgets/buttons/GUI_ToggleButton.h"
#include "ui/widgets/buttons/GUI_ToolbarButton.h"
#include "ui/widgets/buttons/GUI_iOSToggle.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/panels/GUI_LCD_Group.h"
#include "ui/widgets/text/TextEditorEx.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kivo::test {
namespace {

TEST(Buttons, MuteAndSoloLeaveTheirStateToTheOwner) {
    SkinnedWindow skin;
    GUI_MuteSolo mute(GUI_MuteSolo::mute), solo(7);
    EXPECT_EQ(mute.getName(), "mute");
    EXPECT_EQ(solo.getName(), "solo");
    skin.add(mute, {10, 10, 20, 18});
    skin.add(solo, {30, 10, 20, 18});

    // One counter serves both buttons, so the totals add up: 1 after the solo click, 2 after the
    // mute click. The second total shows that onClick still runs when onClickWithModifiers is set
    // as well.
    int plainClicks = 0;
    solo.onClick = [&] { ++plainClicks; };
    skin.window.click(solo);
    EXPECT_FALSE(solo.getToggleState());
    EXPECT_EQ(plainClicks, 1) << "without a callback only the ordinary handling";

    // Starts with no modifier held, so isShiftDown() can turn true only if the callback ran and
    // was given the click's shift.
    juce::ModifierKeys heard;
    mute.onClickWithModifiers = [&](const juce::ModifierKeys& modifiers) { heard = modifiers; };
    mute.onClick = [&] { ++plainClicks; };
    skin.window.click(mute, shift);
    EXPECT_TRUE(heard.isShiftDown());
    EXPECT_EQ(plainClicks, 2);
    EXPECT_FALSE(mute.getToggleState());
}

TEST(Buttons, DrawTheirStates) {
    SkinnedWindow skin;
    const auto yellow = skin.root.findColour(Colour::yellow);
    GUI_MuteSolo mute(GUI_MuteSolo::mute);
    skin.add(mute, {10, 10, 40, 20});
    mute.setToggleState(true, juce::dontSendNotification);
    const auto on = snapshot(mute);
    const auto pixel = on.getPixelAt(30, 3); // away from the letter
    // The lit fill is see-through: 0.3 is about 76.5 of 255, and the tolerance admits 74 to 79. At
    // so low an alpha the stored colour is coarse, so only its hue is compared, and loosely.
    EXPECT_NEAR(pixel.getFloatAlpha(), 0.3f, 0.01f);
    EXPECT_NEAR(pixel.getHue(), yellow.getHue(), 0.02f);

    // With true as the second argument the light is the reverse of the toggle state: lit while
    // off, dark while on.
    GUI_PowerButton inverted("Filter", true, false);
    EXPECT_TRUE(inverted.isLit());
    inverted.setToggleState(true, juce::dontSendNotification);
    EXPECT_FALSE(inverted.isLit());

    GUI_Toggle toggle("Retrigger", FontStyle::normal);
    skin.add(toggle, {10, 40, 80, 22});
    // Dimming goes through the component's own alpha, so enabling has to put back exactly 1 or the
    // toggle would stay faint.
    toggle.setEnabled(false);
    EXPECT_NEAR(toggle.getAlpha(), GUI_Toggle::disabledAlpha, 0.01f);
    toggle.setEnabled(true);
    EXPECT_FLOAT_EQ(toggle.getAlpha(), 1.0f);
}

TEST(Buttons, ShowPolarityByARingAndNeverTintADisabledToggle) {
    SkinnedWindow skin;
    GUI_BipolarButton polarity("polarity");
    skin.add(polarity, {10, 10, 20, 20});
    const auto text = skin.root.findColour(Colour::text);
    // Points on the ring of radius 5 around the centre (10, 10): right, then left.
    const auto at = [&](int x) { return snapshot(polarity).getPixelAt(x, 10); };
    EXPECT_NEAR(at(15).getBrightness(), text.getBrightness(), 0.1f) << "off: the right half";
    EXPECT_GT(std::abs(at(5).getBrightness() - text.getBrightness()), 0.2f) << "off: no left half";
    // Unlike mute and solo, this button flips its own state on a click. The lambda paints a new
    // picture per call, so the next check sees the change.
    skin.window.click(polarity);
    EXPECT_TRUE(polarity.getToggleState());
    EXPECT_NEAR(at(5).getBrightness(), text.getBrightness(), 0.1f) << "on: the full ring";

    GUI_Toggle toggle("Retrigger", FontStyle::normal);
    skin.add(toggle, {10, 40, 80, 22});
    toggle.setToggleState(true, juce::dontSendNotification);
    const auto tint = skin.root.findColour(Colour::tint);
    // Samples halfway down the 22-pixel height, near the left edge. Comparing hue leaves out
    // brightness, so a disabled toggle that merely darkened its tint would still fail the second
    // check.
    const auto hueOf = [&] { return snapshot(toggle).getPixelAt(6, 11).getHue(); };
    EXPECT_NEAR(hueOf(), tint.getHue(), 0.02f) << "on and enabled: tinted";
    toggle.setEnabled(false);
    EXPECT_GT(std::abs(hueOf() - tint.getHue()), 0.05f) << "disabled: never tinted";
}

TEST(Buttons, OutlineButtonsTogglePillsWithCornersOfTheirHeight) {
    SkinnedWindow skin;
    GUI_OutlineButton button("Bypass");
    skin.add(button, {10, 10, 80, 24});
    // The click has to come before the snapshot: an outline button that is off paints no fill, and
    // the pixels below look for the fill.
    skin.window.click(button);
    EXPECT_TRUE(button.getToggleState());
    const auto pill = snapshot(button);
    // A corner of 12 leaves the corner pixel empty and fills the middle of the left edge.
    EXPECT_TRUE(pill.getPixelAt(0, 0).isTransparent());
    EXPECT_FALSE(pill.getPixelAt(1, 12).isTransparent());
    // Pixel (2, 2) tells the two shapes apart. Its centre is about 13.4 from (12, 12), outside a
    // radius of 12, but only about 2.1 from (4, 4), inside a radius of 4. The image in pill was
    // taken before this change, so it still shows the old shape.
    button.corner = -4.0f;
    EXPECT_FALSE(snapshot(button).getPixelAt(2, 2).isTransparent());
    EXPECT_TRUE(pill.getPixelAt(2, 2).isTransparent());
}

/// How a button paints one state, looked at away from its text and outline.
juce::Colour paintedAt(juce::Button& button, juce::Point<int> spot, bool highlighted, bool down) {
    // Starts fully transparent, so a state without a fill reads back as transparent black. The
    // same comes back for a button that matches neither cast below.
    juce::Image image(juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    {
        // Calling paintButton directly lets a test pass the hovered and pressed flags without
        // moving a mouse. The inner block ends the Graphics before the pixel is read.
        juce::Graphics g(image);
        if (auto* text = dynamic_cast<GUI_Button*>(&button))
            text->paintButton(g, highlighted, down);
        else if (auto* toggle = dynamic_cast<GUI_FX_Toggle*>(&button))
            toggle->paintButton(g, highlighted, down);
    }
    return image.getPixelAt(spot.x, spot.y);
}

TEST(Buttons, FillTheirStatesInTheSkinsColours) {
    SkinnedWindow skin;
    const auto colour = [&](int id) { return skin.root.findColour(id); };
    // JUCE's darker(a) divides the channels by 1 + a: a channel of 200 drops to about 76 at 1.6
    // and 66 at 2.0. That gap is wider than the tolerance of 3 below, so the hovered look can't
    // pass for the resting one.
    const auto on = colour(Colour::outlineButtonOn), text = colour(Colour::text);
    const struct {
        const char* what;
        // A factory instead of a button, so that a row starts from a fresh widget with no state
        // left by the row before.
        std::function<std::unique_ptr<juce::Button>()> make;
        bool toggled, enabled, highlighted, down;
        juce::Colour expected;
    } cases[] = {
        {"filled", [] { return std::make_unique<GUI_Button>("Save"); }, false, true, true, true,
         colour(Colour::groupText)},
        {"filled, disabled: nearly clear", [] { return std::make_unique<GUI_Button>("Save"); },
         false, false, false, false, colour(Colour::groupText).withAlpha(0.05f)},
        {"outline, on", [] { return std::make_unique<GUI_OutlineButton>("Bypass"); }, true, true,
         false, false, on.darker(1.6f)},
        {"outline, on, hovered and pressed",
         [] { return std::make_unique<GUI_OutlineButton>("Bypass"); }, true, true, true, true,
         on.darker(2.0f)},
        {"outline, off: no fill", [] { return std::make_unique<GUI_OutlineButton>("Bypass"); },
         false, true, true, true, juce::Colours::transparentBlack},
        {"header toggle, on", [] { return std::make_unique<GUI_FX_Toggle>("SYNC"); }, true, true,
         false, false, text},
        {"header toggle, off", [] { return std::make_unique<GUI_FX_Toggle>("SYNC"); }, false, true,
         false, false, text.withAlpha(0.1f)},
        {"header toggle, on, disabled: greyed",
         [] { return std::make_unique<GUI_FX_Toggle>("SYNC"); }, true, false, false, false,
         greyed(text)},
    };
    for (const auto& [what, make, toggled, enabled, highlighted, down, expected] : cases) {
        auto button = make();
        // Added to the window before painting, so that the button finds the skin's colours. It is
        // destroyed at the end of the pass, and a JUCE component then leaves its parent by itself.
        skin.add(*button, {10, 10, 80, 24});
        button->setToggleState(toggled, juce::dontSendNotification);
        button->setEnabled(enabled);
        const auto painted = paintedAt(*button, {8, 12}, highlighted, down);
        // Alpha is compared in every row and is the only check for the faint ones: a disabled fill
        // of 0.05 passes from 0.03 to 0.07.
        EXPECT_NEAR(painted.getFloatAlpha(), expected.getFloatAlpha(), 0.02f) << what;
        // A faint pixel keeps too few bits of its colour to compare.
        if (expected.getFloatAlpha() > 0.5f)
            for (const auto& [a, b] : {std::pair{painted.getRed(), expected.getRed()},
                                       {painted.getGreen(), expected.getGreen()},
                                       {painted.getBlue(), expected.getBlue()}})
                EXPECT_NEAR(a, b, 3) << what;
    }
}

TEST(Buttons, SwitchesKeepTheirTrackInside) {
    GUI_iOSToggle large("Hold", true, 12.0f), small("Legato", false, 12.0f);
    // The large track is 34 by 17 and the small one 20 by 10, both centred in the height of 21:
    // (21 - 17) / 2 = 2 and (21 - 10) / 2 = 5.5. Across, the large one ends at the right edge, 120
    // - 34 = 86, and the small one starts at 0. When the width is less than the track, both are
    // centred: (20 - 34) / 2 = -7.
    const struct {
        GUI_iOSToggle& toggle;
        int width;
        juce::Rectangle<float> track;
    } cases[] = {
        {large, 120, {86, 2, 34, 17}}, // right-aligned
        {large, 20, {-7, 2, 34, 17}},  // centred on a narrow one
        {small, 120, {0, 5.5f, 20, 10}},
        {small, 10, {-5, 5.5f, 20, 10}},
    };
    for (const auto& [toggle, width, track] : cases) {
        toggle.setSize(width, 21);
        EXPECT_EQ(toggle.getTrackArea(), track) << toggle.getButtonText() << " " << width;
    }
}

TEST(LcdGroup, KeepsWhatItMakesInTheParentAsked) {
    SkinnedWindow skin;
    // Declared outside the block so that it outlives the group and can be examined afterwards.
    juce::Component elsewhere;
    {
        GUI_LCD_Group group("info", Colour::display);
        skin.add(group, {0, 0, 200, 100});
        auto& label = group.addLabel("Root key");
        EXPECT_EQ(label.getParentComponent(), &group);
        // The component name gets an "L" appended, while the text a button shows stays as given.
        EXPECT_EQ(label.getName(), "Root keyL");
        EXPECT_TRUE(label.isVisible());
        auto& button = group.addButton("Loop", &elsewhere);
        EXPECT_EQ(button.getParentComponent(), &elsewhere);
        EXPECT_EQ(button.getName(), "LoopL");
        EXPECT_EQ(button.getButtonText(), "Loop");
        auto& field = group.addTextEditor("name");
        EXPECT_EQ(field.getName(), "nameL");
        EXPECT_EQ(elsewhere.getNumChildComponents(), 1);
    }
    // The group owns what it makes even when another component is the parent. References returned
    // by its add methods therefore dangle once the group is gone.
    EXPECT_EQ(elsewhere.getNumChildComponents(), 0) << "deleted with the group";
}

TEST(LcdGroup, GivesItsFieldsTheSkinFontAndDimsThemWithTheGroup) {
    SkinnedWindow skin;
    GUI_LCD_Group group("info", Colour::display);
    auto& field = group.addTextEditor("name"); // before the group is on the page
    field.setText("Soft Piano C3");
    skin.add(group, {0, 0, 200, 100});
    // Asked for after the group joined the window, so it reflects the skin. The field was made
    // earlier and must have picked up the font when the group was added.
    const auto expected = getFontFor(group, FontWeight::regular, 12.0f);
    EXPECT_EQ(field.getFont().getTypefaceName(), expected.getTypefaceName());
    EXPECT_FLOAT_EQ(field.getFont().getHeight(), expected.getHeight());

    group.setEnabled(false);
    EXPECT_LT(field.getAlpha(), 1.0f);
    group.setEnabled(true);
    EXPECT_FLOAT_EQ(field.getAlpha(), 1.0f);
}

TEST(LockButton, ShowsItsOffIconFaintUntilHovered) {
    SkinnedWindow skin;
    GUI_LockButton lock(Icons::boreal_solidLock, Icons::boreal_solidLockOpen);
    skin.add(lock, {10, 10, 40, 40});
    const auto colour = skin.root.findColour(Colour::text);
    const auto picture = snapshot(lock);
    // Edge pixels are only partly covered and thus fainter, so the maximum over the whole picture
    // finds a fully covered pixel, whose alpha is the one the icon was drawn with.
    float strongest = 0.0f;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            strongest = std::max(strongest, picture.getPixelAt(x, y).getFloatAlpha());
    EXPECT_NEAR(strongest, colour.getFloatAlpha() * GUI_LockButton::restingOffAlpha, 0.01f);
}

TEST(Buttons, TakeTheKeyboardFocusOnlyWhereTheSkinAllowsIt) {
    GUI_Button button("Save");
    GUI_FX_Toggle toggle("SYNC");
    GUI_LockButton lock(Icons::boreal_solidLock, Icons::boreal_solidLockOpen);
    GUI_DropdownMenu dropdown("Mode");
    juce::Component* controls[] = {&button, &toggle, &lock, &dropdown};
    for (auto* control : controls)
        EXPECT_FALSE(control->getWantsKeyboardFocus()) << control->getName();

    // The controls start out refusing focus, so the true pass shows that they take up the skin's
    // answer, and the false pass that they don't hold on to it.
    for (const bool accessible : {true, false}) {
        LookAndFeel look;
        look.keyboardAccessibleCallback = [accessible] { return accessible; };
        juce::Component parent;
        parent.setLookAndFeel(&look);
        for (auto* control : controls) {
            // The answer is read right after the control joins a parent, so the look and its
            // callback have to be in place before this call.
            parent.addChildComponent(control);
            EXPECT_EQ(control->getWantsKeyboardFocus(), accessible) << control->getName();
            parent.removeChildComponent(control);
        }
        // JUCE requires a look-and-feel to be detached before it is destroyed, and look ends with
        // this pass.
        parent.setLookAndFeel(nullptr);
    }
}

/// Where a picture has any paint, as the smallest rectangle around it.
juce::Rectangle<int> paintedArea(const juce::Image& image) {
    juce::Rectangle<int> area;
    // Ignores alpha of 40 or less, which drops faint edges. Paint at (3, 4) and (5, 9) gives x 3,
    // y 4, width 3, height 6; a picture without paint gives an empty rectangle.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > 40)
                area = area.isEmpty() ? juce::Rectangle(x, y, 1, 1) : area.getUnion({x, y, 1, 1});
    return area;
}

TEST(Buttons, PlaceTheirIconsByTheirWidth) {
    SkinnedWindow skin;
    GUI_ToolbarButton toolbar("Import", Icons::importFile, CornerMask::all);
    // The measured areas should hold only icon and text; a painted background would stretch them
    // to the whole button.
    toolbar.backgroundColourId = 0;
    skin.add(toolbar, {0, 0, 51, 24});
    const auto wide = paintedArea(snapshot(toolbar));
    // One pixel narrower than before: 51 still shows the text and 50 no longer does, which pins
    // the limit from both sides.
    toolbar.setSize(50, 24);
    const auto narrow = paintedArea(snapshot(toolbar));
    EXPECT_GT(wide.getWidth(), 20) << "icon and text";
    EXPECT_LE(narrow.getWidth(), 10) << "the icon alone";
    EXPECT_NEAR(narrow.getCentreX(), 25, 1);

    GUI_PowerButton power("Delay", false, true);
    power.setToggleState(true, juce::dontSendNotification);
    skin.add(power, {0, 40, 10, 20});
    const auto icon = paintedArea(snapshot(power));
    // Converted to float because an integer centre rounds down: an area at x 1 of width 7 has its
    // centre at 4.5, not 4.
    EXPECT_NEAR(icon.toFloat().getCentreX(), 5.0f, 1.0f) << "centred in the button, no label";
}

} // namespace
} // namespace Kivo::test
