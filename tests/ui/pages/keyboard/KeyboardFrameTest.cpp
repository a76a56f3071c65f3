// The on-screen keyboard strip: the keys fill its width, the zones follow the preset, the
// transpose buttons stay within three octaves, and hiding the strip lays it out again.

#include "support/Audio.h"
#include "support/MessageLoop.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/keyboard/GUI_Keyboard.h"
#include "ui/widgets/EngineContext.h"

namespace Kivo::test {
namespace {

// Fixture that opens the editor with the keyboard strip switched on. The flag is written before
// openEditor, so the editor finds it set as it is built. The strip is then looked up by a cast,
// which gives null if the keyboard slot holds another kind of component.
struct KeyboardFrame : EditorTest {
    KeyboardFrame() {
        engine().instanceRecords().ui.keyboardShown = 1;
        openEditor();
        strip = dynamic_cast<GUI_Keyboard*>(&front().getKeyboard().getComponent());
    }
    // Points into the editor's component tree and is not deleted here. Each test asserts it first,
    // because a failed cast leaves it null.
    GUI_Keyboard* strip = nullptr;
};

TEST_F(KeyboardFrame, TheButtonsKeepTheTransposeWithinThreeOctaves) {
    ASSERT_NE(strip, nullptr);
    auto& transpose = engine().instanceRecords().sound.transpose;
    // The last two rows start outside the range. From 5 a step up changes nothing, while a step
    // down gives 4, so an outside value walks back by one and does not jump to 3.
    const struct {
        int8_t from;
        bool up;
        int8_t to;
    } cases[] = {{2, true, 3},   {3, true, 3}, {-3, false, -3}, {-2, false, -3},
                 {0, false, -1}, {5, true, 5}, {5, false, 4}};
    for (const auto [from, up, to] : cases) {
        transpose = from;
        // The field was written directly, so the editor has to be told that this address changed
        // before the frame can show it.
        editor->getDirectMemory().refresh(&transpose);
        EXPECT_EQ(strip->frame.getValue(), double(from)) << "the frame follows the field";
        (up ? strip->up : strip->down).triggerClick();
        // triggerClick only posts a message, so the click takes effect while messages are pumped;
        // reading the field earlier would see the old value.
        pumpMessages(5);
        EXPECT_EQ(transpose, to) << int(from) << (up ? " +" : " -");
        EXPECT_EQ(strip->frame.getValue(), double(to));
    }
}

TEST_F(KeyboardFrame, AKeyPressedWithTheMouseIsHeardAtItsPitchAndTheTransposeMovesIt) {
    ASSERT_NE(strip, nullptr);
    auto& keys = strip->keyboard;
    // Presses a key, renders half a second and measures the pitch over its second half, after the
    // onset. The release is rendered too and the engine is reset, so that no ringing note colours
    // the next measurement.
    const auto pressed = [&](int note) {
        const auto key = keys.getRectangleForKey(note).toNearestInt();
        window.buttonDown({keys, {key.getCentreX(), key.getBottom() - 4}}); // on the white part
        const auto played = playStereo(*processor, 0.5);
        window.buttonUp();
        playStereo(*processor, 0.3);
        engine().reset(true);
        return pitch(slice(played.left, 0.25, 0.5));
    };
    // Note 81 lies twelve semitones above 69, which makes 1200 cents. Comparing two measured
    // pitches keeps the test independent of the tuning.
    const double a4 = pressed(69);
    ASSERT_GT(a4, 0.0) << "the key sounds";
    const double a5 = pressed(81);
    EXPECT_NEAR(centsBetween(a5, a4), 1200.0, 10.0);

    strip->up.triggerClick();
    pumpMessages(5);
    // The same key is pressed again: one click raises the transpose by 1 and the pitch by 1200
    // cents, so the field counts octaves.
    EXPECT_NEAR(centsBetween(pressed(69), a4), 1200.0, 10.0) << "an octave up";
}

TEST_F(KeyboardFrame, ShowsTheZonesInUseAndClearsThemWithACountOfZero) {
    ASSERT_NE(strip, nullptr);
    auto& zones = engine().image().keyZones;
    zones.count = 3;
    zones.zones[0] = {.enabled = 1, .low = 0, .high = 127};
    zones.zones[1] = {.enabled = 1, .low = 60, .high = 72};
    // Stored but disabled, so three counted zones give only two ranges on the strip.
    zones.zones[2] = {.enabled = 0, .low = 30, .high = 40};
    editor->getDirectMemory().refreshRange(&zones, sizeof zones);
    ASSERT_TRUE(pumpUntil([&] { return strip->keyzones.getZoneRanges().size() == 2; }));
    // Key 65 lies in both zone 0 (0 to 127) and zone 1 (60 to 72), and the narrower one wins. Key
    // 20 lies in zone 0 alone.
    EXPECT_EQ(strip->keyzones.getZoneOf(65), 1) << "the narrower zone shows";
    EXPECT_EQ(strip->keyzones.getZoneOf(20), 0);

    // Only the count changes. The zone records keep their enabled flags, so the strip can become
    // empty only by heeding the count.
    zones.count = 0;
    editor->getDirectMemory().refreshRange(&zones, sizeof zones);
    EXPECT_TRUE(pumpUntil([&] { return strip->keyzones.getZoneRanges().empty(); }));
}

TEST_F(KeyboardFrame, TheKeysFillTheKeyboardShownOrHidden) {
    ASSERT_NE(strip, nullptr);
    for (const uint8_t shown : {1, 0}) {
        engine().instanceRecords().ui.keyboardShown = shown;
        // The flag was written without a refresh, so the layout is asked for directly.
        strip->layoutAgain();
        const auto& keys = strip->keyboard;
        EXPECT_EQ(keys.getRangeStart(), GUI_Keyboard::lowestNote);
        EXPECT_EQ(keys.getRangeEnd(), GUI_Keyboard::highestNote);
        // Without a width there is nothing for the keys to fill.
        if (keys.getWidth() > 0)
            EXPECT_NEAR(keys.getTotalKeyboardWidth(), float(keys.getWidth()), 0.5f) << int(shown);
        EXPECT_EQ(strip->keyzones.getY(), shown ? 21 : 0) << "the zone strip moves";
    }
}

TEST_F(KeyboardFrame, TheWheelsDriveTheEngineThePitchWheelSpringsBackAndBothLogosTurnTheEditor) {
    ASSERT_NE(strip, nullptr);
    auto& preset = engine().image();
    const struct {
        const char* what;
        juce::Slider& wheel;
        float& field;
        float released; ///< where the wheel rests once let go; negative: where it was left
    } wheels[] = {{"pitch", strip->pitchBend, preset.pitchWheel, 0.5f},
                  {"modulation", strip->modWheel, preset.modWheel, -1.0f}};
    for (const auto& [what, wheel, field, released] : wheels) {
        // The press lands near the bottom of the wheel, and ten moves of 40 pixels then drag it
        // 400 pixels upwards.
        window.buttonDown(Spot(wheel, {wheel.getWidth() / 2, wheel.getHeight() - 4}));
        for (int step = 0; step < 10; ++step)
            window.moveBy({0, -40}); // the wheels turn by the distance dragged, beyond their height
        pumpMessages(10);
        // Read before the button is released: the modulation wheel must still hold this value
        // afterwards, while the pitch wheel must return to 0.5.
        const float held = field;
        EXPECT_GT(held, 0.8f) << what << ": pushed up, the engine follows";
        window.buttonUp();
        pumpMessages(10);
        EXPECT_FLOAT_EQ(field, released < 0 ? held : released) << what << ": let go";
    }

    for (auto* logo : {&strip->logo, &strip->partnerLogo}) {
        // The back side has no keyboard, and takes the strip away; bring it back.
        auto& shown = engine().instanceRecords().ui.keyboardShown;
        shown = 1;
        editor->getDirectMemory().refresh(&shown);
        ASSERT_TRUE(pumpUntil([&] { return logo->isShowing(); })) << logo->getName();
        window.click(Spot(*logo));
        pumpMessages(20);
        EXPECT_TRUE(editor->getBackSide().isShowing()) << logo->getName();
        // Brings the front back, so that the second logo can be shown and clicked in its turn.
        editor->hideBackSide();
        pumpMessages(20);
    }
}

} // namespace
} // namespace Kivo::test
