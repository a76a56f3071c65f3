// The trance gate's pattern editor in its effect panel over a playing engine: clicks and sweeps
// open and close steps as a user expects, the bars' tips set levels, each row keeps to itself,
// and what the editor stores opens and closes the sound.

#include "model/tables/TempoSync.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/units/UnitPanels.h"
#include "ui/parts/patterns/Poof.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

struct TranceGateEditor : PanelTest {
    TranceGateEditor() {
        gate().length = 8;
        gate().stereo = 0;
        gate().mix = 127;
    }

    TG_PRESET& gate() { return chain(mainFxGroup).tranceGate; }
    GUI_TranceGatePatternEditor& grid() {
        return show<GUI_FX_Trancegate>(FXId::tranceGate, mainFxGroup).pattern.getGrid();
    }
    /// The middle of a step's cell, below its handle for any level.
    static juce::Point<int> middleOf(const GUI_TranceGatePatternEditor& shown, int row, int step) {
        const float width = shown.getStepWidth(), height = shown.getLaneHeight();
        return {int((float(step) + 0.5f) * width), int((row == 0 ? 0.75f : 1.25f) * height)};
    }
    std::vector<bool> openSteps(int row) {
        std::vector<bool> open;
        for (int step = 0; step < gate().length; ++step)
            open.push_back(gate().isStepOn(TG_PRESET::Channel(row), step));
        return open;
    }
    void closeAll() {
        for (const auto channel : {TG_PRESET::left, TG_PRESET::right})
            for (int step = 0; step < TG_PRESET::maxSteps; ++step)
                gate().setStepOn(channel, step, false);
    }
    double level() {
        processor->reset();
        return rms(slice(play(1.0, 1.0), 0.2, 1.0));
    }
};

TEST_F(TranceGateEditor, AClickTogglesAStepAndASweepGivesEveryStepPassedTheSameState) {
    closeAll();
    gate().setStepOn(TG_PRESET::left, 3, true);
    gate().levels[0][3] = 50;
    auto& shown = grid();
    ASSERT_GT(shown.getStepWidth(), 0.0f);

    skin.window.click({shown, middleOf(shown, 0, 0)});
    EXPECT_TRUE(gate().isStepOn(TG_PRESET::left, 0));
    EXPECT_EQ(gate().levels[0][0], 127);
    const int before = Poof::countAlive();
    skin.window.click({shown, middleOf(shown, 0, 0)});
    EXPECT_FALSE(gate().isStepOn(TG_PRESET::left, 0));
    EXPECT_EQ(gate().levels[0][0], 0);
    EXPECT_EQ(Poof::countAlive(), before + 1) << "a closed step goes up in a puff";

    // From a closed step: every closed one passed opens, the open one keeps its level.
    const int width = int(shown.getStepWidth());
    skin.window.drag({shown, middleOf(shown, 0, 1)}, {width * 5, 0});
    EXPECT_EQ(openSteps(0), (std::vector<bool>{false, true, true, true, true, true, true, false}));
    EXPECT_EQ(gate().levels[0][3], 50);
    EXPECT_EQ(gate().levels[0][4], 127);
}

TEST_F(TranceGateEditor, ABarsTipSetsItsLevelAndEachRowKeepsToItself) {
    closeAll();
    gate().stereo = 1;
    for (const auto channel : {TG_PRESET::left, TG_PRESET::right})
        gate().setStepOn(channel, 2, true);
    gate().levels[0][2] = gate().levels[1][2] = 127;
    auto& shown = grid();
    ASSERT_FLOAT_EQ(shown.getLaneHeight(), float(shown.getHeight()) * 0.5f);

    const auto tip = shown.getStepHandleBounds(0, 2).getCentre();
    skin.window.drag({shown, tip}, {0, shown.getHeight()});
    EXPECT_EQ(gate().levels[0][2], 0) << "dragged below its foot";
    EXPECT_TRUE(gate().isStepOn(TG_PRESET::left, 2));
    const auto low = shown.getStepHandleBounds(0, 2).getCentre();
    skin.window.drag({shown, low}, {0, -shown.getHeight()});
    EXPECT_EQ(gate().levels[0][2], 127) << "dragged above its cell";

    // Row 1's bars hang from the top: dragging its tip down raises the level.
    gate().levels[1][2] = 0;
    const auto hanging = shown.getStepHandleBounds(1, 2).getCentre();
    skin.window.drag({shown, hanging}, {0, shown.getHeight()});
    EXPECT_EQ(gate().levels[1][2], 127);

    // A sweep that starts in row 1 and wanders into row 0 changes only row 1.
    const int width = int(shown.getStepWidth());
    skin.window.drag({shown, middleOf(shown, 1, 4)}, {width * 2, -shown.getHeight() / 2});
    EXPECT_TRUE(gate().isStepOn(TG_PRESET::right, 4));
    EXPECT_FALSE(gate().isStepOn(TG_PRESET::left, 5));
    EXPECT_FALSE(gate().isStepOn(TG_PRESET::left, 6));

    // The panel scrolls with the wheel, so the wheel leaves the levels alone there.
    skin.window.wheel({shown, middleOf(shown, 0, 2)}, -1.0f);
    EXPECT_EQ(gate().levels[0][2], 127);
}

