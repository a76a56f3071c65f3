#include "engine/EngineFixture.h"
#include "presets/ResetPreset.h"

namespace Kivo::test {

using InitSound = EngineTest;

TEST_F(InitSound, PlaysASawAndEndsInExactSilence) {
    resetPreset(preset, true);
    load();
    EXPECT_EQ(peak(play(0.05)), 0.0);

    press(69);
    const auto note = play(0.3);
    EXPECT_LT(onsetIndex(note), 50) << "a note sounds from the next tick on";
    const auto held = slice(note, 0.1, 0.3);
    EXPECT_NEAR(centsBetween(pitch(held), 220.0), 0.0, 1.0);
    EXPECT_NEAR(amplitudeAt(held, 220.0) / amplitudeAt(held, 440.0), 2.0, 0.05);

    // The release knob at 64 is 15 s * (64 / 127)^3 = 1.9 s.
    release(69);
    play(1.8);
    EXPECT_EQ(countVoices(), 1);
    play(0.2);
    EXPECT_EQ(countVoices(), 0);
    play(1.0);
    EXPECT_EQ(peak(play(0.05)), 0.0);
}

} // namespace Kivo::test
