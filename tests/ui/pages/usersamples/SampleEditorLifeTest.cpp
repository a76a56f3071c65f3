// The product's editor opened and closed again and again while notes play, with the sample editor
// open and something of it left open each time: a menu, the rename field, a dialog, a file
// chooser, a drag, an import, an audition; and its list rebuilt by file events under its menu.

#include "support/HeldChord.h"
#include "ui/pages/shared/SampleImport.h"
#include "ui/pages/usersamples/SampleEditorFixture.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

// A chord is held with the editor closed, then twenty rounds each open the editor, show the layers
// page, open the set "Tone", start one unfinished action and close the editor over it. The round
// number picks the action, so the rounds differ only in what is left open. The player's block
// counters run on across all the rounds and are read once at the end, so a silent block counted in
// any round fails the test there.
TEST_F(SampleEditorTest, TheEditorClosesWhileNotesPlayWithTheSampleEditorBusy) {
    const auto tone = makeSet("Tone", {{"Tone.wav", 60}, {"Low.wav", 48}}, 1.0, 1, true);
    engine().loadOscillatorSample(slot, tone);
    // The path steps out of the user samples folder, so the drag and the import bring in a file
    // that does not yet belong to the set.
    const auto source = library.userSamples("../Outside/Drop.wav");
    writeAudio(source, {{toFrames(sine(330.0, 2.0, 0.5))}});
    closeEditor();
    HeldChordPlayer player(*processor, editorTestBlock);
    // The rounds start only after the chord is heard, since the test is about interrupting a sound
    // that already plays.
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));

    // The last enumerator counts the eight actions. With twenty rounds, 16 to 19 start over at
    // treeMenu, so the first four actions run three times and the other four twice.
    enum What { treeMenu, rootMenu, rename, dialog, chooser, drag, import, audition, numWhats };
    constexpr int openings = 20;
    for (int i = 0; i < openings; ++i) {
        openEditor();
        editor->showPage(PageId::layers);
        pumpMessages(5);
        open(tone);
        ASSERT_NE(page(), nullptr);
        auto& tree = page()->getTree();
        auto* root = tree.getTreeView().getRootItem();
        ASSERT_NE(root, nullptr);
        switch (What(i % numWhats)) {
        case treeMenu:
            if (auto* item = root->getSubItem(1)) {
                tree.getTreeView().setBounds(0, 0, 230, 400);
                // The click goes straight to the item, so no pointer position has to hit the row;
                // the right button modifier makes it a request for the menu.
                item->itemClicked(juce::MouseEvent(
                    juce::Desktop::getInstance().getMainMouseSource(), {},
                    juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier), 1.0f, 0.0f, 0.0f,
                    0.0f, 0.0f, &tree, &tree, {}, {}, {}, 1, false));
            }
            tree.refreshSoon(); // as a file event does, under the open menu
            break;
        case rootMenu:
            page()->getInfo().showRootMenu();
            break;
        case rename:
            if (auto* item = root->getSubItem(1))
                if (auto* row = tree.getTreeView().getItemComponent(item))
                    tree.startRename(library.userSamples("Tone"), *row);
            break;
        case dialog:
            // With confirmation on, the deletion has to ask first. Nothing here answers, so the
            // editor closes over the question.
            editor->getPreferences().confirmFileOps = true;
            tree.deleteAudioFile(library.userSamples("Tone/Low.wav"));
            break;
        case chooser:
            page()->getToolbar().chooseFilesToImport();
            break;
        case drag:
            // Two drags are left hanging at once: files that entered the page without leaving or
            // dropping, and a mouse button pressed on the waveform without a release.
            page()->fileDragEnter({source.getFullPathName()}, 10, 10);
            page()->getDisplay().getWaveform().mouseDown(juce::MouseEvent(
                juce::Desktop::getInstance().getMainMouseSource(), {100.0f, 100.0f}, {}, 1.0f, 0.0f,
                0.0f, 0.0f, 0.0f, &page()->getDisplay().getWaveform(),
                &page()->getDisplay().getWaveform(), {}, {100.0f, 100.0f}, {}, 1, false));
            break;
        case import:
            OSHelpers::Samples::importFilesSilent(*editor, *page(), set(), {source}, -1, {});
            break;
        case audition:
            set().startPreview(settings().variations[0].zones[0]);
            break;
        // The remainder never reaches this value; the case only completes the switch over the
        // enum.
        case numWhats:
            break;
        }
        pumpMessages(5);
        closeEditor();
        pumpMessages(5);
    }
    // Work that outlasts its editor, such as an import just begun, gets time to finish here, while
    // the player still counts.
    pumpMessages(50);
    EXPECT_GT(player.blocks, 100);
    EXPECT_EQ(player.silentBlocks, 0) << "opening and closing never interrupts the sound";
    player.finish();
    EXPECT_FALSE(engine().isEditorOpen());
    // The deletion was asked for Low.wav, so the set's other file must still be there after every
    // round.
    EXPECT_TRUE(library.userSamples("Tone/Tone.wav").existsAsFile());
}

} // namespace
} // namespace Kivo::test
