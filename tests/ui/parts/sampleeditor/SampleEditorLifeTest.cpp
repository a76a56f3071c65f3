// The product's editor opened and closed again and again while notes play, with the sample editor
// open and something of it left open each time: a menu, the rename field, a dialog, a file
// chooser, a drag of a zone's end, of its loop start or of the loop seam held as the editor goes,
// an import, an audition, an edit on its way to the audio thread; and its list rebuilt by file
// events under its menu.

#include "support/HeldChord.h"
#include "ui/parts/sampleeditor/SampleEditorFixture.h"
#include "ui/parts/sampleimport/SampleImport.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

TEST_F(SampleEditorTest, TheEditorClosesWhileNotesPlayWithTheSampleEditorBusy) {
    const auto tone = makeSet("Tone", {{"Tone.wav", 60}, {"Low.wav", 48}}, 1.0, 1, true);
    engine().loadOscillatorSample(slot, tone);
    const auto source = library.userSamples("../Outside/Drop.wav");
    writeAudio(source, {{toFrames(sine(330.0, 2.0, 0.5))}});
    closeEditor();
    HeldChordPlayer player(*processor, editorTestBlock);
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));

    enum What {
        treeMenu,
        rootMenu,
        rename,
        dialog,
        chooser,
        zoneDrag,
        loopDrag,
        seamDrag,
        import,
        audition,
        swap,
        numWhats
    };
    constexpr int openings = 2 * numWhats; // each case twice: more than 20 openings
    bool held = false;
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
            EXPECT_TRUE(tree.startRename(library.userSamples("Tone")));
            break;
        case dialog:
            editor->getPreferences().confirmFileOps = true;
            tree.deleteAudioFile(library.userSamples("Tone/Low.wav"));
            break;
        case chooser:
            page()->getToolbar().chooseFilesToImport();
            break;
        case zoneDrag:
        case loopDrag:
        case seamDrag: {
            auto& display = page()->getDisplay();
            auto& waveform = display.getWaveform();
            ASSERT_TRUE(pumpUntil([&] { return waveform.getTotalLength() > 0; }));
            auto& zone = settings().variations[0].zones[settings().prop.currentZone];
            const auto before = zone;
            const int frame = What(i % numWhats) == zoneDrag ? zone.end : zone.loopStart;
            juce::Component& target = What(i % numWhats) == seamDrag
                                          ? static_cast<juce::Component&>(display.getLoopView())
                                          : waveform;
            const juce::Point<int> at =
                &target == &waveform
                    ? juce::Point<int>{juce::roundToInt(waveform.frameToX(frame)) - 1,
                                       waveform.getHeight() / 2}
                    : juce::Point<int>{target.getWidth() * 3 / 4, target.getHeight() / 2};
            window.buttonDown({target, at}, shift);
            window.moveBy({-40, 0});
            held = true;
            EXPECT_TRUE(zone.end != before.end || zone.loopStart != before.loopStart)
                << "the drag moves the zone";
            break;
        }
        case import:
            OSHelpers::Samples::importFilesSilent(*editor, *page(), set(), {source}, -1, {});
            break;
        case audition:
            set().startPreview(settings().variations[0].zones[0]);
            break;
        case swap: {
            // The live update has handed the edit over; the audio side swaps it in while the
            // editor goes.
            auto& zone = settings().variations[0].zones[0];
            zone.loopStart = (zone.start + zone.end) / 2;
            editor->getDirectMemory().refresh(&zone.loopStart);
            EXPECT_TRUE(page()->hasPendingPush());
            EXPECT_TRUE(pumpUntil([&] { return !page()->hasPendingPush(); }));
            break;
        }
        case numWhats:
            break;
        }
        pumpMessages(5);
        closeEditor(); // with the button still down after a drag
        if (std::exchange(held, false))
            window.buttonUp();
        pumpMessages(5);
    }
    pumpMessages(50);
    EXPECT_GT(player.blocks, 100);
    EXPECT_EQ(player.silentBlocks, 0) << "opening and closing never interrupts the sound";
    player.finish();
    EXPECT_FALSE(engine().isEditorOpen());
    EXPECT_TRUE(library.userSamples("Tone/Tone.wav").existsAsFile());
}

} // namespace
} // namespace Kivo::test
