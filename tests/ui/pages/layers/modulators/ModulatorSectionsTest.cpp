// The layer's LFO, step and envelope sections, driven as a user does while the engine plays:
// each control and the editing pictures change what is stored and what is heard, tabs show
// their pages, and part presets go to the user's folder under a checked name, listed before the
// library's.

#include "base/files/Paths.h"
#include "support/Audio.h"
#include "support/Folders.h"
#include "support/MessageLoop.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/layers/GUI_Layer.h"
#include "ui/pages/layers/modulators/GUI_ModEnvelope.h"
#include "ui/pages/layers/modulators/GUI_StepLFO.h"
#include "ui/pages/layers/modulators/ModulatorTexts.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/presets/GUI_PresetListboxFrame.h"

#include <numeric>

namespace Kivo::test {
namespace {

struct ModulatorSections : EditorTest {
    ModulatorSections() {
        openEditor();
        front().showPage(PageId::layers);
        pumpMessages(50);
    }

    GUI_LayerItem& item() {
        auto& page = dynamic_cast<GUI_Layer&>(front().getPage(PageId::layers).getComponent());
        return *page.getFrame().getItem(0);
    }
    GUI_LayerItem::GUI_StepLFO& lfos() { return item().getStepLfoSection(); }
    GUI_LayerItem::GUI_ModEnvelope& envelopes() { return item().getEnvelopeSection(); }
    LAY_PRESET& layer() { return engine().image().layers[0]; }