TEST_F(TranceGateEditor, TheStepsItStoresOpenAndCloseTheSound) {
    auto& shown = grid();
    const int width = int(shown.getStepWidth());
    // Step 0 is open in the first pattern: a sweep from it closes all eight.
    ASSERT_TRUE(gate().isStepOn(TG_PRESET::left, 0));
    skin.window.drag({shown, middleOf(shown, 0, 0)}, {width * 8, 0});
    EXPECT_EQ(openSteps(0), std::vector<bool>(8, false));
    const double closed = level();
    skin.window.drag({shown, middleOf(shown, 0, 0)}, {width * 8, 0});
    EXPECT_EQ(openSteps(0), std::vector<bool>(8, true));
    const double open = level();
    EXPECT_GT(open, closed * 10.0) << closed << " closed against " << open << " open";
}

TEST_F(TranceGateEditor, DamagedRecordsDrawWithinBoundsAndTheLoopStartStaysAtZero) {
    for (const auto& [length, stereo] : {std::pair{0, 5}, {-9, 1}, {120, 200}}) {
        gate().length = int8_t(length);
        gate().stereo = uint8_t(stereo);
        auto& shown = grid();
        snapshot(*frame);
        skin.window.click({shown, {3, 3}});
        skin.window.drag({shown, {3, shown.getHeight() - 3}}, {shown.getWidth(), 0});
        auto& panel = dynamic_cast<GUI_FX_Trancegate&>(frame->getPanel());
        panel.pattern.moveLoopPoint(40);
        EXPECT_GE(gate().loopStart, 0) << length;
        EXPECT_LT(gate().loopStart, std::max(1, std::min(length, 32))) << length;
    }
}

TEST_F(TranceGateEditor, ThePlayheadFollowsTheGateWhileItSounds) {
    gate().speed = 2; // a sixteenth a step: two steps a beat at 120 beats a minute
    for (int step = 0; step < 8; ++step) {
        gate().setStepOn(TG_PRESET::left, step, true);
        gate().levels[0][size_t(step)] = 127;
    }
    auto& panel = show<GUI_FX_Trancegate>(FXId::tranceGate, mainFxGroup);
    auto& shown = panel.pattern.getGrid();
    panel.updateDisplay();
    EXPECT_LT(shown.getPlayPosition(), 0.0f) << "no voice sounds";
    EXPECT_FALSE(shown.getPlayhead().isVisible());

    juce::MidiBuffer on;
    on.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    playLeft(*processor, 0.05, on);
    panel.updateDisplay();
    const float first = shown.getPlayPosition();
    ASSERT_GE(first, 0.0f);
    ASSERT_TRUE(shown.getPlayhead().isVisible());
    const auto& playhead = shown.getPlayhead();
    EXPECT_EQ(playhead.getX() + playhead.getWidth() + 2, int(shown.getStepWidth() * first))
        << "the line at the marker's right edge";
    // The playing step's bar is lit, the others are not.
    const auto picture = shown.createComponentSnapshot(shown.getLocalBounds(), false);
    const auto barColour = [&](int step) {
        const auto bar = shown.getStepBarBounds(0, step);
        return picture.getPixelAt(bar.getCentreX(), bar.getCentreY());
    };
    const int playing = int(first);
    EXPECT_GT(barColour(playing).getPerceivedBrightness(),
              barColour((playing + 4) % 8).getPerceivedBrightness() + 0.1f);

    juce::MidiBuffer none;
    const double seconds = double(playLeft(*processor, 0.3, none).size()) / defaultRate;
    panel.updateDisplay();
    const double stepsPlayed = seconds * 120.0 / 60.0 / arpStepBeats(gate().speed);
    const double moved = std::fmod(double(shown.getPlayPosition() - first) + 8.0, 8.0);
    EXPECT_NEAR(moved, stepsPlayed, 0.05) << "the pattern loops over its 8 steps";

    // While the gate does nothing to the sound, no step is marked as playing.
    for (const auto& [enabled, bypass] : {std::pair{0, 0}, std::pair{1, 1}}) {
        gate().enabled = uint8_t(enabled);
        chain(mainFxGroup).properties.bypass = uint8_t(bypass);
        panel.updateDisplay();
        EXPECT_LT(shown.getPlayPosition(), 0.0f) << enabled << bypass;
        EXPECT_FALSE(shown.getPlayhead().isVisible());
    }
}

} // namespace
} // namespace Kivo::test
