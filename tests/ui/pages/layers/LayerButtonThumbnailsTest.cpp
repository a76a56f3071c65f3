// The thumbnails at the bottom of the layer tabs: the arpeggio that plays the layer, or else its
// first oscillator, and where they sit.

#include "model/preset/Queries.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/layertabs/GUI_LayerButtonBar.h"
#include "ui/pages/layers/GUI_LayerButton.h"
#include "ui/parts/oscillators/viewers/GUI_OSCViewer.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace Kivo::test {
namespace {

// Checks which of two thumbnails a layer tab shows by writing straight to the engine's preset and
// reading the tabs back. The fixture gives the preset a second layer by pasting a copy of the
// first, then puts a separate button bar with three tabs into the test window. Tab 0 is Main, and
// tab n stands for the layer at index n - 1. A direct write is followed by a refresh with the
// address of the changed field, which must come after the write.
struct LayerTabThumbnails : EditorTest {
    LayerTabThumbnails() {
        openEditor();
        auto& os = engine();
        os.getLayerClipboard().copy(os.image().layers[0]);
        os.getLayerClipboard().paste(os, os.image(), 1);
        os.update();
        bar = std::make_unique<GUI_LayerButtonBar>(*editor, LayerTab::Style::plain);
        bar->getVisibleTabs = [] { return std::vector<int>{0, 1, 2}; };
        window.add(*bar, {0, 0, 900, 48});
        bar->refresh();
    }
    ~LayerTabThumbnails() override { bar.reset(); }

    // The cast to a reference throws if the tab has another type, so a wrong tab ends the test
    // instead of yielding null.
    GUI_LayerButton& tab(int index) { return dynamic_cast<GUI_LayerButton&>(bar->getTab(index)); }
    void refresh(const void* field) {
        editor->getDirectMemory().refresh(field);
        bar->refresh();
    }

    std::unique_ptr<GUI_LayerButtonBar> bar;
};

TEST_F(LayerTabThumbnails, ShowTheArpeggioThatPlaysTheLayerOrElseItsFirstOscillator) {
    auto& preset = engine().image();
    auto& layer = tab(1);
    EXPECT_FALSE(layer.getArpThumbnail().isVisible());
    EXPECT_TRUE(layer.getOscThumbnail().isVisible()) << "no arpeggio: the first oscillator";
    // Tab 1 is compared with the oscillators of layer index 0, because Main takes the first tab.
    EXPECT_EQ(layer.getOscThumbnail().getOscIndex(),
              OSHelpers::Layer::getOscillators(preset, 0)[0]);
    EXPECT_EQ(layer.getOscThumbnail().getBounds(), layer.getThumbnailArea());
    EXPECT_FALSE(tab(0).getArpThumbnail().isVisible()) << "Main without the preset's arpeggiator";
    EXPECT_FALSE(tab(0).getOscThumbnail().isVisible());

    preset.layers[1].arp.enabled = 1;
    refresh(&preset.layers[1].arp.enabled);
    EXPECT_TRUE(tab(2).getArpThumbnail().isVisible());
    EXPECT_FALSE(tab(2).getOscThumbnail().isVisible());
    EXPECT_EQ(tab(2).getArpThumbnail().getArpPattern(), &preset.layers[1].arpPattern);
    EXPECT_FALSE(tab(1).getArpThumbnail().isVisible());

    preset.layers[1].arp.mode = ArpMode::sequence;
    refresh(&preset.layers[1].arp.mode);
    EXPECT_EQ(tab(2).getArpThumbnail().getSequence(), &preset.layers[1].sequence);
    // The thumbnail holds either a pattern or a sequence, so the pattern pointer goes back to null
    // when the mode changes.
    EXPECT_EQ(tab(2).getArpThumbnail().getArpPattern(), nullptr);

    // The preset's own arpeggiator plays every layer, and every tab shows it.
    preset.arp.enabled = 1;
    refresh(&preset.arp.enabled);
    // Layer index 1 still has its own arpeggiator on, in sequence mode, yet tab 2 must now show
    // the preset's.
    for (int index : {0, 1, 2}) {
        EXPECT_TRUE(tab(index).getArpThumbnail().isVisible()) << index;
        EXPECT_EQ(tab(index).getArpThumbnail().getArp(), &preset.arp) << index;
        EXPECT_EQ(tab(index).getArpThumbnail().getArpPattern(), &preset.arpPattern) << index;
    }
    tab(1).setPlayPosition(2.5f);
    EXPECT_FLOAT_EQ(tab(1).getArpThumbnail().getPlayPosition(), 2.5f);
}

} // namespace
} // namespace Kivo::test
