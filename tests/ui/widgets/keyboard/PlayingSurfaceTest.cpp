// The on-screen keyboard and the wheels, played with the mouse on a real engine and bound as the
// editor binds them: what the user presses is heard at its pitch.

#include "engine/LumarAudioProcessor.h"
#include "support/Audio.h"
#include "support/MessageLoop.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"
#include "ui/widgets/keyboard/Wheels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kivo::test {
namespace {

constexpr int noteA4 = 69, noteE5 = 76;

/// Cents from the note's pitch, whole octaves apart counting as none: the sound's oscillators may
/// sit an octave or two from the key.
double centsFromNote(double hertz, int note) {
    const double cents = centsBetween(hertz, noteHertz(note));
    return cents - 1200.0 * std::round(cents / 1200.0);
}

struct PlayingSurface : testing::Test {
    PlayingSurface() {
        processor->prepareToPlay(defaultRate, engineBlockSize);
        keyboard.setAvailableRange(48, 84);
        window.add(keyboard, {60, 10, 600, 80});
        window.add(wheel, {10, 10, 24, 100});
        window.add(modulation, {36, 10, 24, 100});
        // As the editor binds them, to the preset's wheel fields.
        context.binder.add(wheel, image.pitchWheel);
        context.binder.add(modulation, image.modWheel);
    }

    /// What the engine plays over the next stretch, once it has settled.
    Signal play(double seconds) {
        const auto left = playLeft(*processor, seconds, midi);
        return {left.begin() + long(left.size() / 2), left.end()};
    }

    /// The bottom of a white key, where a press is loud.
    Spot keyOf(int note) const {
        const auto key = keyboard.getRectangleForKey(note);
        return {keyboard, {int(key.getCentreX()), int(key.getBottom()) - 4}};
    }

    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    OS_PRESET& image = processor->getEngine().image();
    EngineContext context{*processor};
    MidiKeyboard keyboard{processor->keyboardState,
                          juce::KeyboardComponentBase::horizontalKeyboard};
    PitchBend wheel;
    ModWheel modulation;
    TestWindow window;
    juce::MidiBuffer midi; ///< none: the keyboard plays through its state
};

TEST_F(PlayingSurface, AKeyPressedWithTheMouseSoundsAtItsPitchUntilReleased) {
    EXPECT_LT(rms(play(0.3)), 1e-4) << "quiet before";
    window.buttonDown(keyOf(noteA4));
    const auto held = play(0.6);
    EXPECT_GT(rms(held), 0.01);
    const double a4 = pitch(held);
    EXPECT_NEAR(centsFromNote(a4, noteA4), 0.0, 10.0);

    window.buttonUp();
    play(3.0);
    EXPECT_LT(rms(play(0.5)), 1e-3) << "released";

    window.buttonDown(keyOf(noteE5));
    EXPECT_NEAR(centsBetween(pitch(play(0.6)), a4), 700.0, 10.0) << "a fifth up";
    window.buttonUp();
}

TEST_F(PlayingSurface, ThePitchWheelBendsTheHeldNoteAndSpringsBack) {
    processor->keyboardState.noteOn(1, noteA4, 0.8f); // held from a second keyboard
    const double plain = pitch(play(0.6));
    ASSERT_NEAR(centsFromNote(plain, noteA4), 0.0, 10.0);

    window.buttonDown(wheel);
    window.moveBy({0, -100});
    ASSERT_GT(wheel.getValue(), PitchBend::centre);
    EXPECT_FLOAT_EQ(image.pitchWheel, float(wheel.getValue()));
    const double bent = pitch(play(0.6));
    EXPECT_GT(centsBetween(bent, plain), 50.0) << "up while the wheel is up";

    window.buttonUp();
    EXPECT_FLOAT_EQ(image.pitchWheel, 0.5f) << "told at once";
    pumpMessages(100); // the host's news of the drag comes afterwards, and changes nothing
    EXPECT_EQ(wheel.getValue(), PitchBend::centre);
    EXPECT_FLOAT_EQ(image.pitchWheel, 0.5f);
    EXPECT_NEAR(centsBetween(pitch(play(0.6)), plain), 0.0, 10.0) << "back on release";

    // The modulation wheel stays where it is let go, and so does its field.
    window.drag(modulation, {0, -60});
    pumpMessages(20);
    EXPECT_GT(image.modWheel, 0.2f);
    EXPECT_FLOAT_EQ(image.modWheel, float(modulation.getValue()));
}

} // namespace
} // namespace Kivo::test
