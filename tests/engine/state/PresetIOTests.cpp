/*
 * Saves and loads presets through the processor's worker and follows its progress by the messages
 * it posts. A request returns before the work is done, so the tests wait for hideProgress before
 * they look at the image, the files or the sound; loadPresetNow is the exception and needs no
 * wait. The remaining tests render previews that must repeat exactly, check the audio and tags
 * written beside a user preset, and play a preview file through the engine.
 */
#include "base/files/Paths.h"
#include "engine/PreviewProcessor.h"
#include "engine/ProcessorFixture.h"
#include "framework/ProgramFile.h"
#include "library/previews/PresetPreviews.h"
#include "library/previews/loudness/LoudnessMeter.h"
#include "support/TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace Kivo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

struct PresetIO : ProcessorTest {
    AsyncPresetIO& worker = processor->getPresetIO();
    TempFolder content;
};

TEST_F(PresetIO, LoadsWhatItSavedAndHeldKeysPlayTheNewSound) {
    const auto file = content.file("My Factory Presets/Fifth.fxp");
    image.oscillators[0].transpose = 7;
    worker.savePreset(file);
    // The exact order counts here. The exp_ prefix goes with files outside the user's preset
    // folder; a save inside that folder reports the same key without it.
    EXPECT_THAT(waitFor("hideProgress"),
                ElementsAre("showProgress", "exp_preset_save_success:Fifth", "hideProgress"));

    // The transpose goes back to 0 so that the load has something to change: held key 60 must move
    // to 67.
    image.oscillators[0].transpose = 0;
    EXPECT_NEAR(heardNote({keyDown(60)}), 60.0, 0.05);
    worker.loadPreset(file);
    EXPECT_THAT(waitFor("hideProgress"), Contains("presetLoaded"));
    EXPECT_NEAR(heardNote(), 67.0, 0.05);
    EXPECT_EQ(processor->getProgramName(0), "-- Fifth");
    // The folder is taken from the directory the file lies in, and it also leads the name given by
    // getPresetName.
    EXPECT_EQ(image.properties.folder, "My Factory Presets");
    EXPECT_EQ(worker.getPresetName(), "My Factory Presets/Fifth");

    ASSERT_TRUE(file.moveFileTo(content.file("BA Low.fxp")));
    worker.loadPresetNow(content.file("BA Low.fxp"));
    EXPECT_EQ(processor->getProgramName(0), "BA Low");
}

TEST_F(PresetIO, ReportsEverySaveThatFailsOrIsRefused) {
    const auto mine = Paths::folder(Paths::InUserFolder::presets).getChildFile("Mine.fxp");
    {
        // While the state is held the bank save cannot finish, so the two requests after it meet a
        // busy worker. The save among them is reported as an error. The end of the block lets the
        // first one go on.
        const auto stalled = engine.holdState();
        worker.saveBank(mine);
        worker.savePreset(mine.getSiblingFile("Refused.fxp"));
        worker.loadPreset(content.file("Ignored.fxp"));
    }
    EXPECT_THAT(waitFor("hideProgress"),
                IsSupersetOf({"preset_save_error:Refused", "preset_save_success:Mine"}));
    // Neither the refused save nor the ignored load may replace the file the worker regards as
    // current.
    EXPECT_EQ(worker.getPresetFile(), mine);

    // No file can be created under /proc on Linux, so this save fails in the writing itself, not
    // because the worker is busy.
    worker.savePreset(juce::File("/proc/No.fxp"));
    EXPECT_THAT(waitFor("hideProgress"), Contains("exp_preset_save_error:No"));
}

TEST_F(PresetIO, AFileThatCannotBeReadChangesNothingAndADamagedOneIsShownAsSuch) {
    const auto file = content.file("Damaged.fxp");
    // The file has not been written yet, so this first load tests the missing file. The text
    // written below tests one that exists but is no preset.
    worker.loadPreset(file);
    EXPECT_THAT(waitFor("hideProgress"),
                Contains("preset_load_error:\"Damaged.fxp\" cannot be loaded. The file cannot be "
                         "found."));
    EXPECT_NEAR(heardNote({keyDown(60)}), 60.0, 0.05);

    ASSERT_TRUE(
        file.replaceWithText("not a preset at all, but long enough to hold a header of one"));
    worker.loadPreset(file);
    EXPECT_THAT(waitFor("hideProgress"),
                Contains("preset_load_error:\"Damaged.fxp\" cannot be loaded. The file is not a "
                         "preset or a bank of this instrument."));
    EXPECT_NEAR(heardNote(), 60.0, 0.05);

    // The program file itself is well formed and only its chunk is cut to 100 bytes. The worker
    // still loads such a file and leaves a notice, while no preview processor is made from it.
    ProgramFile program{true, engine.getChunk(true)};
    program.chunk.resize(100);
    ASSERT_TRUE(writeProgramFile(file, program, engine.getPluginInfo()));
    EXPECT_EQ(createPreviewProcessor(file), nullptr);
    worker.loadPreset(file);
    EXPECT_THAT(waitFor("hideProgress"), Contains("presetLoaded"));
    EXPECT_EQ(processor->getStartupNotices().key, "corrupted");
}

