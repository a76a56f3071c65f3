// The effect pictures in the real editor while notes play: the routing inspector shows a group
// whose glitch, particle, insert, delay, reverb and three-band compressor draw, and the editor is
// opened and closed twenty times, now and then during a drag in the glitch editor or a preset
// load, without a click in the sound.

#include "model/effects/ChainEditing.h"
#include "support/HeldChord.h"
#include "support/TempFolder.h"
#include "ui/editor/EditorFixture.h"
#include "ui/parts/effects/visualizers/GUI_GlitchVisualizer.h"
#include "ui/parts/effects/visualizers/GUI_ParticleVisualizer.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/widgets/ComponentSearch.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

TEST_F(EditorTest, EffectPicturesAnimateWhileTheEditorOpensAndClosesAndNotesPlay) {
    auto& chain = engine().image().mainGroup().chain;
    for (const auto unit :
         {FXId::glitch, FXId::particle, FXId::insert1, FXId::delay, FXId::reverb, FXId::otter})
        OSHelpers::FX::addToChain(chain, unit);
    chain.glitch.enabled = chain.particle.enabled = chain.delay.enabled = 1;
    chain.reverb.enabled = chain.otter.enabled = 1;
    chain.inserts[0].properties = {.enabled = 1, .type = InsertType::chorus};
    engine().update();

    HeldChordPlayer player(*processor, editorTestBlock);
    ASSERT_TRUE(pumpUntil([&] { return player.sounding(); }));
    TempFolder folder;
    const auto file = folder.file("pictured.fxp");
    processor->getPresetIO().savePreset(file);
    ASSERT_TRUE(
        pumpUntil([&] { return file.existsAsFile() && !processor->getPresetIO().isBusy(); }));

    int sparked = 0, silentWhileShown = 0;
    for (int i = 0; i < 20; ++i) {
        openEditor();
        front().showPage(PageId::routing);
        auto& routing = front().getPage(PageId::routing).getComponent();
        auto* frame = findIn<GUI_RoutingInspectorFrame>(routing);
        ASSERT_NE(frame, nullptr);
        frame->getInspector().showFXInspector(mainFxGroup);
        // The inspector's ticks animate the pictures.
        for (int tick = 0; tick < 10; ++tick) {
            pumpMessages(20);
            // The test window paints nothing by itself: paint the sparks as a screen would.
            if (auto* sparks = findIn<GUI_ParticleVisualizer>(routing)) {
                juce::Image image(juce::Image::ARGB, std::max(sparks->getWidth(), 1),
                                  std::max(sparks->getHeight(), 1), true);
                juce::Graphics g(image);
                sparks->paintEntireComponent(g, false);
                sparked = std::max(sparked, sparks->getNumSparks());
            }
        }
        auto* glitch = findIn<GUI_GlitchVisualizer>(routing);
        ASSERT_NE(glitch, nullptr);
        const int silentBefore = player.silentBlocks;
        switch (i % 4) {
        case 1: // a pencil drag that the closing editor leaves held
            window.buttonDown({glitch->getEditor(), {40, 20}});
            for (int step = 0; step < 5; ++step) {
                window.moveBy({6, 3});
                pumpMessages(2);
            }
            break;
        case 2: // a preset load while the glitch editor and the particle picture show
            front().getMainLibrarian().getSettings().onLoadPreset(file);
            pumpMessages(5);
            break;
        case 3:
            window.buttonUp();
            break;
        default:
            break;
        }
        closeEditor();
        pumpMessages(5);
        // A load fades the old sound out and the new one in; nothing else may be heard.
        if (i % 4 != 2)
            silentWhileShown += player.silentBlocks - silentBefore;
    }
    window.buttonUp();
    ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
    EXPECT_GT(player.blocks, 100);
    EXPECT_EQ(silentWhileShown, 0) << "opening and closing never interrupts the sound";
    EXPECT_GT(sparked, 0) << "the particle picture followed the sound";
    player.finish();
    EXPECT_FALSE(engine().isEditorOpen());
}

} // namespace
} // namespace Kivo::test