    /// The level of a held note in 20 ms windows over half a second.
    std::vector<double> levels() {
        const auto played = playHeld({.seconds = 0.6});
        std::vector<double> windows;
        for (double start = 0.1; start < 0.58; start += 0.02)
            windows.push_back(rms(slice(played.left, start, start + 0.02)));
        return windows;
    }
    /// How far the level moves while the note is held.
    double swing() {
        const auto l = levels();
        const auto [low, high] = std::minmax_element(l.begin(), l.end());
        return *high / std::max(*low, 1e-9);
    }
    double meanLevel() {
        const auto l = levels();
        return std::accumulate(l.begin(), l.end(), 0.0) / double(l.size());
    }
    void route(const char* source) {
        auto& slot = layer().modSlots[0];
        slot.source.assign(source);
        slot.destination.assign("Vol");
        slot.amount = 127;
        engine().commit(&SoundEngine::rebuildLayerModMatrix, 0);
    }
};

TEST_F(ModulatorSections, TheLfosFixedRouteIsDraggedAndHeard) {
    auto& lfo = layer().lfos[0];
    lfo.tempoSync = 0;
    lfo.speed = 40; // about 10 Hz: five 20 ms windows to a cycle
    engine().update();
    front().refreshAll();
    const double still = swing();

    window.click(lfos().getLFOPage(0).settings);
    pumpMessages(10);
    ASSERT_TRUE(lfos().getLFOPage(0).volume.isShowing()) << "the second view shows";
    window.drag(lfos().getLFOPage(0).volume, {0, -300});
    ASSERT_TRUE(pumpUntil([&] { return lfo.toVolume == 127; }));
    EXPECT_GT(swing(), still * 1.5) << "the LFO now moves the volume";
}

TEST_F(ModulatorSections, AnEnvelopePointDraggedDownIsHeardAtOnce) {
    auto& envelope = layer().envelopes[0];
    envelope.timeMode = EnvelopeTimeMode::free;
    envelope.speed = 0.0f; // 40 s: the envelope holds still near its start
    envelope.numPoints = 2;
    envelope.points[0] = {0, 1, 0};
    envelope.points[1] = {1, 1, 0};
    route("env1");
    front().refreshAll();
    pumpMessages(20);
    const double full = meanLevel();

    auto& editor = envelopes().getEnvPage(0).envelope;
    window.drag({editor, editor.toScreen(0.0f, 1.0f).toInt()}, {0, 400});
    EXPECT_FLOAT_EQ(envelope.points[0].level, 0.0f);
    EXPECT_FLOAT_EQ(envelope.points[1].level, 1.0f);
    EXPECT_LT(meanLevel(), full * 0.7);
}

TEST_F(ModulatorSections, StepValuesDrawnOnTheGridMoveTheVolume) {
    auto& steps = layer().stepModulators[0];
    steps.contour = 127; // a jump from step to step
    steps.steps.fill({127});
    route("step1");
    front().refreshAll();
    window.click(lfos().getTabs().getTab(2));
    pumpMessages(10);
    const double flat = swing();

    // The speed's default plays the eight steps in two seconds: a quarter of a second each, and
    // the windows of `levels` hear the first three. A stroke along the foot of step 1 takes it
    // to 0.
    auto& grid = lfos().getStepPage(0).steps.getGrid();
    ASSERT_TRUE(grid.isShowing());
    const float width = grid.getStepWidth();
    window.drag({grid, {int(width * 1.2f), grid.getHeight() - 1}}, {int(width * 0.5f), 0});
    EXPECT_EQ(steps.steps[1].value, 0);
    EXPECT_EQ(steps.steps[0].value, 127);
    EXPECT_EQ(steps.steps[2].value, 127);
    EXPECT_GT(swing(), flat * 2.0) << "step 1 now dips the volume";

    // The loop point goes where it is dragged, and never past the last step.
    auto& editor = lfos().getStepPage(0).steps;
    const auto& loop = editor.getTimeBar().getLoopPoint();
    window.drag(loop, {int(width * 3), 0});
    EXPECT_EQ(steps.loopStart, 3);
    window.drag(editor.getTimeBar().getLoopPoint(), {int(width * 40), 0});
    EXPECT_EQ(steps.loopStart, steps.numSteps - 1);
    window.drag(editor.getTimeBar().getLoopPoint(), {-int(width * 40), 0});
    EXPECT_EQ(steps.loopStart, 0);
}

TEST_F(ModulatorSections, ALayoutPassOfTheItemShowsTheStepRecordsAsTheyAreNow) {
    window.click(lfos().getTabs().getTab(2));
    pumpMessages(10);
    auto& page = lfos().getStepPage(0);
    auto& record = layer().stepModulators[0];
    ASSERT_EQ(page.steps.getNumSteps(), record.numSteps);

    // Written behind the editors' back, as a load that has not refreshed yet leaves them.
    record.numSteps = 16;
    record.depth = 40;
    item().setSize(item().getWidth() - 2, item().getHeight());
    EXPECT_EQ(page.steps.getNumSteps(), 16);
    EXPECT_EQ(page.depth.getValue(), 40.0);
    const float visible = page.steps.getVisibleWidth();
    EXPECT_NEAR(page.steps.getStepWidth() * 16.0f, visible, 0.5f) << "the whole pattern fits";

    // A refresh of the item does the same.
    record.numSteps = 4;
    item().refresh();
    EXPECT_EQ(page.steps.getNumSteps(), 4);
    EXPECT_NEAR(page.steps.getStepWidth() * 4.0f, visible, 0.5f);
}

TEST_F(ModulatorSections, TabsShowTheirPagesAndBindTheirRecords) {
    window.click(envelopes().getTabs().getTab(2));
    pumpMessages(10);
    EXPECT_EQ(envelopes().getCurrentPage(), 2);
    auto& page = envelopes().getEnvPage(2);
    EXPECT_TRUE(page.frame.isShowing());
    EXPECT_FALSE(envelopes().getEnvPage(0).frame.isShowing());

    // Release means something only while the envelope loops.
    EXPECT_FALSE(page.release.isEnabled());
    window.click(page.looped);
    ASSERT_TRUE(pumpUntil([&] { return layer().envelopes[2].looped != 0; }));
    EXPECT_TRUE(page.release.isEnabled());

    window.click(lfos().getTabs().getTab(3));
    pumpMessages(10);
    auto& step = lfos().getStepPage(1);
    // The time bar and the grid sit 2 px in from the picture's sides, the grid 5 px below the bar.
    const auto* bar = step.steps.getItemViewport(step.steps.getTimeBar());
    const auto* steps = step.steps.getItemViewport(step.steps.getGrid());
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(steps, nullptr);
    const int width = step.steps.getWidth(), height = step.steps.getHeight();
    EXPECT_EQ(bar->getBounds(), juce::Rectangle<int>(2, 0, width - 4, 8));
    EXPECT_EQ(steps->getBounds(), juce::Rectangle<int>(2, 13, width - 4, height - 13));
    window.drag(step.depth, {0, 300});
    ASSERT_TRUE(pumpUntil([&] { return layer().stepModulators[1].depth == 0; }));
    auto& grid = step.steps.getGrid();
    window.drag({grid, {5, 10}}, {1, 3});
    EXPECT_GT(layer().stepModulators[1].steps[0].value, 100);

    // A layer out of use greys every page.
    layer().properties.enabled = 0;
    editor->getDirectMemory().refresh(&layer().properties.enabled);
    pumpMessages(20);
    EXPECT_FALSE(step.depth.isEnabled());
    EXPECT_FALSE(page.speed.isEnabled());
}

TEST_F(ModulatorSections, TheModifyMenuAndTheUserStepsChangeTheRecord) {
    auto& envelope = layer().envelopes[0];
    envelope.numPoints = 3;
    envelope.points[1] = {0.4f, 1, 0};
    envelopes().modify(0, int(EnvelopeModify::Action::half));
    EXPECT_FLOAT_EQ(envelope.points[1].time, 0.2f);
    EXPECT_FLOAT_EQ(envelopes().getEnvPage(0).envelope.getPointList()[1].time, 0.2f);

    auto& lfo = layer().lfos[0];
    lfo.shape = LfoShape::user;
    front().refreshAll();
    auto& display = lfos().getLFOPage(0).display;
    window.click({display, {5, 3}});
    EXPECT_EQ(lfo.userWave[0], 127);
}

TEST_F(ModulatorSections, ThePresetButtonsDrawTheirIconInTheTextColourOnNoPlate) {
    // The editor's own path-button colours are a dimmer mix; these icons are drawn as text is.
    using Ids = PathButton::ColourIds;
    for (juce::Component* button :
         {static_cast<juce::Component*>(&lfos().getStepPage(0).preset),
          static_cast<juce::Component*>(&envelopes().getEnvPage(0).preset)}) {
        const auto text = button->findColour(Colour::text, true);
        for (const int id : {Ids::iconOffColourId, Ids::iconOffOverColourId, Ids::iconOnColourId,
                             Ids::iconOnOverColourId})
            EXPECT_EQ(button->findColour(id, true), text) << std::hex << id;
        for (const int id : {Ids::backgroundOffColourId, Ids::backgroundOffOverColourId,
                             Ids::backgroundOnColourId, Ids::backgroundOnOverColourId})
            EXPECT_TRUE(button->findColour(id, true).isTransparent()) << std::hex << id;
    }
}

TEST_F(ModulatorSections, PresetsGoToTheUserFolderUnderACheckedName) {
    auto& list = envelopes().getPresetList();
    const auto folder = Paths::folder(Paths::InUserFolder::presets);
    int writes = 0;
    const auto write = [&](const juce::File& file) -> Result<> {
        ++writes;
        return file.replaceWithText("x") ? Result<>{} : Error{"fx_save_error"};
    };
    for (const auto* bad : {"", "../Outside", "a/b"})
        list.save(bad, write);
    EXPECT_EQ(writes, 0);
    list.save("Swell", write);
    EXPECT_TRUE(folder.getChildFile("Swell.env").existsAsFile());

    envelopes().showFXPresetsMenu(envelopes().getEnvPage(0).preset, 0);
    pumpMessages(20);
    ASSERT_TRUE(list.isShowing());
    envelopes().showFXPresetsMenu(envelopes().getEnvPage(0).preset, 0);
    EXPECT_FALSE(list.isShowing());
    EXPECT_EQ(ModulatorPresetList::displayName("0Default"), "Default");
}

/// The example library in place before the engine lists its part presets, as in a new home.
struct LibraryInstalled {
    LibraryInstalled() { EXPECT_TRUE(installExampleLibrary()); }
};
struct ModulatorListsOfANewHome : LibraryInstalled, ModulatorSections {};

TEST_F(ModulatorListsOfANewHome, ListTheUsersPresetsAndThenTheLibrarysDefault) {
    const auto write = [](const juce::File& file) -> Result<> {
        return file.replaceWithText("x") ? Result<>{} : Error{"fx_save_error"};
    };
    const struct {
        const char* kind;
        ModulatorPresetList& list;
        std::function<void()> toggle;
    } lists[] = {
        {"step", lfos().getPresetList(),
         [&] { lfos().showFXPresetsMenu(lfos().getStepPage(0).preset, 0); }},
        {"envelope", envelopes().getPresetList(),
         [&] { envelopes().showFXPresetsMenu(envelopes().getEnvPage(0).preset, 0); }},
    };
    for (const auto& [kind, list, toggle] : lists) {
        SCOPED_TRACE(kind);
        list.save("Mine", write);
        toggle();
        ASSERT_TRUE(list.isShowing());
        auto& rows = list.getFrame()->getList();
        EXPECT_TRUE(pumpUntil([&] { return rows.getNumRows() == 2; })) << rows.getNumRows();
        ASSERT_EQ(rows.getNumRows(), 2);
        EXPECT_EQ(rows.getDisplayName(0), "Mine");
        EXPECT_EQ(rows.getDisplayName(1), "Default");
        toggle();
    }
}

} // namespace
} // namespace Kivo::test
