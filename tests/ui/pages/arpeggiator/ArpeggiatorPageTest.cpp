/*
 * Drives the arpeggiator page through its editor window and checks the records behind it, and in
 * places the audio that follows. The cases act through named controls, mouse gestures, key presses
 * or editor commands, pump the message loop where the answer arrives later, and then read the
 * settings, pattern or view records. A record written directly needs a refresh through the binder
 * or the editor before the widgets show it. Instance 0 is Main and instance n belongs to layers[n
 * - 1], so a layer's index is one less than its tab. Cases that plant stored views close the
 * editor first and reopen it to have them read.
 */
#include "base/files/Paths.h"
#include "engine/OS.h"
#include "modulation/DestIndex.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/commands/EditorCommands.h"
#include "ui/pages/arpeggiator/ArpeggiatorFixture.h"
#include "ui/parts/patterns/ArpPatternEdits.h"
#include "ui/parts/patterns/Poof.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"
#include "ui/widgets/presets/GUI_PresetListboxFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Kivo::test {
namespace {

// The log is captured before the first relayout, so whatever either scale logs is still held when
// the checks run.
TEST_F(ArpeggiatorPage, ItsLayoutLogsNothingAndEveryInstanceIsBuilt) {
    LogCapture log;
    for (const float scale : {1.0f, 2.0f}) {
        editor->setScaleFactor(scale);
        wrapper().resized();
        pumpMessages(5);
    }
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_TRUE(log.warnings().empty());
    for (int tab = 0; tab < GUI_Arpeggiator::numInstances; ++tab)
        EXPECT_FALSE(instance(tab).getPatternEditor().getBounds().isEmpty()) << tab;
    // Tab 5 carries the id of layer 5 counted from one, which is layers[4] in the engine's image.
    EXPECT_EQ(instance(5).getProperties()["layoutID"].toString(), "layer5");
    EXPECT_EQ(control<juce::Component>("lock", 0).isVisible(), true);
    EXPECT_EQ(control<juce::Component>("lock", 3).isVisible(), false) << "only Main has the lock";
}

TEST_F(ArpeggiatorPage, TheControlsStoreTheirFieldsAndTheArpeggioFollows) {
    // A gate of 30 out of 127 sounds for about a quarter of a step, which leaves a gap between
    // repeated notes, so that they can be counted as separate onsets.
    arp().gate = 30;
    control<GUI_SectionHeading>("arpeggiator").onClick();
    pumpMessages(5);
    EXPECT_EQ(arp().enabled, 1) << "the heading switches the arpeggiator";

    auto& speed = control<GUI_DropdownMenu>("speed");
    const auto setSpeed = [&](int value) {
        // Item ids are the stored value plus one, because a JUCE combo box reserves id 0 for
        // nothing selected. Speed 3 is therefore picked as id 4.
        speed.setSelectedId(value + 1, juce::sendNotificationSync);
        pumpMessages(5);
        EXPECT_EQ(arp().speed, value);
    };
    setSpeed(3);
    const int eighths = onsetsOfChord();
    setSpeed(2);
    const int sixteenths = onsetsOfChord();
    EXPECT_GE(eighths, 3);
    // The tolerance covers notes that fall on the edge of the rendered stretch: 8 eighths would
    // accept 14 to 18 sixteenths.
    EXPECT_NEAR(sixteenths, 2 * eighths, 2) << "twice as many notes at twice the speed";

    struct Case {
        const char* name;
        double value;
        // A reference, so that the check after the slider has moved reads the live record and not
        // the value from when the table was built. The type must match the field exactly: a field
        // of another type would bind to a temporary copy and never show the change.
        const int8_t& field;
        int stored;
    };
    const Case cases[] = {
        {"gate", 90, arp().gate, 90},
        {"strum", 12, arp().strum, 12},
        {"shuffle", 70, arp().shuffle, 70},
        {"octaves", 2, arp().extraOctaves, 2},
    };
    for (const auto& c : cases) {
        auto& slider = control<juce::Slider>(c.name);
        slider.setValue(c.value, juce::sendNotificationSync);
        pumpMessages(5);
        EXPECT_EQ(c.field, c.stored) << c.name;
    }
    // The record counts the octaves added to the first, while the text counts them all: stored 0
    // reads "1", and typing "2" stores 1.
    EXPECT_EQ(control<juce::Slider>("octaves").getTextFromValue(0.0), "1");
    EXPECT_EQ(control<juce::Slider>("octaves").getValueFromText("2"), 1.0);

    auto& length = control<juce::Slider>("length");
    length.setValue(5, juce::sendNotificationSync);
    pumpMessages(5);
    EXPECT_EQ(arp().length, 5);
    EXPECT_EQ(instance().getPatternEditor().getNumSteps(), 5) << "the grid follows";

    control<GUI_DropdownMenu>("mode").setSelectedId(int(ArpMode::sequence) + 1,
                                                    juce::sendNotificationSync);
    pumpMessages(5);
    EXPECT_EQ(arp().mode, ArpMode::sequence);
    EXPECT_FALSE(instance().getPatternEditor().isVisible()) << "seq mode shows the sequence";
    EXPECT_FALSE(control<juce::Component>("octaves").isEnabled());
}

// The preset's arpeggiator and each layer's are moved by the same destinations, which every
// instance's gate, shuffle and speed take.
TEST_F(ArpeggiatorPage, TheGateShuffleAndSpeedAreTheArpeggiatorsDestinationsOnEveryInstance) {
    // The mapping found from Main's instance also answers for the controls of the last layer, so
    // one lookup serves both tabs below.
    auto* mapping = GUI_ModulationMapping::find(instance(0));
    ASSERT_NE(mapping, nullptr);
    const std::pair<const char*, ArpGateDest> cases[] = {{"gate", ArpGateDest::arpGate},
                                                         {"shuffle", ArpGateDest::arpShift},
                                                         {"speedMod", ArpGateDest::arpSpeed}};
    for (const int tab : {0, GUI_Arpeggiator::numInstances - 1}) {
        for (const auto& [name, destination] : cases)
            EXPECT_EQ(mapping->getTargetIndex(control<juce::Component>(name, tab)),
                      destIndex(destination))
                << name << " on tab " << tab;
        // Strum is the counterexample: a control without a destination must give an empty
        // optional, not some default index.
        EXPECT_FALSE(mapping->getTargetIndex(control<juce::Component>("strum", tab)).has_value());
    }
}

TEST_F(ArpeggiatorPage, EnablementFollowsModeSpeedAndTheMainSwitch) {
    control<juce::Button>("arpToggle").setToggleState(true, juce::sendNotificationSync);
    struct Case {
        ArpMode mode;
        int8_t speed;
        bool strum, shuffle, octaves;
    };
    // The rows differ in one thing at a time. Strum needs chord mode. Shuffle needs a speed that
    // swings, so 1 and 2 have it and 3 and 9 do not, except that sequence mode has it even at
    // speed 3. Octaves are lost in sequence mode alone.
    for (const auto& c :
         {Case{ArpMode::up, 1, false, true, true}, Case{ArpMode::up, 2, false, true, true},
          Case{ArpMode::up, 3, false, false, true}, Case{ArpMode::up, 9, false, false, true},
          Case{ArpMode::chord, 3, true, false, true},
          Case{ArpMode::sequence, 3, false, true, false}}) {
        arp().mode = c.mode;
        arp().speed = c.speed;
        // The fields were written behind the controls' backs, so the enablement is worked out by
        // an explicit call. The next test covers the route through the binder.
        instance().updateEnablement();
        EXPECT_EQ(control<juce::Component>("strum").isEnabled(), c.strum) << int(c.mode);
        EXPECT_EQ(control<juce::Component>("shuffle").isEnabled(), c.shuffle) << int(c.speed);
        EXPECT_EQ(control<juce::Component>("octaves").isEnabled(), c.octaves);
    }

    auto& toggle = control<juce::Button>("arpToggle");
    toggle.setToggleState(false, juce::sendNotificationSync);
    pumpMessages(5);
    EXPECT_FALSE(control<juce::Component>("disabler").isEnabled());
    EXPECT_TRUE(toggle.isEnabled()) << "the switch itself stays on hand";

    toggle.setToggleState(true, juce::sendNotificationSync);
    pumpMessages(5);
    // Main's switch rules the layers' pages: while it is on, the instances of tabs 1 to 16 are
    // disabled, and switching it off gives them back.
    for (int layer = 0; layer < 16; ++layer) {
        EXPECT_FALSE(instance(layer + 1).isEnabled()) << layer;
        EXPECT_FALSE(body().isLayerOn(layer));
    }
    toggle.setToggleState(false, juce::sendNotificationSync);
    pumpMessages(5);
    EXPECT_TRUE(instance(1).isEnabled());
}

TEST_F(ArpeggiatorPage, EnablementFollowsAModeOrSpeedChangedFromOutside) {
    arp().mode = ArpMode::up;
    arp().speed = 3; // 1/8, which does not swing
    playPatternOf(16);
    const auto enabled = [this](const char* name) {
        return control<juce::Component>(name).isEnabled();
    };
    ASSERT_TRUE(enabled("octaves"));
    ASSERT_FALSE(enabled("shuffle"));

    juce::MidiMessageSequence notes;
    notes.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    // 48 ticks at 96 to the quarter note make the note an eighth long.
    notes.addEvent(juce::MidiMessage::noteOff(1, 60), 48);
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(96);
    midi.addTrack(notes);
    const auto file = home.file("one.mid");
    {
        // The stream lives in its own block, because its destructor flushes and closes the file.
        // Without that the import could read a file whose last bytes are still in the buffer.
        juce::FileOutputStream out(file);
        ASSERT_TRUE(out.openedOk());
        midi.writeTo(out, 1);
    }
    ASSERT_TRUE(instance().importMidiFile(file));
    pumpMessages(5);
    ASSERT_EQ(arp().mode, ArpMode::sequence);
    EXPECT_FALSE(enabled("octaves")) << "an import switches to seq mode, which has no octaves";
    EXPECT_TRUE(enabled("shuffle")) << "and always shuffles";

    auto& binder = editor->getDirectMemory();
    arp().mode = ArpMode::up;
    // The binder is told by address which field changed. No messages are pumped before the checks,
    // so the enablement has to follow within the refresh call itself.
    binder.refresh(&arp().mode);
    EXPECT_TRUE(enabled("octaves"));
    EXPECT_FALSE(enabled("shuffle"));
    arp().speed = 2; // 1/16
    binder.refresh(&arp().speed);
    EXPECT_TRUE(enabled("shuffle")) << "a speed that swings, set by anybody";
}

TEST_F(ArpeggiatorPage, AShiftClickOnALayerTabSwitchesTheLayerOffAndDimsTheTab) {
    auto& tab = wrapper().getBar().getTab(1);
    ASSERT_TRUE(tab.isShowing()) << "the init sound's first layer has its tab";
    // Renders a chord and then ends it with all notes off and another 0.3 seconds, so that a note
    // still held or fading cannot leak into the next measurement.
    const auto level = [&] {
        juce::MidiBuffer chord;
        chord.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        const double heard = rms(playStereo(*processor, 0.3, chord).left);
        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        playStereo(*processor, 0.3, off);
        return heard;
    };
    // Proves that the sound is audible to begin with; otherwise the silence expected after the
    // click would prove nothing.
    EXPECT_GT(level(), 1e-3);
    // The same click goes both ways: the first pass switches the layer off, the second switches it
    // on again. Record, page flag, tab and sound are compared in each.
    for (const bool off : {true, false}) {
        window.click({tab}, shift);
        // The timer's work is run by hand, so the tab takes up the new state without the test
        // waiting for a tick.
        wrapper().timerStep();
        pumpMessages(5);
        EXPECT_EQ(engine().image().featureMatrix[0].layerOff != 0, off);
        EXPECT_EQ(body().getLayerFlag(0), off);
        EXPECT_NEAR(tab.getAlpha(), off ? GUI_ArpeggiatorWrapper::switchedOffTabAlpha : 1.0f, 0.01)
            << "the tab shows its layer " << (off ? "off" : "on");
        if (off)
            EXPECT_LT(level(), 1e-5) << "a switched-off layer starts no voices";
        else
            EXPECT_GT(level(), 1e-3);
    }
    // The argument is a layer's index, so Main, whose tab is 0, comes out as -1 and must be
    // answered without reading before the first layer.
    EXPECT_FALSE(body().getLayerFlag(-1)) << "Main has no switch";
}

TEST_F(ArpeggiatorPage, ToolsAreSharedByEveryInstance) {
    control<juce::Button>("arpToggle").setToggleState(true, juce::sendNotificationSync);
    // triggerClick only posts a message, so the click happens while the messages are pumped and
    // the record must not be read before that.
    control<juce::Button>("brush").triggerClick();
    pumpMessages(5);
    EXPECT_EQ(engine().instanceRecords().arpSeq.patternEditTool, PatternEditTool::paint);
    // The tool is held once for the instance records and not per tab, so a brush picked on Main
    // has to show on tab 7 as well, with the other three buttons released.
    for (const int tab : {0, 7})
        for (const auto& [name, on] :
             {std::pair{"pencil", false}, {"brush", true}, {"select", false}, {"delete", false}})
            EXPECT_EQ(control<juce::Button>(name, tab).getToggleState(), on) << name << tab;
    command(EditorCommand::eraser);
    EXPECT_EQ(engine().instanceRecords().arpSeq.patternEditTool, PatternEditTool::eraser);
    EXPECT_TRUE(control<juce::Button>("delete", 3).getToggleState());
}

TEST_F(ArpeggiatorPage, ThePencilDrawsANoteThatPlaysAndTheCommandsEditIt) {
    arp().enabled = 1;
    arp().gate = 60;
    arp().length = 8;
    pattern() = {};
    editor->getDirectMemory().refreshAll();
    editor->refreshAll();
    pumpMessages(10);
    EXPECT_EQ(onsetsOfChord(), 0) << "an empty pattern plays nothing";

    // The press lands on step 2 at pitch offset 12. The tool records 32 as the length, which is
    // one whole step, and full velocity.
    window.click({grid(), spot(2, 12)});
    pumpMessages(10);
    const auto& note = pattern().steps[2];
    EXPECT_EQ(note.length, 32);
    EXPECT_EQ(note.pitchOffset(), 12) << "a new note lands on its octave";
    EXPECT_EQ(note.velocity, 127);
    const int heard = onsetsOfChord();
    EXPECT_GE(heard, 1) << "the engine plays the new note, once in the two seconds of a pattern";
    EXPECT_LE(heard, 2);

    // The commands act on the selection, so one is set by hand. The offset then goes from 12 up to
    // 13 and an octave down to 1, the note moves from step 2 to 3, and the duplicate lands on step
    // 4.
    instance().getPatternEditor().getSelection().set({2});
    command(EditorCommand::moveUp);
    EXPECT_EQ(pattern().steps[2].pitchOffset(), 13);
    command(EditorCommand::octaveDown);
    EXPECT_EQ(pattern().steps[2].pitchOffset(), 1);
    command(EditorCommand::moveRight);
    EXPECT_EQ(pattern().steps[3].length, 32);
    EXPECT_EQ(pattern().steps[2].length, 0);
    command(EditorCommand::duplicate);
    EXPECT_EQ(pattern().steps[4].length, 32);
    // The selection passes from the original to the copy, so repeating the command would go on
    // from the new note.
    EXPECT_EQ(instance().getPatternEditor().getSelection().toArray(), std::vector<int>{4});
    command(EditorCommand::selectAll);
    // Steps of length 0 are empty and are not selected, which leaves the original on step 3 and
    // its copy on step 4.
    EXPECT_EQ(instance().getPatternEditor().getSelection().size(), 2);

    // Counted before the removal, so that puffs left from earlier edits do not disturb the
    // difference of two.
    const int puffs = Poof::countAlive();
    command(EditorCommand::remove);
    EXPECT_EQ(pattern().steps[3].length, 0);
    EXPECT_EQ(pattern().steps[4].length, 0);
    EXPECT_EQ(Poof::countAlive(), puffs + 2) << "a puff where each note was";
    EXPECT_TRUE(pumpUntil([&] { return Poof::countAlive() == puffs; }))
        << "and they go by themselves";
}

TEST_F(ArpeggiatorPage, DragsMoveLengthenAndPaintVelocities) {
    arp().enabled = 1;
    arp().length = 16;
    pattern() = {};
    pattern().steps[1] = {.length = 32, .semitone = 0};
    editor->getDirectMemory().refreshAll();
    editor->refreshAll();
    pumpMessages(10);
    const float width = grid().getStepWidth();
    // The drags below grab three pixels inside a note's edge, which only works while a step is
    // clearly wider than that.
    ASSERT_GT(width, 5.0f);

    window.drag({grid(), spot(1, 0)}, {int(2 * width), 0});
    pumpMessages(5);
    EXPECT_EQ(pattern().steps[3].length, 32) << "moved two steps right";
    EXPECT_EQ(pattern().steps[1].length, 0);

    const auto box = grid().getNoteBounds(3);
    // Starts just inside the right edge, where the end handle is, and goes slightly further than
    // one step, so that rounding the width to whole pixels cannot leave the length short of 64.
    window.drag({grid(), {box.getRight() - 3, box.getCentreY()}}, {int(std::ceil(width)) + 1, 0});
    pumpMessages(5);
    EXPECT_EQ(pattern().steps[3].length, 64) << "the end handle lengthens";

    auto& velocity = instance().getPatternEditor().getVelocityBar();
    // Half a step past the left edge of step 3 is its middle. The height sets the value: the top
    // row of pixels stores 127 and the bottom one 0.
    window.click({velocity, {int(3.5f * width), 0}});
    EXPECT_EQ(pattern().steps[3].velocity, 127);
    window.click({velocity, {int(3.5f * width), velocity.getHeight() - 1}});
    EXPECT_EQ(pattern().steps[3].velocity, 0);

    // The lasso runs from step 8 back seven steps and 300 pixels up, an area whose only note
    // starts on step 3. It begins on an empty spot, where the pencil would otherwise draw a note.
    window.drag({grid(), spot(8, -30)}, {int(-7 * width), -300}, ctrl);
    pumpMessages(5);
    EXPECT_EQ(instance().getPatternEditor().getSelection().toArray(), std::vector<int>{3})
        << "Ctrl turns the pencil into the lasso";
}

TEST_F(ArpeggiatorPage, KeysReachOnlyTheEditorWhoseFrameHasTheFocus) {
    arp().enabled = 1;
    engine().image().layers[0].arp.enabled = 1;
    editor->getDirectMemory().refreshAll();
    editor->refreshAll();
    editor->setupKeyMappings();
    pumpMessages(10);
    // The selected step must hold a note, or the up key would have nothing to raise.
    ASSERT_NE(pattern().steps[0].length, 0);
    const int before = pattern().steps[0].pitchOffset();
    instance().getPatternEditor().getSelection().set({0});

    control<juce::Component>("focusRect").grabKeyboardFocus();
    EXPECT_TRUE(window.press(juce::KeyPress::upKey));
    EXPECT_EQ(pattern().steps[0].pitchOffset(), before + 1);

    auto& layerPattern = engine().image().layers[0].arpPattern;
    // A copy, while layerPattern above is a reference to the live record; comparing the two shows
    // whether the key changed anything.
    const auto layerBefore = layerPattern;
    // The hidden editor gets a selection too, so it would have a note to move if the key reached
    // it. The focus stays with Main, whose note goes up a second time.
    instance(1).getPatternEditor().getSelection().set({0});
    EXPECT_TRUE(window.press(juce::KeyPress::upKey));
    EXPECT_EQ(layerPattern, layerBefore) << "the hidden layer's editor takes no keys";
    EXPECT_EQ(pattern().steps[0].pitchOffset(), before + 2);
}

TEST_F(ArpeggiatorPage, TheWheelZoomsAboutThePointerAndScrollsSideways) {
    playPatternOf(64);
    auto& group = instance().getPatternEditor();
    const float width = group.getStepWidth();
    const juce::Point<int> pointer{int(10.5f * width), 100};
    window.wheel({grid(), pointer}, 0.2f, ctrl);
    pumpMessages(5);
    EXPECT_GT(group.getStepWidth(), width) << "Ctrl and the wheel zoom in";
    const auto* viewport = group.getItemViewport(grid());
    ASSERT_NE(viewport, nullptr);
    // The scroll is in pixels, so adding the pointer's x and dividing by the step width gives the
    // step beneath it. If steps grow from 10 to 12 pixels, a pointer at 105 needs a scroll of 21,
    // since (21 + 105) / 12 is again 10.5.
    const float under = (group.getScrollX() + float(pointer.x)) / group.getStepWidth();
    EXPECT_NEAR(under, 10.5f, 0.6f) << "the step under the pointer stays there";

    const float scroll = group.getScrollX();
    window.wheel({grid(), {100, 100}}, 0.2f, shift);
    pumpMessages(5);
    EXPECT_NE(group.getScrollX(), scroll) << "Shift turns the wheel sideways";

    // A play position is set and following switched on, as during playback, so that the wheel has
    // something to end.
    group.setPlayPosition(3.0f);
    engine().instanceRecords().arpSeq.followPlayPosition = 1;
    window.wheel({grid(), {100, 100}}, -0.2f, shift);
    EXPECT_EQ(engine().instanceRecords().arpSeq.followPlayPosition, 0)
        << "a hand scroll ends following";
}

TEST_F(ArpeggiatorPage, TheOverviewsWindowMovesAndZoomsTheView) {
    playPatternOf(64);
    auto& group = instance().getPatternEditor();
    auto& overview = group.getOverview();
    // A sixteenth of the visible width per step shows 16 of the 64 steps, which gives the
    // overview's window a quarter of the inner width.
    group.setStepWidth(group.getVisibleWidth() / 16.0f);
    group.setScrollX(0.0f);
    const float inner = overview.getInner().getWidth();
    ASSERT_NEAR(overview.getWindow().getWidth(), inner / 4.0f, 1.0f) << "16 of 64 steps show";
    const auto cursors = GUI_Cursors::getInstance();

    // The body: the window follows the pointer, and the view the window.
    const auto body = overview.getWindow().getCentre().toInt();
    window.hover({overview, body});
    EXPECT_TRUE(overview.getMouseCursor() == cursors->getHandPaper());
    // Press, move and release are separate calls here, because the closed hand shows only while
    // the button is held.
    window.buttonDown({overview, body});
    EXPECT_TRUE(overview.getMouseCursor() == cursors->getHandRock());
    // The inner width stands for 64 steps, so an eighth of it scrolls the view by 8.
    window.moveBy({int(inner / 8.0f), 0});
    window.buttonUp();
    const float width = group.getStepWidth();
    EXPECT_NEAR(group.getScrollX() / width, 8.0f, 0.5f) << "an eighth of the pattern further";

    // The right edge drawn to the left: wider steps, and the left edge stays on its step.
    const auto shown = overview.getWindow();
    // Taking half the window away leaves 8 of the 16 steps to fill the same view, so each becomes
    // twice as wide. Two pixels inside the edge is close enough to catch the edge and not the
    // body.
    window.drag({overview, {int(shown.getRight()) - 2, int(shown.getCentreY())}},
                {-int(shown.getWidth() / 2.0f), 0});
    EXPECT_NEAR(group.getStepWidth(), width * 2.0f, width * 0.1f);
    EXPECT_NEAR(group.getScrollX() / group.getStepWidth(), 8.0f, 0.5f);
    // The left edge drawn to the left: narrower steps, the right edge stays.
    const auto zoomed = overview.getWindow();
    // The step at the view's right end is noted before the drag, because scroll and step width
    // both change and only their combination should stay: 8 steps shown from step 8 put it near
    // 16.
    const float rightStep = (group.getScrollX() + group.getVisibleWidth()) / group.getStepWidth();
    // The window holds 8 steps now, and half its width to the left makes that 12. The step width
    // should fall to 8/12, about 0.67 of what it was, which the limit of 0.8 leaves room for.
    window.drag({overview, {int(zoomed.getX()) + 2, int(zoomed.getCentreY())}},
                {-int(zoomed.getWidth() / 2.0f), 0});
    EXPECT_LT(group.getStepWidth(), width * 2.0f * 0.8f);
    EXPECT_NEAR((group.getScrollX() + group.getVisibleWidth()) / group.getStepWidth(), rightStep,
                0.5f);

    // A press beside the window centres it there; during playback it ends following.
    group.setPlayPosition(2.0f);
    engine().instanceRecords().arpSeq.followPlayPosition = 1;
    // Centred on a press four pixels from the end, the window would stick out of the overview, so
    // it has to stop there. That is why the check asks for its right edge and not for its centre.
    window.click({overview, {int(inner) - 4, overview.getHeight() / 2}});
    EXPECT_EQ(engine().instanceRecords().arpSeq.followPlayPosition, 0);
    EXPECT_GT(overview.getWindow().getRight(), inner * 0.9f) << "the window went to the press";
}

TEST_F(ArpeggiatorPage, TheLoopPointStaysInsideThePattern) {
    auto& group = instance().getPatternEditor();
    struct Case {
        int16_t length;
        int asked, stored;
    };
    // The stored value is held between 0 and the last step: 40 in a pattern of 16 becomes 15 and
    // -3 becomes 0. An empty pattern has no last step, and there the result must be 0 and not -1.
    for (const auto& c : {Case{16, 40, 15}, Case{16, -3, 0}, Case{256, 200, 200}, Case{0, 5, 0}}) {
        arp().length = c.length;
        // Starts from 1, which none of the rows expects, so a call that stored nothing would fail
        // in every row.
        arp().loopStart = 1;
        group.moveLoopPoint(c.asked);
        EXPECT_EQ(arp().loopStart, c.stored) << c.length << " " << c.asked;
    }
}

TEST_F(ArpeggiatorPage, DamagedStoredViewsDrawWithinBounds) {
    // Closed before the records are changed, so that the views are built from the damaged values
    // and closing the old editor cannot write over them.
    closeEditor();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    auto& views = engine().instanceRecords().arpSeq;
    const float widths[] = {0.0f, -4.0f, nan, std::numeric_limits<float>::infinity(), 1e30f};
    for (size_t tab = 0; tab < std::size(widths); ++tab) {
        views.arpEditorStepWidth[tab] = widths[tab];
        // Even tabs get a scroll before the beginning and odd tabs the largest one the type holds,
        // each paired with a bad width.
        views.arpEditorScroll[tab] = tab % 2 == 0 ? -500 : std::numeric_limits<int32_t>::max();
    }
    engine().image().layers[0].arp.length = 0;
    engine().image().layers[1].arp.length = -7;
    // The longest length on the very last step reaches about 2048 steps past the pattern's end at
    // 32 units a step. The pattern length of 256 below brings that step into view.
    engine().image().layers[2].arpPattern.steps[255] = {.length = 65535};
    engine().image().layers[2].arp.length = 256;
    openEditor();
    show();
    for (int tab = 0; tab < int(std::size(widths)); ++tab) {
        auto& group = instance(tab).getPatternEditor();
        // Checked first, because a width that is no number would make the scroll's bound below
        // meaningless.
        EXPECT_TRUE(std::isfinite(group.getStepWidth())) << tab;
        EXPECT_GE(group.getScrollX(), 0.0f) << tab;
        // The furthest scroll is the pattern's width less the visible part: 16 steps of 50 pixels
        // in a view of 600 allow 200. A pattern narrower than the view allows 0.
        EXPECT_LE(group.getScrollX(),
                  std::max(0.0f, float(group.getNumSteps()) * group.getStepWidth() -
                                     group.getVisibleWidth()))
            << "no gap after the last step, tab " << tab;
        // Each page is brought to the front before its picture is taken, so the painting code runs
        // with the repaired values too.
        body().showPage(tab);
        auto picture = snapshot(group);
        EXPECT_FALSE(picture.isNull());
    }
}

TEST_F(ArpeggiatorPage, AViewStillAtTheRecordsDefaultFitsThePatternAndAZoomedOneStays) {
    closeEditor();
    auto& views = engine().instanceRecords().arpSeq;
    views = INSTANCE_UI_ARP_SEQ_PRESET{};
    views.seqEditorRowHeight[0] = views.seqEditorRowHeight[1] = 12.0f; // rows zoomed, steps never
    // The layer's pattern is shorter than Main's 16 steps, so tabs 0 and 1 must come out with
    // different step widths and a fixed default would fail.
    engine().image().layers[0].arp.length = 8;
    constexpr float zoomed = 60.0f;
    views.arpEditorStepWidth[2] = zoomed;
    views.seqEditorStepWidth[2] = zoomed;
    views.seqEditorRowHeight[2] = 12.0f;
    openEditor();
    show();

    for (const auto [tab, steps] : {std::pair{0, 16}, std::pair{1, 8}}) {
        // The casts give both editors one pointer type, which the initializer list needs. The
        // sequence editor is expected to take its number of steps from the same length as the step
        // grid.
        for (auto* group :
             {static_cast<GUI_PatternEditorGroup*>(&instance(tab).getPatternEditor()),
              static_cast<GUI_PatternEditorGroup*>(&instance(tab).getSequenceEditor())}) {
            const auto where = group->getName() + " of tab " + juce::String(tab);
            ASSERT_EQ(group->getNumSteps(), steps) << where;
            const float patternWidth = float(steps) * group->getStepWidth();
            EXPECT_LE(patternWidth, group->getVisibleWidth()) << where << ": the last note fits";
            // Leaves room for less than one pixel lost per step: 16 steps in 605 pixels at 37 each
            // take 592, which is above 605 - 16 = 589.
            EXPECT_GT(patternWidth, group->getVisibleWidth() - float(steps))
                << where << ": the pattern fills the grid";
            EXPECT_EQ(group->getScrollX(), 0.0f) << where;
        }
    }
    EXPECT_EQ(instance(2).getPatternEditor().getStepWidth(), zoomed);
    EXPECT_EQ(instance(2).getSequenceEditor().getStepWidth(), zoomed);

    // A fitted pattern has nowhere to scroll, so following the playhead keeps the view still.
    ASSERT_NE(views.followPlayPosition, 0);
    auto& steps = instance(0).getPatternEditor();
    // The start, both sides of the middle and the last step, places where a view that pages or
    // centres on the playhead would move.
    for (const float position : {0.0f, 7.9f, 8.1f, 15.5f}) {
        steps.setPlayPosition(position);
        EXPECT_EQ(steps.getScrollX(), 0.0f) << position;
    }
}

TEST_F(ArpeggiatorPage, TheStepGridsOctaveBandsTakeThePianoRollsRowColours) {
    playPatternOf(16);
    // Emptied so that no note covers the pixels that are sampled below.
    pattern() = {};
    editor->getDirectMemory().refreshAll();
    auto& steps = grid();
    const auto picture = snapshot(steps);
    ASSERT_FALSE(picture.isNull());
    // Seven bands of an octave each, from four rows above the top pitch down; the first, third,
    // fifth and seventh are the light ones, whatever the skin.
    const float rows = float(steps.getHeight() - ArpPattern::noteHeight) / ArpPattern::pitchRows;
    const int x = int(0.5f * steps.getStepWidth()) + 3; // beside the step line, not on it
    for (int band = 0; band < 7; ++band) {
        // Band 0 runs from row -4 to row 8, so only its lower part lies in the grid and its middle
        // is row 2. Each further band lies 12 rows lower, up to row 74 for the seventh, and
        // sampling the middle keeps clear of the borders.
        const float middleRow = float(-4 + 12 * band) + 6.0f;
        const int y = int(middleRow * rows) + ArpPattern::noteHeight;
        const auto expected = juce::Colour(band % 2 == 0 ? 0xff191f26 : 0xff151a20);
        EXPECT_EQ(picture.getPixelAt(x, y).getARGB(), expected.getARGB()) << "band " << band;
    }
}

TEST_F(ArpeggiatorPage, PresetsSaveLoadAndRefuseDamagedFiles) {
    auto& main = instance();
    // The preset's name becomes the name of the file, so this one decides which path is looked for
    // below.
    arp().name.assign("Rolling");
    pattern().steps[5] = {.length = 96, .semitone = 7, .velocity = 50};
    main.savePreset();
    pumpMessages(10);
    const auto saved = home.file("User presets").getChildFile("Rolling.lap");
    ASSERT_TRUE(saved.existsAsFile());
    EXPECT_FALSE(editor->dialog.isOpen());

    const auto before = pattern();
    // Cleared first, so that the comparison can succeed only if the load really brings the step
    // back.
    pattern().steps[5] = {};
    main.loadPreset(saved, "Rolling");
    pumpMessages(10);
    EXPECT_EQ(pattern(), before);

    // A slash cannot be part of a file name, so saving has to ask for another name.
    arp().name.assign("a/b");
    main.savePreset();
    pumpMessages(10);
    EXPECT_EQ(editor->dialog.title, "Rename preset");
    editor->dialog.close();

    const auto damaged = home.file("damaged.lap");
    // An empty file, a short text and 45 equal characters: each must be refused before anything
    // reaches the record.
    for (const auto& content : {juce::String(), juce::String("LUMAR4.0 ArpPres\x01\x02"),
                                juce::String::repeatedString("x", 45)}) {
        ASSERT_TRUE(damaged.replaceWithText(content));
        const auto kept = engine().image().arp;
        main.loadPreset(damaged, "damaged");
        pumpMessages(10);
        EXPECT_EQ(editor->dialog.title, "Load preset error");
        // Compares the settings record byte by byte with the copy taken before the load, so a load
        // that fails halfway and leaves some fields changed is caught as well.
        EXPECT_EQ(std::memcmp(&kept, &engine().image().arp, sizeof kept), 0);
        // Closed in each round, so that the title checked next belongs to a new dialog.
        editor->dialog.close();
    }
    main.loadPreset(home.file("missing.lap"), "missing");
    pumpMessages(10);
    EXPECT_TRUE(editor->dialog.message.contains("could not be loaded"));
}

TEST_F(ArpeggiatorPage, NamesOutsideAsciiKeepTheirLetters) {
    // Read explicitly as UTF-8, because juce::String takes a plain char pointer to hold ASCII.
    const auto typed = juce::String::fromUTF8("S\xc3\xbc\xc3\x9f Arp");
    // Switched on first, because a JUCE button ignores triggerClick while it is disabled.
    control<juce::Button>("arpToggle").setToggleState(true, juce::sendNotificationSync);
    pumpMessages(5);
    control<juce::Button>("Preset").triggerClick();
    pumpMessages(10);
    ASSERT_NE(instance().getPresetMenu(), nullptr);
    // Calls the menu's own callback with the name, which stands in for typing it into the list.
    instance().getPresetMenu()->onSave(typed);
    pumpMessages(10);
    EXPECT_TRUE(home.file("User presets").getChildFile(typed + ".lap").existsAsFile())
        << "the file takes the name as it was typed";
    EXPECT_FALSE(editor->dialog.isOpen());

    engine().image().layers[3].properties.name.assign(juce::String::fromUTF8("B\xc3\xa4ss"));
    body().refreshLayerPages();
    EXPECT_EQ(instance(4).getName(), juce::String::fromUTF8("B\xc3\xa4ss"));
}

TEST_F(ArpeggiatorPage, ThePresetButtonOpensAndHidesItsList) {
    control<juce::Button>("arpToggle").setToggleState(true, juce::sendNotificationSync);
    pumpMessages(5);
    auto& button = control<juce::Button>("Preset");
    button.triggerClick();
    pumpMessages(10);
    ASSERT_NE(instance().getPresetMenu(), nullptr);
    EXPECT_TRUE(instance().getPresetMenu()->isVisible());
    button.triggerClick();
    pumpMessages(10);
    // The second click hides the list without destroying it, so the pointer from getPresetMenu()
    // is still good here.
    EXPECT_FALSE(instance().getPresetMenu()->isVisible());
}

TEST_F(ArpeggiatorPage, AnExportSaysWhenItFailsAndWritesTheFileWhenItCan) {
    const auto blocked = home.file("taken.mid");
    // A directory under the file's name makes the export fail on every platform, without relying
    // on file permissions.
    ASSERT_TRUE(blocked.createDirectory());
    EXPECT_FALSE(instance().exportMidiFile(blocked));
    pumpMessages(5);
    EXPECT_EQ(editor->dialog.title, "Export MIDI File");
    editor->dialog.close();

    const auto target = home.file("pattern.mid");
    EXPECT_TRUE(instance(1).exportMidiFile(target));
    // The header of a MIDI file takes 14 bytes and that of a track 8, so a file with a track in it
    // has at least 22 and an empty one fails.
    EXPECT_GT(target.getSize(), 20);
    EXPECT_FALSE(editor->dialog.isOpen());
}

TEST_F(ArpeggiatorPage, TheSaveDialogsNameGainsItsExtensionAndReplacesAFileOnlyWhenAgreed) {
    // The dialog asked about "groove" only; "groove.mid" is another file.
    const auto existing = home.file("groove.mid");
    ASSERT_TRUE(existing.replaceWithText("kept"));
    // Presses a button of the open question: 0 cancels and 1 agrees. An ASSERT in here leaves the
    // lambda alone, not the test.
    const auto answer = [&](int button) {
        pumpMessages(5);
        ASSERT_TRUE(editor->dialog.isOpen());
        EXPECT_EQ(editor->dialog.title, "Export MIDI File");
        EXPECT_TRUE(editor->dialog.message.contains("groove.mid"));
        // The handler is copied out of the dialog before it is called, so the call does not depend
        // on what the dialog does with its own while closing.
        auto press = editor->dialog.resultHandler;
        ASSERT_TRUE(press);
        press(button);
        pumpMessages(5);
    };
    instance().exportToChosenFile(home.file("groove"));
    answer(0);
    EXPECT_EQ(existing.loadFileAsString(), "kept") << "cancelled";
    instance().exportToChosenFile(home.file("groove"));
    answer(1);
    EXPECT_GT(existing.getSize(), 20) << "replaced once agreed";
    EXPECT_FALSE(home.file("groove").exists());

    // A new name, or one typed with its extension, is written at once; a dot in it stays.
    struct Case {
        const char* typed;
        const char* written;
    };
    // The 2 in "take.2" does not count as an extension, so ".mid" is appended, while "loop.midi"
    // already has one that is accepted and stays as it is.
    for (const auto& [typed, written] : {Case{"take.2", "take.2.mid"}, Case{"fresh", "fresh.mid"},
                                         Case{"loop.midi", "loop.midi"}}) {
        instance().exportToChosenFile(home.file(typed));
        pumpMessages(5);
        EXPECT_FALSE(editor->dialog.isOpen()) << typed;
        EXPECT_GT(home.file(written).getSize(), 20) << typed;
    }
}

TEST_F(ArpeggiatorPage, UndoAndRedoBringBackThePatternAndTheGridShowsIt) {
    arp().enabled = 1;
    editor->getDirectMemory().refreshAll();
    editor->refreshAll();
    pumpMessages(10);
    const auto before = pattern();
    ASSERT_NE(before.steps[0].length, 0);
    instance().getPatternEditor().getSelection().set({0});
    command(EditorCommand::remove);
    // The removal has to become a step of its own before undo is called, or there would be nothing
    // to take back.
    waitForUndoStep();
    ASSERT_EQ(pattern().steps[0].length, 0);

    editor->undo();
    // undo() returns before the old pattern is back, so the test pumps messages until the step
    // shows it, and a little longer for the grid to be rebuilt.
    ASSERT_TRUE(pumpUntil([&] { return pattern().steps[0].length != 0; }));
    pumpMessages(20);
    EXPECT_EQ(pattern(), before);
    EXPECT_TRUE(instance().getPatternEditor().getSelection().empty()) << "the grid was rebuilt";

    editor->redo();
    ASSERT_TRUE(pumpUntil([&] { return pattern().steps[0].length == 0; }));
}

// Each of the 20 rounds closes the editor in the middle of something and goes on playing. Odd
// rounds have a settings menu open, even ones a drag on the grid, and every third one the preset
// list on top of that. The tabs go through all 16 layers and then start again with the first four.
TEST_F(ArpeggiatorPage, ClosesCleanlyWhileArpeggiosPlayDuringADragWithPuffsMenusAndChoosers) {
    for (auto& layer : engine().image().layers) {
        layer.properties.enabled = 1;
        layer.arp.enabled = 1;
    }
    engine().update();
    juce::MidiBuffer chord;
    for (const int note : {60, 64, 67})
        chord.addEvent(juce::MidiMessage::noteOn(1, note, uint8_t{100}), 0);
    // The chord gets no note off, so the arpeggios are still running each time the editor goes.
    playStereo(*processor, 0.1, chord);
    for (int round = 0; round < 20; ++round) {
        show();
        engine().instanceRecords().arpSeq.selectedTab = 1 + round % 16;
        editor->refreshAll();
        pumpMessages(2);
        auto& shown = instance(1 + round % 16);
        shown.getPatternEditor().getSelection().set({0, 1});
        // Handed to the grid directly, so that the puffs appear whatever has the keyboard focus.
        juce::ApplicationCommandTarget::InvocationInfo remove(
            Kivo::commandId(Kivo::EditorCommand::remove));
        shown.getPatternEditor().getGrid().perform(remove);
        if (round % 3 == 0)
            if (auto* button = dynamic_cast<juce::Button*>(shown.findControl("Preset")))
                shown.showFXPresetsMenu(*button);
        // In the rounds without a drag, a menu of the settings.
        if (round % 2 == 1)
            control<GUI_DropdownMenu>(round % 4 == 1 ? "mode" : "speed", 1 + round % 16)
                .showPopup();
        if (round % 2 == 0)
            window.buttonDown({shown.getPatternEditor().getGrid(), {40, 200}});
        playStereo(*processor, 0.05);
        pumpMessages(2);
        closeEditor();
        // The button comes up only after the editor is gone, so the release of a drag arrives with
        // its grid already destroyed.
        if (round % 2 == 0)
            window.buttonUp();
        // Checked before any messages are pumped: the puffs must go along with the editor and not
        // when their own time is up.
        EXPECT_EQ(Poof::countAlive(), 0) << "the puffs go with the front panel";
        playStereo(*processor, 0.05);
        openEditor();
    }
    const auto after = playStereo(*processor, 0.3);
    EXPECT_GT(rms(after.left), 1e-4) << "the arpeggios played on";
    closeEditor();
    // Gives menus that close by a posted message the time to do so before the modal components are
    // counted.
    pumpMessages(50);
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0)
        << "no menu or chooser outlives its editor";
}

} // namespace
} // namespace Kivo::test
