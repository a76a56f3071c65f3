// The layers page in the product's editor, driven as a user does while the engine plays: each
// control of the control section, the key-zone box and the layer tabs change what is stored and
// what is heard.

#include "support/Audio.h"
#include "support/HeldChord.h"
#include "support/LogCapture.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/layers/GUI_Ctrl.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/pages/layers/GUI_ZoneRow.h"
#include "ui/views/FocusHighlighter.h"
#include "ui/widgets/EngineContext.h"

#include <functional>

namespace Kivo::test {
namespace {

// Works the layers page through its mouse targets and tab callbacks, then checks the stored
// preset, the state of the page and the level of a rendered note. The fixture opens the editor on
// that page and gives access to the control section and to the live layer records. Layers are
// indexed from 0 while tab 0 is Main, so tab n belongs to layer n - 1. Tests that write to the
// preset themselves update the engine before they listen, and refresh the page before they rely on
// its controls. The last two close and reopen the editor, one to compare scales and one to do it
// under a playing chord.
struct LayersPage : EditorTest {
    LayersPage() {
        openEditor();
        front().showPage(PageId::layers);
        pumpMessages(50);
    }

    GUI_Layer& page() {
        return dynamic_cast<GUI_Layer&>(front().getPage(PageId::layers).getComponent());
    }
    // The item pointer is used unchecked, so the layer's panel has to exist. The solo test asserts
    // this for the added layer before it asks for its controls.
    GUI_LayerItem::GUI_Ctrl& control(int layer = 0) {
        return page().getFrame().getItem(layer)->getControlSection();
    }
    LAY_PRESET& layer(int index = 0) { return engine().image().layers[size_t(index)]; }

