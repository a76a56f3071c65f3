/*
 * Edits the sound, resets it to the init sound under a held key, then undoes the reset to get the
 * edited preset back.
 */
#include "engine/Messages.h"
#include "engine/ProcessorFixture.h"
#include "engine/edits/InitSound.h"

namespace Kivo::test {
namespace {

TEST_F(ProcessorTest, TheInitSoundReplacesThePresetAsALoadDoes) {
    image.oscillators[0].transpose = 7;
    image.oscillatorNames[0].path.assign("OSC/BASIC_SINE");
    image.properties.name.assign("Edited");
    engine.update();
    engine.pushUndoStep(false);
    // Key 57 raised by the transpose of 7 sounds as 64. The key stays down, so the later call
    // without messages hears the same held note.
    ASSERT_NEAR(heardNote({keyDown(57)}), 64.0, 0.05);
    messages.clear();

    ASSERT_TRUE(resetToInitSound(engine, processor->getPresetIO()));
    EXPECT_EQ(image.oscillatorNames[0].path.view(), "OSC/BASIC_SAW");
    EXPECT_NE(image.properties.name.view(), "Edited");
    EXPECT_NEAR(heardNote(), 57.0, 0.05) << "the held key sounds again, as a saw";
    waitFor(Message::presetLoaded);
    EXPECT_EQ(processor->getPresetIO().getPresetFile(), juce::File());

    engine.undo();
    waitFor(Message::undoFinished);
    EXPECT_EQ(image.properties.name.view(), "Edited") << "an undo step like a load's";
}

} // namespace
} // namespace Kivo::test
