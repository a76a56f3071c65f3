/*
 * Saves and loads presets through the processor's worker and listens to the result. Requests are
 * carried out in the background, so waitFor gathers the events up to hideProgress, which ends a
 * request. The sound is judged by its pitch, which shows that a loaded preset has reached the
 * engine.
 */
#include "base/Paths.h"
#include "engine/shell/ProcessorFixture.h"
#include "engine/state/PreviewProcessor.h"
#include "framework/ProgramFile.h"
#include "support/TempFolder.h"

namespace Kivo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

struct PresetIO : ProcessorTest {
    AsyncPresetIO& worker = processor->presetIO;
    TempFolder content;
};

TEST_F(PresetIO, LoadsWhatItSavedAndHeldKeysPlayTheNewSound) {
    const auto file = content.file("My Factory Presets/Fifth.fxp");
    image.oscillators[0].transpose = 7;
    worker.savePreset(file);
    EXPECT_THAT(waitFor("hideProgress"),
                ElementsAre("showProgress", "exp_preset_save_success:Fifth", "hideProgress"));

    image.oscillators[0].transpose = 0;
    EXPECT_NEAR(heardNote({keyDown(60)}), 60.0, 0.05);
    worker.loadPreset(file);
    EXPECT_THAT(waitFor("hideProgress"), Contains("presetLoaded"));
    // No new key is pressed: the one held since before the load moves from 60 to 60 + 7.
    EXPECT_NEAR(heardNote(), 67.0, 0.05);
    EXPECT_EQ(processor->getProgramName(0), "-- Fifth");
    EXPECT_EQ(image.properties.folder, "My Factory Presets");
    EXPECT_EQ(worker.getPresetName(), "My Factory Presets/Fifth");

    ASSERT_TRUE(file.moveFileTo(content.file("BA Low.fxp")));
    // This load is done when the call returns, so there is nothing to wait for.
    worker.loadPresetNow(content.file("BA Low.fxp"));
    EXPECT_EQ(processor->getProgramName(0), "BA Low");
}

TEST_F(PresetIO, ReportsEverySaveThatFailsOrIsRefused) {
    const auto mine = Paths::folder(Paths::InUserFolder::presets).getChildFile("Mine.fxp");
    {
        // The lock stalls the worker in the first save, so the next two requests find it busy.
        // Neither of them may replace the current file.
        const std::scoped_lock stalled(engine.stateMutex);
        worker.saveBank(mine);
        worker.savePreset(mine.getSiblingFile("Refused.fxp"));
        worker.loadPreset(content.file("Ignored.fxp"));
    }
    EXPECT_THAT(waitFor("hideProgress"),
                IsSupersetOf({"preset_save_error:Refused", "preset_save_success:Mine"}));
    EXPECT_EQ(worker.getPresetFile(), mine);

    // No file can be created under /proc, so the writing itself fails. Outside the user's preset
    // folder the event carries the exp_ prefix.
    worker.savePreset(juce::File("/proc/No.fxp"));
    EXPECT_THAT(waitFor("hideProgress"), Contains("exp_preset_save_error:No"));
}

TEST_F(PresetIO, AMissingFileChangesNothingAndADamagedOneIsShownAsSuch) {
    const auto file = content.file("Damaged.fxp");
    worker.loadPreset(file);
    EXPECT_THAT(waitFor("hideProgress"), Not(Contains("presetLoaded")));
    EXPECT_NEAR(heardNote({keyDown(60)}), 60.0, 0.05);

    ProgramFile program{true, engine.getChunk(true)};
    // Cut before it is written, so only the chunk is too short for its contents. A preview gives
    // up on it, while a load goes through and leaves a notice.
    program.chunk.resize(100);
    ASSERT_TRUE(writeProgramFile(file, program, engine.getPluginInfo()));
    EXPECT_EQ(createPreviewProcessor(file), nullptr);
    worker.loadPreset(file);
    EXPECT_THAT(waitFor("hideProgress"), Contains("presetLoaded"));
    EXPECT_EQ(processor->getStartupNotices().key, "corrupted");
}

TEST_F(PresetIO, APreviewRendersAlikeEveryTimeAndNoiseAsASine) {
    const auto file = content.file("Noise.fxp");
    image.oscillatorNames[0].path.assign("OSC/NOISE_WHITE");
    // Key 69 has to sound in tune in spite of a random pitch and a probability of 0.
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
    EXPECT_EQ(sound, render());
    EXPECT_NEAR(keyHeardIn(sound), 69.0, 0.02);
}

} // namespace
} // namespace Kivo::test