    /// How loud a held note plays, after the edits have reached the engine.
    double level(int note = middleC) {
        // Takes the left channel only, from 0.15 to 0.3 s, after the onset. The note can be chosen
        // so that key zones can be tested on both sides of a limit.
        return rms(slice(playHeld({.keys = {note}}).left, 0.15, 0.3));
    }
};

TEST_F(LayersPage, EveryControlOfTheControlSectionIsStoredAndHeard) {
    const double start = level();
    ASSERT_GT(start, 1e-4) << "the start-up sound plays";
    // A copy by value that is written back after each case, so the cases don't build on one
    // another.
    const auto saved = layer();
    // Silence is relative: less than a hundredth of the level before the edits.
    const auto silent = [&](double heard) { return heard < start * 0.01; };
    // The check takes the measured level as its argument, so one rendered note serves both the
    // comparison and the failure text.
    const struct {
        const char* what;
        std::function<void()> edit;
        std::function<bool()> stored;
        std::function<bool(double)> heard;
    } cases[] = {
        {"gain up", [&] { window.drag(control().gain, {0, -250}); },
         [&] { return layer().properties.gain > 60; },
         [&](double heard) { return heard > start * 1.5; }},
        {"probability down", [&] { window.drag(control().probability, {0, 250}); },
         [&] { return layer().properties.probability == 0; }, silent},
        {"mute", [&] { window.click(control().mute); },
         [&] { return layer().properties.mute == 1; }, silent},
        {"triggered by note off",
         [&] { control().trigMode.setSelectedItemIndex(1, juce::sendNotification); },
         [&] { return layer().properties.triggerMode == TriggerMode::noteOff; }, silent},
        {"one oscillator at random",
         [&] { control().oscMode.setSelectedItemIndex(1, juce::sendNotification); },
         [&] { return layer().properties.oscillatorMode == OscillatorMode::random; },
         [&](double heard) { return heard > start * 0.5; }},
        {"portamento on", [&] { window.click(*control().portamento.getPowerButton()); },
         [&] {
             // The power button must also enable the two portamento lists, which is checked
             // together with the stored flag.
             return layer().portamento.enabled == 1 && control().portaMode.isEnabled() &&
                    control().portaSpeed.isEnabled();
         },
         [&](double heard) { return heard > start * 0.5; }},
        {"portamento speed 1/4T",
         [&] { control().portaSpeed.setSelectedItemIndex(13, juce::sendNotification); },
         [&] { return layer().portamento.speed == 13; },
         [&](double heard) { return heard > start * 0.5; }},
    };
    for (const auto& [what, edit, stored, heard] : cases) {
        edit();
        // Stops the test if the edit never arrives, since the level measured next would belong to
        // the old settings.
        ASSERT_TRUE(pumpUntil(stored)) << what;
        const double after = level();
        EXPECT_TRUE(heard(after)) << what << ": " << after << " against " << start;
        layer() = saved;
        engine().update();
        front().refreshAll();
        pumpMessages(20);
    }
}

TEST_F(LayersPage, TheSoloSwitchLeavesOnlyItsLayer) {
    page().getHeader().addLayer();
    ASSERT_EQ(layer(1).properties.enabled, 1);
    EXPECT_EQ(page().getSelectedLayer(), 1) << "the added layer is selected";
    ASSERT_NE(page().getFrame().getItem(1), nullptr);
    // The layers are panned hard to opposite sides, so the left channel stands for the first and
    // the right for the second.
    layer(0).amp.pan = 0;
    layer(1).amp.pan = 127;
    engine().update();
    const auto stereo = [&] {
        const auto played = playHeld();
        return std::pair{rms(slice(played.left, 0.15, 0.3)), rms(slice(played.right, 0.15, 0.3))};
    };
    const auto [left, right] = stereo();
    // Both sides must sound before the switch is used, otherwise the silence expected on the left
    // would prove nothing.
    ASSERT_GT(left, 1e-4);
    ASSERT_GT(right, 1e-4);
    window.click(control(1).solo);
    // Each layer has one bit, so layer index 1 gives 1 << 1, which is 2. Only the low 16 bits are
    // compared, and whatever stands above them is left out.
    EXPECT_EQ(engine().image().properties.layerSoloMask & 0xFFFF, 1u << 1);
    EXPECT_TRUE(control(1).solo.getToggleState());
    EXPECT_FALSE(control(0).solo.getToggleState());
    const auto [soloLeft, soloRight] = stereo();
    EXPECT_LT(soloLeft, left * 0.05) << "the other layer falls silent";
    EXPECT_GT(soloRight, right * 0.5);
}

TEST_F(LayersPage, TheTabsAddSelectRenameCopyPasteAndDeleteLayers) {
    auto& header = page().getHeader();
    window.click(header.getAddButton());
    pumpMessages(20);
    ASSERT_EQ(layer(1).properties.enabled, 1);
    EXPECT_TRUE(header.getTab(2).isVisible());
    // The add button stands 3 pixels to the right of the new tab, so it has moved along with the
    // row.
    EXPECT_EQ(header.getAddButton().getX(), header.getTab(2).getRight() + 3);
    EXPECT_TRUE(page().getFrame().getItem(1)->isShowing());

    window.click(header.getTab(1));
    EXPECT_EQ(page().getSelectedLayer(), 0);
    EXPECT_TRUE(page().getFrame().getItem(0)->isShowing());
    EXPECT_FALSE(page().getFrame().getItem(1)->isShowing());

    auto& tab = dynamic_cast<GUI_LayerButton&>(header.getTab(1));
    window.hover(tab);
    ASSERT_TRUE(tab.getMuteSwitch().isVisible()) << "hovered";
    // Moving from the tab onto one of its own switches must not count as leaving it, or the switch
    // would vanish under the pointer.
    window.hover(tab.getSoloSwitch());
    EXPECT_TRUE(tab.getMuteSwitch().isVisible()) << "still over the tab";
    // Here the pointer goes from a switch straight to another control without crossing the tab's
    // own surface, and the switches must still hide.
    window.hover(header.getAddButton());
    EXPECT_FALSE(tab.getMuteSwitch().isVisible()) << "left from a switch";
    EXPECT_FALSE(tab.getSoloSwitch().isVisible());

    header.getTab(1).onRename("kick");
    // The name is stored as typed, and only the tab's text capitalises it. The check looks at the
    // end of that text because more may stand in front of the name.
    EXPECT_EQ(layer(0).properties.name.toString(), "kick");
    EXPECT_TRUE(header.getTab(1).getButtonText().endsWith("Kick"));

    // Layer 2 becomes a copy of layer 1, turned down: the copy is heard at its own level.
    const double two = level();
    // The volume is lowered before the copy is taken, so the pasted layer has it too. If the paste
    // lost that value, the second layer would still be heard.
    layer(0).amp.volume = 0;
    engine().update();
    header.getTab(1).onCopy();
    header.getTab(2).onPaste();
    EXPECT_EQ(layer(1).amp.volume, 0);
    EXPECT_LT(level(), two * 0.05) << "both layers are silent copies";

    ASSERT_TRUE(header.getTab(2).canDelete());
    header.getTab(2).onDelete();
    pumpMessages(20);
    EXPECT_EQ(layer(1).properties.enabled, 0);
    EXPECT_FALSE(header.getTab(2).isVisible());
    // With the second layer gone only one is in use, and its tab no longer allows deletion.
    EXPECT_FALSE(header.getTab(1).canDelete()) << "the last layer stays";
}

TEST_F(LayersPage, ATabGivesItsSwitchesWhatItsHeightLeavesAndItsThumbnailsTheBottom) {
    auto& tab = dynamic_cast<GUI_LayerButton&>(page().getHeader().getTab(1));
    // The figures fit a strip of 15 pixels at the bottom, with the switches getting what is left
    // above it less 10, between 0 and 20. A height of 30 puts the strip at 15 and leaves 5, and a
    // height of 20 leaves nothing.
    const struct {
        int height, side, thumbnailTop;
    } sizes[] = {{45, 20, 30}, {30, 5, 15}, {20, 0, 5}, {10, 0, 0}};
    for (const auto& [height, side, thumbnailTop] : sizes) {
        tab.setSize(120, height);
        EXPECT_EQ(tab.getSoloSwitch().getWidth(), side) << height;
        EXPECT_EQ(tab.getMuteSwitch().getHeight(), side) << height;
        // The right edge stays 5 pixels inside the width of 120 even when the switch has shrunk to
        // nothing.
        EXPECT_EQ(tab.getSoloSwitch().getRight(), 115) << height;
        EXPECT_EQ(tab.getThumbnailArea().getY(), thumbnailTop) << height;
        EXPECT_EQ(tab.getThumbnailArea().getBottom(), height) << height;
    }
}

/// The first showing component below `root` whose accessible title is that text.
juce::Component* findTitled(juce::Component& root, const juce::String& title) {
    for (auto* child : root.getChildren()) {
        // A child is tested before its own descendants, so the search goes depth first in child
        // order. Below a hidden child nothing can match, because a component shows only if its
        // parents do.
        if (child->isShowing() && child->getTitle() == title)
            return child;
        if (auto* found = findTitled(*child, title))
            return found;
    }
    // Null means that no match was found, which the caller checks before using the result.
    return nullptr;
}

TEST_F(LayersPage, SixteenTabsShowTheirWholeNumberedNames) {
    for (auto& each : engine().image().layers)
        each.properties.enabled = 1;
    engine().update();
    front().refreshAll();
    pumpMessages(20);
    auto& header = page().getHeader();
    // Starts at 1 to pass over Main and includes the last position, since the tab numbers are one
    // above the layer indexes.
    for (int position = 1; position <= numLayers; ++position) {
        auto& tab = dynamic_cast<GUI_LayerButton&>(header.getTab(position));
        ASSERT_TRUE(tab.isShowing()) << position;
        const auto name = tab.getButtonText();
        EXPECT_LE(juce::GlyphArrangement::getStringWidth(tab.getLabelFont(), name),
                  float(tab.getTextArea().getWidth()))
            << name << " in a tab " << tab.getWidth() << " wide";
        // The label's font may be narrowed to make a name fit, but to no less than 80 percent.
        // Without this limit the width check above could be met by squeezing the text until it is
        // unreadable.
        EXPECT_GE(tab.getLabelFont().getHorizontalScale(), 0.8f) << name;
    }
}

TEST_F(LayersPage, TheTabsHiddenMenuButtonDrawsNoFocusRingWhenAClickHandsItTheFocus) {
    auto* menu = findTitled(page(), "layer menu");
    ASSERT_NE(menu, nullptr);
    // The frame shows only once the keyboard has moved the focus with a Tab.
    menu->grabKeyboardFocus();
    window.press(juce::KeyPress::tabKey);
    pumpMessages(5);
    ASSERT_TRUE(editor->focusHighlighter.isEnabled());
    // The key press may have moved the focus elsewhere, so the button takes it again now that the
    // highlighter is on. Only in this order could a ring be drawn for it.
    menu->grabKeyboardFocus();
    pumpMessages(5);
    ASSERT_TRUE(menu->hasKeyboardFocus(false));
    // A std::function is used because the lambda calls itself through the captured variable, which
    // a plain auto lambda can't do.
    std::function<bool(juce::Component&)> ringShows = [&](juce::Component& c) {
        if (dynamic_cast<FocusHighlighter*>(&c) != nullptr && c.isVisible())
            return true;
        for (auto* child : c.getChildren())
            if (ringShows(*child))
                return true;
        return false;
    };
    EXPECT_FALSE(ringShows(*editor)) << "no stray mark in the corner of the tab";
}

TEST_F(LayersPage, TheKeyZoneBoxAssignsSwitchesAndSetsZonesThatAreHeard) {
    auto& zones = engine().image().keyZones;
    zones.count = 2;
    // The two zones meet without a gap: note 59 is the last of the lower and 60 the first of the
    // upper. The test notes 48 and 72 lie on either side.
    zones.zones[0] = {.enabled = 1, .low = 0, .high = 59};
    zones.zones[1] = {.enabled = 1, .low = 60, .high = 127};
    layer().keyZone = 0;
    engine().update();
    front().refreshAll();
    const int high = 72;
    ASSERT_LT(level(high), 1e-5) << "the layer's zone ends below the note";
    ASSERT_GT(level(48), 1e-4);

    auto& picker = control().zone;
    window.click(picker);
    ASSERT_NE(picker.getBox(), nullptr);
    // This reference is good only while the box is open. The picker gives null once it has closed,
    // so the box is fetched again after that.
    auto& box = *picker.getBox();
    ASSERT_EQ(box.getNumRows(), 2);
    EXPECT_TRUE(box.getAddButton().isEnabled());
    EXPECT_TRUE(box.getRemoveButton().isEnabled());

    window.click({box.getRow(1), {200, 30}});
    EXPECT_EQ(layer().keyZone, 1);
    EXPECT_GT(level(high), 1e-4) << "assigned to the upper zone";

    window.click(box.getRow(1).enable);
    EXPECT_EQ(zones.zones[1].enabled, 0);
    EXPECT_LT(level(high), 1e-5) << "its zone is off";
    window.click(box.getRow(1).enable);
    EXPECT_GT(level(high), 1e-4);

    // The flag chooses the end of the zone: true sets its lowest note and false its highest. With
    // the lowest at 80, note 72 falls outside and goes silent.
    box.getRow(1).chooseNote(80, true);
    EXPECT_EQ(zones.zones[1].low, 80);
    EXPECT_LT(level(high), 1e-5) << "the chosen lowest note is heard at once";
    box.getRow(1).chooseNote(100, false);
    EXPECT_EQ(zones.zones[1].high, 100) << "a note above the lowest";
    // 10 lies below the lowest note, 80, so the choice is refused and the highest note keeps its
    // 100.
    box.getRow(1).chooseNote(10, false);
    EXPECT_EQ(zones.zones[1].high, 100) << "no note below the lowest";

    // The layer was using zone index 1, which no longer exists after this click, so its index must
    // move to 0. The remove button then goes off, because one zone has to remain.
    window.click(box.getRemoveButton());
    EXPECT_EQ(zones.count, 1);
    EXPECT_EQ(layer().keyZone, 0) << "the layer moves to the last zone that is left";
    EXPECT_EQ(box.getNumRows(), 1);
    EXPECT_FALSE(box.getRemoveButton().isEnabled());
    window.click(box.getAddButton());
    EXPECT_EQ(zones.count, 2);
    // The added zone runs from 60 to 127 and doesn't bring back the 80 to 100 of the one just
    // removed.
    EXPECT_EQ(zones.zones[1].low, 60);
    EXPECT_EQ(zones.zones[1].high, 127);

    window.click(picker);
    pumpMessages(20);
    EXPECT_EQ(picker.getBox(), nullptr) << "a second click closes the box";

    window.click(picker);
    ASSERT_NE(picker.getBox(), nullptr);
    // This press lands on the add button while the box is open. It is used up by closing the box,
    // so no layer may be added.
    window.click(page().getHeader().getAddButton());
    pumpMessages(20);
    EXPECT_EQ(picker.getBox(), nullptr) << "a press outside closes the box";
    EXPECT_EQ(layer(1).properties.enabled, 0) << "and does nothing else";
}

TEST_F(LayersPage, MainOrALayerNotInUseGivesWayToTheFirstListedLayer) {
    for (auto& each : engine().image().layers)
        each.properties.enabled = 0;
    // Indexes 6 and 9 are shown by tabs 7 and 10. Neither is the first layer, so falling back to
    // index 0 would be noticed.
    layer(6).properties.enabled = 1;
    layer(9).properties.enabled = 1;
    engine().update();
    editor->selectLayer(0);
    pumpMessages(20);
    EXPECT_EQ(page().getSelectedLayer(), 6) << "layer 1 is not in use";
    EXPECT_TRUE(page().getFrame().getItem(6)->isShowing());

    // -1 stands for Main, which has no panel on this page, so the selection goes to layer index 6
    // again.
    editor->selectLayer(-1);
    EXPECT_NE(page().getFrame().getItem(6), nullptr) << "Main builds no panel";
    front().refreshAll();
    pumpMessages(20);
    EXPECT_EQ(page().getSelectedLayer(), 6);
    auto& header = page().getHeader();
    EXPECT_TRUE(header.getTab(7).isVisible());
    EXPECT_TRUE(header.getTab(10).isVisible());
    EXPECT_FALSE(header.getTab(1).isVisible()) << "only the listed layers have tabs";
}

TEST_F(LayersPage, LaysItsDocumentsOutWithoutComplaintAtBothScalesAndInEveryForm) {
    for (auto& record : engine().image().layers)
        record.properties.enabled = 1;
    // A name is free text: most have no icon, and the tab shows none without a word.
    engine().image().layers[1].properties.name.assign("Warm Pad/Keys");
    engine().image().layers[2].properties.name.assign("a very long layer name");
    for (const float scale : {1.0f, 2.0f}) {
        closeEditor();
        // The scale is set between closing and opening, so the next editor is built with it.
        engine().instanceRecords().ui.scale = scale;
        // The capture starts before the editor opens, so messages written while the page is being
        // built are caught as well.
        const LogCapture log;
        openEditor();
        front().showPage(PageId::layers);
        pumpMessages(10);
        for (const int layer : {0, 15}) {
            page().selectLayer(layer);
            auto& item = *page().getFrame().getItem(layer);
            // Two turns show the function matrix in both forms and leave it as it was.
            for (int turn = 0; turn < 2; ++turn) {
                item.toggleFunctionMatrix();
                pumpMessages(2);
            }
        }
        auto& header = page().getHeader();
        // The image itself is dropped. Taking it makes the header paint, so complaints that arise
        // only while drawing reach the log too.
        header.createComponentSnapshot(header.getLocalBounds());
        // The first line is read only when the check fails, and then the list isn't empty, so
        // taking its front is valid.
        for (const auto level : {LogLevel::warning, LogLevel::error})
            EXPECT_TRUE(log.lines(level).empty())
                << "at " << scale << ": " << log.lines(level).front();
    }
}

TEST_F(LayersPage, ClosesWithItsBoxAndMenuOpenWhileNotesPlayWithoutInterruptingThem) {
    // The fixture has already opened an editor, which is closed so that each turn of the loop
    // opens its own.
    closeEditor();
    // The player works on the processor and not on an editor, so the chord can go on while the
    // editors come and go.
    HeldChordPlayer chord(*processor, editorTestBlock);
    for (int i = 0; i < 20; ++i) {
        openEditor();
        front().showPage(PageId::layers);
        front().tick();
        // The zone box and the tab's menu are both left open on purpose, so closing the editor has
        // to take them down with it.
        window.click(control().zone);
        dynamic_cast<GUI_LayerButton&>(page().getHeader().getTab(1)).showMenu();
        front().tick();
        pumpMessages(5);
        closeEditor();
        pumpMessages(5);
    }
    // The chord is finished before its counters are read.
    chord.finish();
    // A minimum number of blocks is needed, because no silent block among only a few would say
    // little about the sound during twenty openings.
    EXPECT_GT(chord.blocks, 100);
    EXPECT_EQ(chord.silentBlocks, 0) << "the sound plays on";
}

} // namespace
} // namespace Kivo::test
