/*
 * Tests the pitch and modulation wheels and the on-screen keyboard by mouse gestures, note events
 * and the colours they paint. Held notes reach the keyboard's picture through a timer, so the
 * tests that need them pump messages until the colour changes instead of checking at once. The
 * skin tests place a keyboard under a skinnable root and compare it with a second keyboard outside
 * that root. Key positions are always asked of the keyboard, since they depend on its size and
 * range.
 */
#include "support/MessageLoop.h"
#include "ui/skin/SkinFixture.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"
#include "ui/widgets/keyboard/Wheels.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(Wheels, ResetOnARightClickAndOnlyThePitchWheelSpringsBack) {
    TestWindow window;
    ModWheel mod;
    PitchBend pitch;
    window.add(mod, {10, 10, 24, 100});
    window.add(pitch, {50, 10, 24, 100});
    EXPECT_EQ(mod.getName(), "modWheel");
    EXPECT_EQ(pitch.getName(), "pitchBend");

    window.drag(mod, {0, -60});
    const double raised = mod.getValue();
    EXPECT_GT(raised, 0.2);
    // Press, move and release are sent separately so that the value can be read while the button
    // is still held.
    window.buttonDown(pitch);
    window.moveBy({0, -40});
    EXPECT_GT(pitch.getValue(), 0.0) << "follows the drag while held";
    window.buttonUp();
    EXPECT_EQ(pitch.getValue(), PitchBend::centre);
    EXPECT_EQ(mod.getValue(), raised) << "the mod wheel stays";

    // The pitch wheel has sprung back by now, so it is moved off centre to give the right click
    // something to reset. The mod wheel is still raised from its drag.
    pitch.setValue(0.9);
    window.click(mod, rightButton);
    window.click(pitch, rightButton);
    EXPECT_EQ(mod.getValue(), 0.0);
    EXPECT_EQ(pitch.getValue(), PitchBend::centre);
    EXPECT_FALSE(mod.isMouseButtonDown());

    // The thumb sits at the top for the maximum, at the bottom for the minimum.
    mod.setValue(1.0);
    auto picture = snapshot(mod);
    EXPECT_GT(picture.getPixelAt(12, 8).getBrightness(),
              picture.getPixelAt(12, 90).getBrightness());
}

TEST(Keyboard, SizesItsKeysByItsHeightAndNotchesWhiteKeysOnlyInsideItsRange) {
    juce::MidiKeyboardState state;
    MidiKeyboard keyboard(state, juce::KeyboardComponentBase::horizontalKeyboard);
    EXPECT_EQ(keyboard.getRangeStart(), 48);
    EXPECT_EQ(keyboard.getRangeEnd(), 108);
    EXPECT_FALSE(keyboard.getWantsKeyboardFocus());

    // Heights 49 and 50 pin the step: below 50 the keys get the small corner and gap, from 50 on
    // the large ones.
    const struct {
        int height;
        float corner, gap;
    } sizes[] = {{40, 1.0f, 0.5f}, {49, 1.0f, 0.5f}, {50, 3.0f, 1.0f}, {80, 3.0f, 1.0f}};
    for (const auto [height, corner, gap] : sizes) {
        keyboard.setSize(600, height);
        EXPECT_EQ(keyboard.getCornerSize(), corner) << height;
        EXPECT_EQ(keyboard.getWhiteKeyGap(), gap) << height;
    }

    // D has black keys on both sides; as the lowest key of the range it keeps its left corner.
    keyboard.setSize(600, 80);
    const auto dArea = keyboard.getRectangleForKey(62);
    const juce::Point nearTopLeft(dArea.getX() + 2.0f, dArea.getY() + 4.0f);
    EXPECT_FALSE(keyboard.getWhiteKeyOutline(62, dArea).contains(nearTopLeft)) << "notched";
    // With 62 as the lowest key there is no black key on its left, so no notch is cut there. The
    // key's area must be fetched again, because a new range moves the keys.
    keyboard.setAvailableRange(62, 72);
    const auto lowestArea = keyboard.getRectangleForKey(62);
    EXPECT_TRUE(keyboard.getWhiteKeyOutline(62, lowestArea)
                    .contains({lowestArea.getX() + 3.0f, lowestArea.getY() + 4.0f}));
}

