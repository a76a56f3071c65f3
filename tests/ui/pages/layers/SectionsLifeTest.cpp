// The editor opened and closed over each page of a layer's sections while notes play, with the
// key-zone box, a modulator's preset list and the "Modify" menu open: nothing outlives its owner
// and the sound plays on. Run under the address and thread checkers too.

#include "support/HeldChord.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/layers/GUI_Ctrl.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/pages/layers/modulators/GUI_ModEnvelope.h"
#include "ui/pages/layers/modulators/GUI_StepLFO.h"
#include "ui/pages/layers/sections/GUI_Filter.h"

namespace Kivo::test {
namespace {

struct SectionsLife : EditorTest {
    GUI_LayerItem& item() {
        auto& page = dynamic_cast<GUI_Layer&>(front().getPage(PageId::layers).getComponent());
        return *page.getFrame().getItem(0);
    }
};

TEST_F(SectionsLife, TheEditorClosesOverEverySectionPageAndItsPopUpsWhileNotesPlay) {
    HeldChordPlayer chord(*processor, editorTestBlock);
    constexpr int openings = 20;
    for (int i = 0; i < openings; ++i) {
        openEditor();
        front().showPage(PageId::layers);
        pumpMessages(5);
        auto& filter = item().getFilterSection();
        auto& lfos = item().getStepLfoSection();
        auto& envelopes = item().getEnvelopeSection();
        filter.setPage(i % 2);
        const int modulator = i % 4;
        lfos.setPage(modulator);
        envelopes.setPage(modulator);
        if (modulator < GUI_LayerItem::GUI_StepLFO::numLfos)
            lfos.showLFOSettings(modulator, i % 8 >= 4);
        if ((i % 3 == 0) != item().isFunctionMatrixExpanded())
            item().toggleFunctionMatrix();
        front().tick();
        // One pop-up of each kind, a different one on each turn.
        switch (i % 4) {
        case 0:
            window.click(item().getControlSection().zone);
            break;
        case 1: {
            auto& page = lfos.getStepPage(0);
            lfos.showFXPresetsMenu(page.preset, 0);
            EXPECT_TRUE(lfos.getPresetList().isShowing());
            break;
        }
        case 2:
            envelopes.showFXPresetsMenu(envelopes.getEnvPage(modulator).preset, modulator);
            EXPECT_TRUE(envelopes.getPresetList().isShowing());
            break;
        default:
            envelopes.showModifyMenu(modulator);
            break;
        }
        front().tick();
        pumpMessages(5);
        closeEditor();
        pumpMessages(5);
    }
    chord.finish();
    EXPECT_GT(chord.blocks, 100);
    EXPECT_EQ(chord.silentBlocks, 0) << "the sound plays on";
}

} // namespace
} // namespace Kivo::test
