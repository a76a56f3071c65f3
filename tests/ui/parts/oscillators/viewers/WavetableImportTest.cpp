// "Import Wavetable" of a wavetable oscillator's sample display, from the file that its chooser
// hands back: the new table plays at once under held keys, and a path that is no file changes
// nothing and says nothing.

#include "engine/OS.h"
#include "engine/edits/OscillatorEdits.h"
#include "support/HeldChord.h"
#include "support/SampleLibrary.h"
#include "ui/parts/oscillators/OscPanelFixture.h"
#include "ui/parts/oscillators/viewers/GUI_SampleDisplay.h"

namespace Kivo::test {
namespace {

struct WavetableImport : EditorTest {
    WavetableImport() {
        OSHelpers::OSC::setOscillatorType(engine(), 0, int(OscillatorType::wavetable));
        openEditor();
        front().showPage(PageId::layers);
        pumpMessages(20);
    }

    GUI_SampleDisplay& display() {
        auto& page = dynamic_cast<GUI_Layer&>(front().getPage(PageId::layers).getComponent());
        auto* item = page.getOscillators().frame.getItem(0);
        EXPECT_NE(item, nullptr);
        return dynamic_cast<GUI_SampleDisplay&>(item->getSampleSection());
    }
    juce::String slotName() { return engine().image().oscillatorNames[0].path.toString(); }

    const SampleLibrary library;
    TempFolder outside;
};

TEST_F(WavetableImport, ANewTablePlaysUnderHeldKeysAndAPathThatIsNoFileChangesNothing) {
    const auto before = slotName();
    for (const auto& missing : {outside.file("Gone.wav"), outside.file("")}) {
        display().importChosen(missing);
        pumpMessages(20);
        EXPECT_EQ(slotName(), before) << missing.getFullPathName();
        EXPECT_FALSE(editor->dialog.isShowing()) << missing.getFullPathName();
    }

    const auto table = outside.file("Glass.wav");
    writeAudio(table, {.channels = {toFrames(sine(44100.0 / 2048, 2048.0 * 8 / 44100, 0.5))},
                       .frameSize = 2048});
    HeldChordPlayer player(*processor, 256);
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));
    display().importChosen(table);
    EXPECT_EQ(slotName(), "User Samples/&Glass");
    EXPECT_TRUE(engine().getOscillatorSlots()[0].getSample().wavetable != nullptr);
    // The keys may pause while the table loads; once it has, they sound on.
    const int loaded = player.blocks + 20;
    ASSERT_TRUE(pumpUntil([&] { return player.blocks > loaded; }));
    const int silent = player.silentBlocks;
    ASSERT_TRUE(pumpUntil([&] { return player.blocks > loaded + 40; }));
    EXPECT_EQ(player.silentBlocks, silent) << "the held keys fell silent after the import";
    EXPECT_FALSE(editor->dialog.isShowing());
    player.finish();
}

} // namespace
} // namespace Kivo::test