TEST(Keyboard, DrawsTheHighlightedKeyTintedAndIgnoresHovering) {
    TestWindow window;
    juce::MidiKeyboardState state;
    MidiKeyboard keyboard(state, juce::KeyboardComponentBase::horizontalKeyboard);
    window.add(keyboard, {0, 0, 600, 80});
    const auto c = keyboard.getRectangleForKey(60);
    // Five pixels above the bottom of the 80 pixel keyboard, clear of the black keys.
    const juce::Point bottomOfC(int(c.getCentreX()), 75);

    const auto plain = snapshot(keyboard).getPixelAt(bottomOfC.x, bottomOfC.y);
    EXPECT_EQ(plain, juce::Colour(0xFFACBDD5));
    window.hover({keyboard, bottomOfC});
    EXPECT_EQ(snapshot(keyboard).getPixelAt(bottomOfC.x, bottomOfC.y), plain);

    keyboard.highlightedNote = 60;
    EXPECT_NE(snapshot(keyboard).getPixelAt(bottomOfC.x, bottomOfC.y), plain);

    // The highlight is taken away first, so that the brighter colour below can come only from the
    // held note.
    keyboard.highlightedNote = -1;
    state.noteOn(1, 60, 1.0f);
    // The keyboard takes up held notes on its timer, which a busy machine may run late.
    EXPECT_TRUE(pumpUntil([&] {
        return snapshot(keyboard).getPixelAt(bottomOfC.x, bottomOfC.y).getBrightness() >
               plain.getBrightness();
    }));
}

// Puts a keyboard under the fixture's root, so that skins loaded there reach it.
struct KeyboardSkins : SkinFixture {
    KeyboardSkins() {
        root.setSize(600, 100);
        root.addAndMakeVisible(keyboard);
        keyboard.setBounds(0, 0, 600, 80);
    }
    /// The colour in the middle of the key's lower part, where only the key itself lies.
    juce::Colour keyColour(int note) {
        const auto area = keyboard.getRectangleForKey(note);
        // Going down 80 percent of the key's own length suits both kinds of key: a white key
        // ending at 80 is sampled at 64, and a shorter black key still within itself.
        return snapshot(keyboard).getPixelAt(int(area.getCentreX()), int(area.getBottom() * 0.8f));
    }

    // Must stay ahead of the keyboard, which is constructed from it and has to be destroyed before
    // it.
    juce::MidiKeyboardState state;
    MidiKeyboard keyboard{state, juce::KeyboardComponentBase::horizontalKeyboard};
};

TEST_F(KeyboardSkins, KeysTakeTheSkinsColoursOverThoseOfTheBuiltInSkin) {
    constexpr int c = 60, cSharp = 61, d = 62;
    // The built-in skin's keys are the kit's own, held ones too.
    TestWindow window;
    // This keyboard has its own state and window but the same bounds, so it serves as the
    // reference for the kit's own colours at the same spots.
    juce::MidiKeyboardState unskinnedState;
    MidiKeyboard unskinned(unskinnedState, juce::KeyboardComponentBase::horizontalKeyboard);
    window.add(unskinned, keyboard.getBounds());
    const auto kitColour = [&](int note) {
        const auto area = unskinned.getRectangleForKey(note);
        return snapshot(unskinned).getPixelAt(int(area.getCentreX()), int(area.getBottom() * 0.8f));
    };
    // Each keyboard takes up held notes on its timer, which a busy machine may run late.
    state.noteOn(1, d, 1.0f);
    unskinnedState.noteOn(1, d, 1.0f);
    // Both keyboards must have taken up the held D before they are compared, or one could still
    // show it released. A held key is recognised by differing from the released C.
    ASSERT_TRUE(
        pumpUntil([&] { return keyColour(d) != keyColour(c) && kitColour(d) != kitColour(c); }));
    root.loadSkin("---");
    EXPECT_EQ(keyColour(c), juce::Colour(0xFFACBDD5));
    EXPECT_EQ(keyColour(cSharp), juce::Colour(0xFF080A0D));
    for (const int note : {c, cSharp, d})
        EXPECT_EQ(keyColour(note), kitColour(note)) << note;

    // The file lies in a subfolder of Skins, yet it is loaded by its bare name. Its text colour
    // becomes that of the white keys and its secondary colour that of the black ones.
    const auto skin = root.data.file("Skins/Family/Keys.json");
    skin.getParentDirectory().createDirectory();
    ASSERT_TRUE(skin.replaceWithText(R"({"colors": {"text": "#dde6f0", "secondary": "#302010"}})"));
    root.loadSkin("Keys");
    EXPECT_EQ(keyColour(c), juce::Colour(0xFFDDE6F0));
    EXPECT_EQ(keyColour(cSharp), juce::Colour(0xFF302010));
    // The difference is taken without its sign, so a held key may be either darker or lighter than
    // its neighbours, as long as it is visibly different.
    EXPECT_GT(
        std::abs(keyColour(d).getPerceivedBrightness() - keyColour(c).getPerceivedBrightness()),
        0.08f)
        << "a held key stands out from the light keys " << keyColour(d).toString() << " "
        << keyColour(c).toString();

    // An owner's colours win over the skin's, and the skin's reach an owner that asks for them.
    keyboard.setColour(MidiKeyboard::whiteKeyColourId, juce::Colours::red);
    EXPECT_EQ(keyColour(c), juce::Colours::red);
    root.loadSkin("---");
    // This call replaces the red set by the owner with the colour of the skin now loaded.
    keyboard.takeSkinColours();
    EXPECT_EQ(keyColour(c), juce::Colour(0xFFACBDD5));
}

} // namespace
} // namespace Kivo::test
