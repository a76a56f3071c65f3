#include "ui/editor/EditorFixture.h"

#include "support/HeldChord.h"
#include "support/TempFolder.h"

namespace Kivo::test {
namespace {

TEST_F(EditorTest, OpensAndClosesWhileNotesPlayWithoutInterruptingThem) {
    HeldChordPlayer player(*processor, editorTestBlock);
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));
    TempFolder folder;
    const auto file = folder.file("saved.fxp");
    processor->getPresetIO().savePreset(file);
    ASSERT_TRUE(
        pumpUntil([&] { return file.existsAsFile() && !processor->getPresetIO().isBusy(); }));

    constexpr int openings = 20;
    const auto openAndClose = [&](auto&& whileOpen) {
        for (int i = 0; i < openings; ++i) {
            openEditor();
            front().showPage(PageId(i % numPages));
            front().tick();
            whileOpen(i);
            closeEditor();
            pumpMessages(5);
        }
    };
    openAndClose([&](int i) {
        if (i % 2 == 1)
            editor->showDialog("Title", "Message", "OK");
        pumpMessages(5);
    });
    EXPECT_GT(player.blocks, 100);
    EXPECT_EQ(player.silentBlocks, 0) << "opening and closing never interrupts the sound";

    // A load ends the notes of the preset it replaces; here only the editor's end is watched.
    openAndClose([&](int) { front().getMainLibrarian().getSettings().onLoadPreset(file); });
    ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
    pumpMessages(50);
    player.finish();
    EXPECT_FALSE(engine().isEditorOpen());
}

} // namespace
} // namespace Kivo::test
