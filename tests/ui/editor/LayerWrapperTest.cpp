/*
 * Tests the layer tabs around the arpeggiator page: which ones show, which one is selected, and
 * what plain and shifted clicks do. Tab 0 is Main and tab n + 1 belongs to layer n. The selection
 * is stored in the instance records and the layer switches in the engine's image, so the tests set
 * those, refresh or click, and read them back. Where a switch or a page must affect the sound, the
 * fixture renders blocks and compares their peaks.
 */
#include "ui/editor/EditorFixture.h"

#include "ui/editor/GUI_MultiPageLayerWrapper.h"

namespace Kivo::test {
namespace {

// Enables layers 0 and 2 before the editor opens and keeps the arpeggiator page's wrapper. The
// pointer is null if that page is of another type, which is why each test asserts it first.
struct WrapperTest : EditorTest {
    WrapperTest() {
        for (const int layer : {0, 2})
            engine().image().layers[size_t(layer)].properties.enabled = 1;
        openEditor();
        front().showPage(PageId::arpeggiator);
        wrapper = dynamic_cast<GUI_MultiPageLayerWrapper*>(
            &front().getPage(PageId::arpeggiator).getComponent());
    }

    std::vector<int> shownTabs() {
        std::vector<int> shown;
        for (int tab = 0; tab < GUI_LayerButtonBar::numTabs; ++tab)
            if (wrapper->getBar().getTab(tab).isVisible())
                shown.push_back(tab);
        return shown;
    }

    /// The loudest sample of a note played alone.
    float noteLevel() {
        juce::AudioBuffer<float> block(2, editorTestBlock);
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        float peak = 0.0f;
        for (int i = 0; i < 40; ++i) {
            processor->processBlock(block, midi);
            // The note-on goes out with the first block only; left in the buffer it would start
            // the note again in each block.
            midi.clear();
            peak = std::max(peak, block.getMagnitude(0, 0, editorTestBlock));
        }
        // Ends the note and renders 200 more blocks, so that its tail doesn't leak into the next
        // measurement.
        midi.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        for (int i = 0; i < 200; ++i) {
            processor->processBlock(block, midi);
            midi.clear();
        }
        return peak;
    }

    /// The loudest sample of a pattern editor's listening note on the first layer.
    float previewLevel() {
        // The note is queued in the engine and the MIDI buffer stays empty, so whatever sounds
        // comes from the preview.
        engine().queuePreviewNote(0, 60);
        juce::AudioBuffer<float> block(2, editorTestBlock);
        juce::MidiBuffer midi;
        float peak = 0.0f;
        for (int i = 0; i < 40; ++i) {
            processor->processBlock(block, midi);
            peak = std::max(peak, block.getMagnitude(0, 0, editorTestBlock));
        }
        engine().stopPreviewNotes();
        for (int i = 0; i < 200; ++i)
            processor->processBlock(block, midi);
        return peak;
    }

    GUI_MultiPageLayerWrapper* wrapper = nullptr;
};

TEST_F(WrapperTest, ShowsTheTabsOfTheEnabledLayers) {
    ASSERT_NE(wrapper, nullptr);
    wrapper->refresh();
    // Main, then layer 0 as tab 1 and layer 2 as tab 3.
    EXPECT_EQ(shownTabs(), (std::vector<int>{0, 1, 3}));
    EXPECT_TRUE(wrapper->getBar().getTab(0).getToggleState());
}

TEST_F(WrapperTest, AStoredTabThatIsHiddenOrOutOfRangeFallsBackToMain) {
    ASSERT_NE(wrapper, nullptr);
    // Tab 2 exists but is hidden, as layer 1 is not enabled; -1, 17 and 1000 lie outside the tabs
    // 0 to 16.
    for (const int stored : {-1, 2, 17, 1000}) {
        engine().instanceRecords().arpSeq.selectedTab = stored;
        wrapper->refresh();
        EXPECT_EQ(wrapper->getSelectedTab(), 0) << stored;
        EXPECT_TRUE(wrapper->getBar().getTab(0).getToggleState()) << stored;
    }
    engine().instanceRecords().arpSeq.selectedTab = 3;
    wrapper->refresh();
    EXPECT_EQ(wrapper->getSelectedTab(), 3);
    EXPECT_TRUE(wrapper->getBar().getTab(3).getToggleState());
}

TEST_F(WrapperTest, AClickSelectsTheTabAndTheLayer) {
    ASSERT_NE(wrapper, nullptr);
    wrapper->refresh();
    window.click(wrapper->getBar().getTab(3));
    EXPECT_EQ(wrapper->getSelectedTab(), 3);
    EXPECT_TRUE(wrapper->getBar().getTab(3).getToggleState());
    EXPECT_FALSE(wrapper->getBar().getTab(0).getToggleState());

    engine().image().arp.enabled = 1;
    window.click(wrapper->getBar().getTab(1));
    EXPECT_TRUE(wrapper->getBar().getTab(1).getToggleState()) << "the body follows the tab";
    window.click(wrapper->getBar().getTab(0));
    EXPECT_EQ(wrapper->getSelectedTab(), 0);
}

TEST_F(WrapperTest, AShiftClickSwitchesTheTabsOwnLayerOffAndOn) {
    ASSERT_NE(wrapper, nullptr);
    // Leaves layer 0 as the only one that sounds, so that switching it off must silence the note;
    // the fixture had enabled layer 2 as well.
    for (int layer = 1; layer < numLayers; ++layer)
        engine().image().layers[size_t(layer)].properties.enabled = 0;
    engine().update();
    wrapper->refresh();
    const float sounding = noteLevel();
    ASSERT_GT(sounding, 0.01f) << "the first layer plays";

    window.click(wrapper->getBar().getTab(0), shift);
    EXPECT_EQ(wrapper->getSelectedTab(), 0);
    for (const auto& line : engine().image().featureMatrix)
        EXPECT_EQ(line.layerOff, 0) << "Main has no switch";

    window.click(wrapper->getBar().getTab(1), shift);
    EXPECT_EQ(engine().image().featureMatrix[0].layerOff, 1) << "tab 1 is layer 0";
    for (int layer = 1; layer < numLayers; ++layer)
        EXPECT_EQ(engine().image().featureMatrix[size_t(layer)].layerOff, 0) << layer;
    // Both levels are judged against the first measurement: under a hundredth counts as off, over
    // half as back on.
    EXPECT_LT(noteLevel(), sounding * 0.01f) << "switched off";

    window.click(wrapper->getBar().getTab(1), shift);
    EXPECT_EQ(engine().image().featureMatrix[0].layerOff, 0);
    EXPECT_GT(noteLevel(), sounding * 0.5f);
}

TEST_F(WrapperTest, ListeningNotesSoundOnlyWhileTheArpeggiatorPageShows) {
    ASSERT_NE(wrapper, nullptr);
    EXPECT_GT(previewLevel(), 0.01f) << "page 3 shows";
    for (const auto page : {PageId::librarian, PageId::modulation, PageId::layers}) {
        front().showPage(page);
        // The peak must be exactly zero: on these pages the queued note may not start at all, not
        // merely be quiet.
        EXPECT_EQ(previewLevel(), 0.0f) << int(page);
    }
    front().showPage(PageId::arpeggiator);
    EXPECT_GT(previewLevel(), 0.01f) << "shown again";
    closeEditor();
    EXPECT_EQ(previewLevel(), 0.0f) << "the editor is closed";
}

} // namespace
} // namespace Kivo::test