TEST_F(PresetIO, APreviewRendersAlikeEveryTimeAndNoiseAsASine) {
    const auto file = content.file("Noise.fxp");
    // The file asks for noise, a random pitch and a probability of 0, yet the preview must give a
    // clear pitch at the key played.
    image.oscillatorNames[0].path.assign("OSC/NOISE_WHITE");
    image.oscillators[0].randomPitch = 100;
    image.layers[0].properties.probability = 0;
    ASSERT_TRUE(engine.saveFxpFile(file));

    const auto render = [&file] {
        const auto preview = createDeterministicPreviewProcessor(file);
        preview->prepareToPlay(defaultRate, processorBlockSize);
        EXPECT_EQ(getPreviewNames(*preview).second, "LD Saw Init");
        return test::play(*preview, 0.3, {keyDown(69)});
    };
    const auto sound = render();
    // Each rendering uses a processor of its own, and the two results must match sample for
    // sample.
    EXPECT_EQ(sound, render());
    EXPECT_NEAR(keyHeardIn(sound), 69.0, 0.02);
}

TEST_F(PresetIO, SavingAUserPresetLeavesALevelledPreviewAndItsTagsBesideIt) {
    const auto file = Paths::folder(Paths::InUserFolder::presets).getChildFile("My Saw.fxp");
    worker.savePreset(file);
    EXPECT_THAT(waitFor("hideProgress"), Contains("preset_save_success:My Saw"));

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // There is no further wait, so the preview must already be written when hideProgress arrives.
    const std::unique_ptr<juce::AudioFormatReader> reader(
        formats.createReaderFor(file.withFileExtension(".ogg")));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getFormatName(), "Ogg-Vorbis file");
    juce::AudioBuffer<float> preview(2, static_cast<int>(reader->lengthInSamples));
    reader->read(&preview, 0, preview.getNumSamples(), 0, true, true);
    LoudnessMeter meter;
    meter.prepare(2, preview.getNumSamples(), 10, reader->sampleRate);
    meter.process(preview);
    // The level is measured on the decoded file, so it includes whatever the encoding changes.
    EXPECT_NEAR(meter.getIntegratedLoudness(), -19.0, 1.0);

    const auto tags = Paths::userFolder().getChildFile("user_tags.csv").loadFileAsString();
    EXPECT_TRUE(tags.contains("\"User presets/My Saw\","));
    // The text after the file's last comma is the final field of its last row, which must be
    // exactly six digits.
    const auto digits = tags.fromLastOccurrenceOf(",", false, false).trim();
    EXPECT_EQ(digits.length(), 6);
    EXPECT_TRUE(digits.containsOnly("0123456789"));
}

TEST_F(PresetIO, PlaysAPreviewAtItsVolumeAndFadesItOutWhenPreviewsAreSwitchedOff) {
    // The tone peaks at 0.5, so at twice the level the preview must peak at 1.0. Its two seconds
    // outlast everything played below.
    const auto tone = sine(1000.0, 2.0, 0.5);
    juce::AudioBuffer<float> audio(2, static_cast<int>(tone.size()));
    for (int channel = 0; channel < 2; ++channel)
        audio.copyFrom(channel, 0, tone.data(), audio.getNumSamples());
    const auto presets = Paths::folder(Paths::InUserFolder::presets);
    ASSERT_TRUE(PresetPreviews::encodeOgg(audio, presets.getChildFile("Tone.ogg"), {}));

    engine.instanceRecords().sound.previewVolume = 127; // twice the level
    engine.playPreview("User presets/Tone");
    // The preview does not start within the call, so messages are pumped until it is playing.
    ASSERT_TRUE(pumpUntil([&] { return engine.isPreviewPlaying(); }));
    const auto heard = play(0.5);
    EXPECT_NEAR(pitch(slice(heard, 0.2, 0.5)), 1000.0, 1.0);
    EXPECT_NEAR(peak(slice(heard, 0.2, 0.5)), 1.0, 0.05);

    engine.instanceRecords().sound.previewEnabled = 0;
    const auto faded = play(0.2);
    EXPECT_LT(peak(slice(faded, 0.1, 0.2)), 1e-3);
    // Only about 0.7 s of the tone has been played by now, so the preview ended because it was
    // switched off and not because it ran out.
    EXPECT_FALSE(engine.isPreviewPlaying());
}

} // namespace
} // namespace Kivo::test
