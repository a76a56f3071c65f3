/*
 * Plays the first note of a freshly reset preset and of one in the oldest record format, checking
 * the pitch of both and the onset, timbre and end of the first.
 */
#include "engine/EngineFixture.h"
#include "presets/ResetPreset.h"
#include "presets/StateLoading.h"
#include "presets/legacy/UntaggedRecord.h"

namespace Kivo::test {

using FirstNote = EngineTest;

TEST_F(FirstNote, TheInitSoundIsASawThatEndsInExactSilence) {
    resetPreset(preset, true);
    load();
    EXPECT_EQ(peak(play(0.05)), 0.0);

    press(69);
    const auto note = play(0.3);
    EXPECT_LT(onsetIndex(note), 50) << "a note sounds from the next tick on";
    const auto held = slice(note, 0.1, 0.3);
    EXPECT_NEAR(centsBetween(pitch(held), 220.0), 0.0, 1.0);
    // A saw's harmonics fall as 1/n, so the second, at 440 Hz, is half as strong as the first.
    EXPECT_NEAR(amplitudeAt(held, 220.0) / amplitudeAt(held, 440.0), 2.0, 0.05);

    // The release knob at 64 is 15 s * (64 / 127)^3 = 1.9 s.
    release(69);
    play(1.8);
    // One voice after 1.8 s and none after 2.0 s bracket the end of the release.
    EXPECT_EQ(countVoices(), 1);
    play(0.2);
    EXPECT_EQ(countVoices(), 0);
    play(1.0);
    EXPECT_EQ(peak(play(0.05)), 0.0);
}

TEST_F(FirstNote, ALayerOfTheOldestFormatIsHeardThroughItsEffects) {
    legacy::UntaggedPreset old{};
    old.name = "LD Old";
    old.volumeBoost = old.outputLevel = 64;
    auto& saw = old.oscillators.front();
    saw.name = defaultWaveform;
    saw.level = saw.keyTracking = 100;
    saw.keyRange = saw.velocityRange = {};
    auto& first = old.layers.front();
    first.enabled = first.boostEnabled = first.sources.bytes.front() = 1;
    const AMP_PRESET amp;
    // The old field's size sets how many bytes are taken, so the copy cannot run past it.
    std::copy_n(bytesOf(amp).begin(), first.amp.bytes.size(), first.amp.bytes.begin());
    first.keyRange.high = 127;

    ASSERT_TRUE(loadState(bytesOf(old), StateKind::preset, preset, instance, {}).untagged);
    ASSERT_EQ(layer.properties.fxGroup, 0);
    load();
    press(72);
    EXPECT_NEAR(listenToPitch(), 60, 0.05);
}

} // namespace Kivo::test
