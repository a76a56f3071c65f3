// The sequence editor of the arpeggiator page in an open editor over a playing engine: the tools
// and commands edit the notes that the engine then plays where and as high as they were drawn,
// MIDI files dropped (from the desktop, anywhere on the roll, at any scale) or imported become the
// sequence or change nothing and say why, and damaged views and sequences draw within bounds.

#include "engine/edits/PartPresets.h"
#include "support/LogCapture.h"
#include "ui/pages/SamePixels.h"
#include "ui/pages/arpeggiator/ArpeggiatorFixture.h"
#include "ui/parts/patterns/Poof.h"
#include "ui/support/FileDrops.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>
#include <functional>
#include <limits>

namespace Kivo::test {
namespace {

using SeqNotes::NoteList;

// Starts each test with the arpeggiator on, in sequence mode, over eight steps and an empty
// sequence. Tests write straight into the engine's memory through `arp()` and `sequence()`, which
// the editor does not notice by itself, so such a write is followed by `refresh()` or by a refresh
// of the one address that changed.
struct SequencerPage : ArpeggiatorPage {
    SequencerPage() {
        arp().enabled = 1;
        arp().mode = ArpMode::sequence;
        arp().length = 8;
        arp().gate = 100;
        sequence() = SeqNotes::encode({}, 8, 0);
        refresh();
    }
    void refresh() {
        editor->getDirectMemory().refreshAll();
        editor->refreshAll();
        pumpMessages(10);
    }
    // A reference into the engine's image: assigning to it changes what plays, while `const auto
    // before = sequence()` takes a copy to compare with later.
    SEQUENCE_PRESET& sequence() { return engine().image().sequence; }
    GUI_SeqPatternEditorGroup& seq(int tab = 0) { return instance(tab).getSequenceEditor(); }
    GUI_SeqPatternEditor& roll(int tab = 0) { return seq(tab).getGrid(); }
    // Decodes the engine's record, not the editor's own list, so it shows an edit only once the
    // editor has written it back.
    NoteList stored() { return SeqNotes::decode(sequence()); }
    /// The middle of a step's cell on a pitch's row.
    juce::Point<int> cell(float step, int pitch) {
        // Rows count down from the highest pitch. With steps 60 pixels wide and rows of 10, step 2
        // on the pitch two below the highest gives x = 150 and y = 25.
        const float width = roll().getStepWidth(), row = seq().getRowHeight();
        return {int(step * width + width * 0.5f),
                int((float(SeqNotes::highestPitch - pitch) + 0.5f) * row)};
    }
    // Performs the command on the first tab's roll itself, so neither key mappings nor keyboard
    // focus play a part.
    void seqCommand(EditorCommand id) {
        juce::ApplicationCommandTarget::InvocationInfo info(Kivo::commandId(id));
        roll().perform(info);
        pumpMessages(5);
    }
    void setTool(PatternEditTool tool) {
        engine().instanceRecords().arpSeq.patternEditTool = tool;
        editor->getDirectMemory().refresh(&engine().instanceRecords().arpSeq.patternEditTool);
    }
    /// Makes an edit of the notes, which the editor commits a moment later, and waits until that
    /// commit has reached the engine, so that what plays next plays the edit. False when none came.
    template <typename Edit>
    bool committed(Edit&& edit) {
        // The count is read before the edit, since a commit that arrived during it would otherwise
        // be missed. The wait ends at the first change of the count, so each edit whose sound
        // matters needs its own call.
        const auto commits = [&] { return engine().getRestReport().stirs; };
        const auto before = commits();
        edit();
        return pumpUntil([&] { return commits() != before; });
    }
    /// The first half second of a held key.
    Signal heldKey(int note = 60) {
        // Asks for two seconds from a reset, so that every call starts at the first step and two
        // calls can be compared.
        return playHeld({.seconds = 2.0, .keys = {note}, .fromReset = true}).left;
    }
    juce::File writeMidi(const juce::MidiFile& midi, const juce::String& name) {
        const auto file = home.file().getChildFile(name);
        // JUCE opens an existing file at its end, so without the rewind and the truncation a
        // second write would append to the first. The stream closes on return, before the caller
        // reads the file.
        juce::FileOutputStream out(file);
        out.setPosition(0);
        out.truncate();
        midi.writeTo(out, 1);
        return file;
    }
    // Each triple is key, start and end, in ticks at 96 to the quarter note: {67, 96, 120} is key
    // 67 from the second beat for a quarter of a beat.
    static juce::MidiFile fileOf(std::initializer_list<std::array<int, 3>> notes) {
        juce::MidiMessageSequence track;
        for (const auto& [note, on, off] : notes) {
            track.addEvent(juce::MidiMessage::noteOn(1, note, uint8_t{100}), on);
            track.addEvent(juce::MidiMessage::noteOff(1, note), off);
        }
        track.updateMatchedPairs();
        juce::MidiFile file;
        file.setTicksPerQuarterNote(96);
        file.addTrack(track);
        return file;
    }
};

TEST_F(SequencerPage, ThePencilDrawsNotesThatPlayWhereAndAsHighAsTheyWereDrawn) {
    ASSERT_TRUE(seq().isShowing()) << "seq mode shows the sequence editor";
    EXPECT_FALSE(instance().getPatternEditor().isVisible());
    EXPECT_EQ(countOnsets(heldKey()), 0) << "an empty sequence plays nothing";

    for (const int step : {0, 3, 6})
        ASSERT_TRUE(committed([&] { window.click({roll(), cell(float(step), 0)}); }));
    // A step is 32 units long, so steps 0, 3 and 6 start at 0, 96 and 192, and a drawn note fills
    // its step.
    EXPECT_EQ(stored(), (NoteList{{0, 32, 0, 127}, {96, 32, 0, 127}, {192, 32, 0, 127}}));
    EXPECT_EQ(seq().getSelection().toArray(), std::vector<int>{2}) << "the new note is selected";
    // Eight steps of an eighth at 120 beats a minute last two seconds: three notes in them.
    EXPECT_EQ(countOnsets(slice(heldKey(), 0.0, 1.9)), 3);

    // The first note sounds for a quarter of a second; the slice stays within it, clear of its
    // start and its end.
    const double low = pitch(slice(heldKey(), 0.05, 0.2));
    // The last click left only note 2 selected, but the pitch is measured on note 0.
    seqCommand(EditorCommand::selectAll);
    ASSERT_TRUE(committed([&] { seqCommand(EditorCommand::octaveUp); }));
    EXPECT_EQ(stored()[0].pitch, 12);
    const double high = pitch(slice(heldKey(), 0.05, 0.2));
    EXPECT_NEAR(centsBetween(high, low), 1200.0, 30.0) << low << " Hz, then " << high << " Hz";
}

TEST_F(SequencerPage, DragsMoveResizeLassoEraseAndPaint) {
    sequence() = SeqNotes::encode({{32, 32, 0, 100}}, 8, 0);
    refresh();
    const int width = int(roll().getStepWidth()), row = int(seq().getRowHeight());
    // The drags below grab a note 4 pixels from its right edge and move it by a fifth of a step,
    // which needs steps of some width.
    ASSERT_GT(width, 20);

    // Two step widths are 64 units, so the start goes from 32 to 96.
    window.drag({roll(), cell(1.0f, 0)}, {width * 2, -row * 3});
    EXPECT_EQ(stored(), (NoteList{{96, 32, 3, 100}})) << "whole steps right, three rows up";

    const auto box = roll().getNoteBounds(0);
    window.drag({roll(), {box.getRight() - 4, box.getCentreY()}}, {width, 0});
    EXPECT_EQ(stored()[0].length, 64) << "the right edge, in quarter steps";
    // `box` was taken before the first resize, so the edge now lies one step width further right.
    // A fifth of a step is 6.4 units, which gives 6 whole ones and a length of 70.
    window.drag({roll(), {box.getRight() - 4 + width, box.getCentreY()}}, {width / 5, 0}, shift);
    EXPECT_EQ(stored()[0].length, 64 + 32 / 5 * 1) << "with Shift in 1/32 steps";
    const auto moved = roll().getNoteBounds(0);
    window.drag({roll(), {moved.getX() + 3, moved.getCentreY()}}, {-width, 0});
    // The start moves from 96 to 64 while the end stays at 96 + 70 = 166.
    EXPECT_EQ(stored()[0].start, 64) << "the left edge keeps the end";
    EXPECT_EQ(stored()[0].end(), 96 + 64 + 6);

    // Paint a stroke along row 5, wandering upwards; with Shift it follows the pointer.
    setTool(PatternEditTool::paint);
    window.buttonDown({roll(), cell(0.0f, 5)});
    window.moveBy({width, -row * 2});
    window.moveBy({width, -row * 2});
    window.buttonUp();
    auto notes = stored();
    // Steps 0, 1 and 2 each get a note on row 5, although the pointer ended four rows higher. The
    // fourth note is the one dragged before.
    EXPECT_EQ(notes.size(), 4u);
    EXPECT_EQ(std::count_if(notes.begin(), notes.end(), [](auto& n) { return n.pitch == 5; }), 3);

    setTool(PatternEditTool::lasso);
    // The box runs from the middle of step 0 to the end of step 1 and from pitch 7 down to 4, so
    // it misses the longer note on pitch 3.
    window.drag({roll(), cell(0.0f, 7)}, {width + width / 2, row * 3});
    EXPECT_EQ(seq().getSelection().size(), 2) << "two of the painted notes";
    // This box lies in the second half of step 2, over the third painted note, and still ends
    // above pitch 3.
    window.drag({roll(), cell(2.0f, 8)}, {width / 2, row * 4}, ctrl);
    EXPECT_EQ(seq().getSelection().size(), 3) << "Ctrl adds to the selection";
    window.hover({roll(), {1, 1}}); // Ctrl let go

    setTool(PatternEditTool::eraser);
    // Counted before the click, so the test asks only that erasing adds puffs, not that none were
    // alive.
    const int puffs = Poof::countAlive();
    // The note on pitch 3 runs from 64 to 166, so the middle of step 3 is inside it, though it
    // starts a step earlier.
    window.click({roll(), cell(3.0f, 3)});
    EXPECT_EQ(stored().size(), 3u);
    EXPECT_GT(Poof::countAlive(), puffs);

    // The velocity strip: the top gives 127, the foot 0.
    auto& strip = seq().getVelocityBar();
    window.click({strip, {int(roll().getStepWidth() * 0.5f), 0}});
    EXPECT_EQ(stored()[0].velocity, 127);
    window.click({strip, {int(roll().getStepWidth() * 0.5f), strip.getHeight() - 1}});
    EXPECT_EQ(stored()[0].velocity, 0);
}

TEST_F(SequencerPage, TheCommandsEditTheSelectionAndTheWheelZoomsAboutThePointer) {
    sequence() = SeqNotes::encode({{0, 32, -40, 100}, {32, 32, 0, 100}}, 8, 0);
    refresh();
    seq().getSelection().set({0, 1});
    seqCommand(EditorCommand::octaveDown);
    // A full octave would take the first note to -52. The whole selection moves by the 8 semitones
    // that fit, so the second note lands on -8 and the interval between them stays.
    EXPECT_EQ(stored()[0].pitch, -48) << "the lowest note stops at the bottom row";
    EXPECT_EQ(stored()[1].pitch, -8);
    seqCommand(EditorCommand::moveRight);
    EXPECT_EQ(stored()[0].start, 32);
    seqCommand(EditorCommand::duplicate);
    EXPECT_EQ(stored().size(), 4u);
    // The copies come after the originals in the list and take over the selection. Inverting it
    // therefore picks the originals, and removing those leaves the copies.
    EXPECT_EQ(seq().getSelection().toArray(), (std::vector<int>{2, 3}));
    seqCommand(EditorCommand::invertSelection);
    EXPECT_EQ(seq().getSelection().toArray(), (std::vector<int>{0, 1}));
    seqCommand(EditorCommand::remove);
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_TRUE(seq().getSelection().empty());

    // Alt and the wheel over an empty place change the nearest note's velocity.
    const auto empty =
        roll().getNoteBounds(1).getTopLeft().translated(4, -3 * int(seq().getRowHeight()));
    window.wheel({roll(), empty}, 0.2f, alt);
    EXPECT_EQ(stored()[1].velocity, 100 + 10);
    // Shift and the wheel nudge it by an eighth of a step.
    const int before = stored()[1].start;
    window.wheel({roll(), empty}, 0.2f, shift);
    // A step has 32 units, so an eighth of one is 4.
    EXPECT_EQ(stored()[1].start, before + 4);

    // Ctrl and the wheel zoom about the pointer: the unit under it stays there.
    arp().length = 64;
    editor->getDirectMemory().refresh(&arp().length);
    seq().setStepWidth(60.0f);
    seq().setScrollX(300.0f);
    const auto point = cell(8.0f, 0);
    auto* viewport = seq().getItemViewport(roll());
    const float inView = float(point.x) - seq().getScrollX();
    // The middle of step 8 lies at x = 510, so the pointer is 210 pixels into the view and the
    // unit under it is 8.5.
    const float unit = float(point.x) / seq().getStepWidth();
    // Aimed at the viewport, because a position in the roll would shift on screen with the scroll.
    window.wheel({*viewport, {int(inView), 40}}, 0.3f, ctrl);
    EXPECT_GT(seq().getStepWidth(), 60.0f);
    EXPECT_NEAR((seq().getScrollX() + inView) / seq().getStepWidth(), unit, 0.05f);
    const float rows = seq().getRowHeight();
    window.wheel({*viewport, {int(inView), 40}}, 0.3f, ctrl | shift);
    EXPECT_GT(seq().getRowHeight(), rows) << "with Shift too, the rows";
}

TEST_F(SequencerPage, AMidiFileDroppedFromTheDesktopAnywhereOnTheRollIsTakenAtEveryScale) {
    const auto tune = writeMidi(fileOf({{60, 0, 48}, {67, 96, 120}}), "tune.mid");
    // A step of an eighth is 48 ticks or 32 units, so ticks 96 to 120 become start 64 and length
    // 16. Pitch counts from key 48, which puts key 67 at 19.
    const NoteList heard{{0, 32, 12, 100}, {64, 16, 19, 100}};
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        editor->setScale(scale);
        pumpMessages(20);
        const auto spots = spotsInside(window, roll());
        // With no spots the loop below would pass without dropping anything.
        ASSERT_FALSE(spots.empty());
        for (const auto& [hit, at] : spots) {
            SCOPED_TRACE(at.toString());
            // Emptied before every drop, since the result of the previous one would otherwise pass
            // for this one.
            sequence() = SeqNotes::encode({}, 8, 0);
            refresh();
            ASSERT_TRUE(dropFiles(window, {roll(), at}, {tune.getFullPathName()}));
            EXPECT_TRUE(pumpUntil([&] { return stored() == heard; }));
        }
    }
    editor->setScale(1.0f);
    pumpMessages(20);
}

TEST_F(SequencerPage, AMidiFileDroppedOrImportedBecomesTheSequenceOrChangesNothing) {
    const auto good = writeMidi(fileOf({{60, 0, 48}, {67, 96, 120}}), "tune.mid");
    EXPECT_TRUE(roll().isInterestedInFileDrag({good.getFullPathName()}));
    EXPECT_FALSE(roll().isInterestedInFileDrag({good.getFullPathName(), good.getFullPathName()}));
    EXPECT_FALSE(
        roll().isInterestedInFileDrag({home.file().getChildFile("a.txt").getFullPathName()}));

    // Calls the roll's handler directly; the way through the window is covered by the test above.
    roll().filesDropped({good.getFullPathName()}, 10, 10);
    pumpMessages(10);
    // At 1/8 a step is half a quarter note: 48 ticks, 32 units.
    EXPECT_EQ(stored(), (NoteList{{0, 32, 12, 100}, {64, 16, 19, 100}}));
    // The last note ends at 64 + 16 = 80 units, two and a half steps, which rounds up to 3.
    EXPECT_EQ(arp().length, 3);

    const auto before = sequence();
    const auto broken = home.file().getChildFile("broken.mid");
    // Starts with the chunk name of a MIDI header but has no valid header after it.
    ASSERT_TRUE(broken.replaceWithText("MThd but not really"));
    juce::String told;
    roll().onImportFailed = [&](const juce::String& why) { told = why; };
    roll().filesDropped({broken.getFullPathName()}, 10, 10);
    EXPECT_EQ(sequence(), before) << "an unreadable file leaves the sequence";
    EXPECT_EQ(arp().length, 3);
    EXPECT_TRUE(told.isNotEmpty()) << "and says so";

    // "Import" switches to seq mode only for a file that it takes.
    arp().mode = ArpMode::upAndDown;
    refresh();
    auto smpte = fileOf({{60, 0, 48}});
    // SMPTE timing counts fractions of a frame instead of fractions of a quarter note, so it gives
    // no note values to lay on the steps.
    smpte.setSmpteTimeFormat(25, 40);
    EXPECT_FALSE(instance().importMidiFile(writeMidi(smpte, "frames.mid")));
    EXPECT_EQ(arp().mode, ArpMode::upAndDown);
    EXPECT_EQ(sequence(), before);
    EXPECT_FALSE(instance().importMidiFile(writeMidi(juce::MidiFile(), "empty.mid")));
    EXPECT_EQ(arp().mode, ArpMode::upAndDown);
    // Waits for the commit, because the check below listens to the engine.
    ASSERT_TRUE(committed([&] { EXPECT_TRUE(instance().importMidiFile(good)); }));
    EXPECT_EQ(arp().mode, ArpMode::sequence);
    EXPECT_TRUE(seq().isShowing());
    // Three steps of an eighth: both notes in the first 0.75 s.
    EXPECT_EQ(countOnsets(slice(heldKey(), 0.0, 0.7)), 2) << "the imported notes play";
}

TEST_F(SequencerPage, UndoBringsBackTheSequenceAndAReloadEndsADrag) {
    sequence() = SeqNotes::encode({{0, 32, 0, 100}, {64, 32, 5, 100}}, 8, 0);
    refresh();
    // Lets the starting state become an undo step of its own; the second wait does the same for
    // the removal, so a single undo lands exactly here.
    waitForUndoStep();
    const auto before = sequence();
    seq().getSelection().set({0});
    seqCommand(EditorCommand::remove);
    waitForUndoStep();
    ASSERT_EQ(stored().size(), 1u);
    editor->undo();
    ASSERT_TRUE(pumpUntil([&] { return stored().size() == 2; }));
    ASSERT_TRUE(waitForPresetWorker());
    // Compares the whole record, once the worker is done, and not just the decoded notes.
    EXPECT_EQ(sequence(), before);
    EXPECT_EQ(seq().getNotes().size(), 2u) << "the grid shows the sequence it brought back";

    // A sequence that arrives while a note is dragged ends the drag and stays.
    const int width = int(roll().getStepWidth());
    window.buttonDown({roll(), cell(0.0f, 0)});
    window.moveBy({width, 0});
    const auto loaded = SeqNotes::encode({{128, 32, -3, 60}}, 8, 0);
    sequence() = loaded;
    // Tells the editor in the middle of the drag. If the drag went on, the next move would write
    // the old notes over the loaded ones.
    editor->getDirectMemory().refresh(&sequence());
    window.moveBy({width, 0});
    window.buttonUp();
    EXPECT_EQ(sequence(), loaded);

    // A sequence loaded while the page is hidden, with no word to the editor, is not
    // overwritten by the old list when the length changes next.
    editor->showPage(PageId::librarian);
    pumpMessages(5);
    const auto quiet = SeqNotes::encode({{32, 64, 9, 99}, {96, 32, 2, 50}}, 8, 0);
    sequence() = quiet;
    arp().length = 12;
    // Only the length is announced. The editor has to fetch the notes anew before it encodes them
    // for 12 steps, or its old list would replace them.
    editor->getDirectMemory().refresh(&arp().length);
    // The expected notes take the same way through `encode` at 12 steps, so whatever it does to
    // notes at that length is on both sides.
    EXPECT_EQ(stored(), SeqNotes::decode(SeqNotes::encode(SeqNotes::decode(quiet), 12, 0)));
    show();
    EXPECT_EQ(seq().getNotes(), stored());
}

TEST_F(SequencerPage, KeysReachTheSequenceWhoseFrameHasTheFocus) {
    sequence() = SeqNotes::encode({{0, 32, 0, 100}}, 8, 0);
    refresh();
    editor->setupKeyMappings();
    pumpMessages(5);
    seq().getSelection().set({0});
    control<juce::Component>("focusRect").grabKeyboardFocus();
    EXPECT_TRUE(window.press(juce::KeyPress::upKey));
    EXPECT_EQ(stored()[0].pitch, 1);
    // The step editor of the same instance is hidden in seq mode and takes no keys.
    const auto steps = pattern();
    // Gives the hidden step editor something to edit, so a key that reached it would change the
    // pattern.
    instance().getPatternEditor().getSelection().set({0});
    EXPECT_TRUE(window.press(juce::KeyPress::upKey));
    EXPECT_EQ(stored()[0].pitch, 2);
    EXPECT_EQ(pattern(), steps);
}

TEST_F(SequencerPage, APlayingStepDrawsAgainOnlyTheNotesThatBeginOrEndSounding) {
    // Two notes one after the other, and a long one over both.
    sequence() = SeqNotes::encode({{0, 32, 0, 100}, {32, 32, 4, 100}, {0, 64, 7, 100}}, 8, 0);
    refresh();
    const auto& notes = seq().getNotes();
    // Notes are looked up by pitch, which is unique here, so the test does not depend on the order
    // of the decoded list.
    const auto indexOf = [&](int pitch) {
        return int(std::ranges::find(notes, pitch, &SeqNotes::SeqNote::pitch) - notes.begin());
    };
    const auto boxOf = [&](int pitch) { return roll().getNoteBounds(indexOf(pitch)); };
    struct Case {
        // Play positions before and after a move, in units of 32 to a step.
        float from, to;
        std::vector<int> redrawn, kept;
    };
    // From 16 to 48 the note on pitch 0 ends at 32, the one on 4 begins there and the one on 7
    // sounds throughout. From 16 to 20 nothing changes. From -32, before the start, to 8 the notes
    // on 0 and 7 begin, and from 48 to 80 those on 4 and 7 end at 64.
    for (const auto& c : {Case{16.0f, 48.0f, {0, 4}, {7}}, Case{16.0f, 20.0f, {}, {0, 4, 7}},
                          Case{-32.0f, 8.0f, {0, 7}, {4}}, Case{48.0f, 80.0f, {4, 7}, {0}}}) {
        const auto area = roll().getPlayChangeArea(c.from, c.to);
        for (const int pitch : c.redrawn)
            EXPECT_TRUE(area.containsRectangle(boxOf(pitch))) << c.from << " " << pitch;
        // Shrunk by 2 pixels, so a redrawn neighbour may touch the rim of a note that stays as it
        // is.
        for (const int pitch : c.kept)
            EXPECT_FALSE(area.intersects(boxOf(pitch).reduced(2))) << c.from << " " << pitch;
    }
}

TEST_F(SequencerPage, DamagedViewsAndSequencesDrawWithinBounds) {
    // The damaged values are written with no editor open, so the next one meets them as it is
    // built.
    closeEditor();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    auto& views = engine().instanceRecords().arpSeq;
    const float sizes[] = {0.0f, -4.0f, nan, std::numeric_limits<float>::infinity(), 1e30f};
    for (size_t tab = 0; tab < std::size(sizes); ++tab) {
        views.seqEditorStepWidth[tab] = sizes[tab];
        // Shifted by two places so that width and height are damaged in different ways: tab 0 has
        // width 0 and a row height of NaN, tab 3 an infinite width and height 0.
        views.seqEditorRowHeight[tab] = sizes[(tab + 2) % std::size(sizes)];
        views.seqEditorScroll[tab] = tab % 2 == 0 ? -500 : std::numeric_limits<int32_t>::max();
        views.seqEditorScrollY[tab] = tab % 2 == 1 ? -500 : std::numeric_limits<int32_t>::max();
    }
    auto& layers = engine().image().layers;
    arp().enabled = 0;
    for (int layer = 0; layer < 4; ++layer) {
        layers[size_t(layer)].properties.enabled = 1;
        layers[size_t(layer)].arp.mode = ArpMode::sequence;
    }
    layers[0].arp.length = 0;
    layers[1].sequence.count = 32767;
    layers[2].arp.length = 256;
    // Starts on the last of the 256 steps, at 8160, with a length that runs far past the end.
    layers[2].sequence = SeqNotes::encode({{255 * 32, 65535, 79, 127}}, 256, 0);
    layers[3].arp.length = -9;
    openEditor();
    show();
    for (int tab = 0; tab < int(std::size(sizes)); ++tab) {
        body().showPage(tab);
        pumpMessages(2);
        auto& group = seq(tab);
        EXPECT_TRUE(std::isfinite(group.getStepWidth())) << tab;
        // NaN fails every comparison, so these checks rule it out as well as negative values.
        EXPECT_GE(group.getRowHeight(), 0.0f) << tab;
        EXPECT_GE(group.getScrollX(), 0.0f) << tab;
        EXPECT_GE(group.getScrollY(), 0.0f) << tab;
        EXPECT_LE(group.getNotes().size(), size_t(SeqNotes::maxNotes)) << tab;
        EXPECT_FALSE(snapshot(group).isNull());
        window.click({group.getGrid(), {5, 5}});
    }
}

TEST_F(SequencerPage, TheKeyboardPlaysAndTheLoopPointZoomAndMiddleButtonMoveTheView) {
    sequence() = SeqNotes::encode({{0, 32, 0, 100}, {96, 32, 5, 100}, {160, 32, 7, 90}}, 8, 0);
    arp().length = 32;
    refresh();
    auto& keys = seq().getKeyboard().getKeyboard();
    auto& state = processor->keyboardState;
    // The keys scroll along with the rows, so the point is taken 20 pixels below the scroll
    // position to fall on a visible key.
    window.buttonDown({keys, {keys.getWidth() - 4, int(seq().getScrollY()) + 20}});
    // Which key lies there depends on the scroll position, so the one that sounds is searched for.
    int held = -1;
    for (int note = 0; note < 128; ++note)
        if (state.isNoteOn(1, note))
            held = note;
    window.buttonUp();
    EXPECT_GE(held, 0) << "a key of the strip plays through the instrument";
    EXPECT_FALSE(state.isNoteOn(1, held));

    // The loop point rewrites the sequence's loop fields at once.
    seq().getTimeBar().onLoopPointMoved(4);
    EXPECT_EQ(arp().loopStart, 4);
    // Step 4 begins at 128 units; the note at 96 is before it, so the first looped one is the note
    // at 160, index 2.
    EXPECT_EQ(sequence().firstLooped, 2);
    // The way from the last note to the first looped one of the next pass: 1024 - 160 = 864 to the
    // end, then 160 - 128 = 32 from the loop point, 896 together.
    EXPECT_EQ(sequence().wrap, 32 * 32 + 160 - (4 * 32 + 160));
    seq().getTimeBar().onLoopPointMoved(400);
    EXPECT_EQ(arp().loopStart, 31) << "never past the last step";
    seq().getTimeBar().onLoopPointMoved(-3);
    EXPECT_EQ(arp().loopStart, 0);

    // Dragging the zoom control up by 50 pixels adds 5 to every row, about the view's centre.
    seq().setRowHeight(10.0f);
    // The row in the middle of the view, as a fraction; dividing by the new height of 15
    // afterwards must give the same row.
    const float centre = (seq().getScrollY() + seq().getVisibleHeight() / 2) / 10.0f;
    window.drag(seq().getZoom(), {0, -50});
    EXPECT_NEAR(seq().getRowHeight(), 15.0f, 0.01f);
    EXPECT_NEAR((seq().getScrollY() + seq().getVisibleHeight() / 2) / 15.0f, centre, 0.1f);

    // The middle button pans, and a hand scroll ends following the playhead.
    engine().instanceRecords().arpSeq.followPlayPosition = 1;
    seq().setPlayPosition(2.0f);
    seq().setStepWidth(80.0f);
    seq().setScrollX(200.0f);
    const float x = seq().getScrollX(), y = seq().getScrollY();
    // A point inside the visible part, given in the roll's own coordinates, hence the scroll
    // offset.
    const auto inView = seq().getItemViewport(roll())->getViewPosition() + juce::Point{100, 100};
    window.drag({roll(), inView}, {-60, 30}, juce::ModifierKeys::middleButtonModifier);
    // The content follows the pointer: 60 pixels to the left scroll 60 further right, and 30 down
    // scroll 30 up, but not past the top.
    EXPECT_FLOAT_EQ(seq().getScrollX(), x + 60.0f);
    EXPECT_FLOAT_EQ(seq().getScrollY(), std::max(0.0f, y - 30.0f));
    EXPECT_EQ(engine().instanceRecords().arpSeq.followPlayPosition, 0);
    EXPECT_EQ(stored().size(), 3u) << "panning edits nothing";
}

TEST_F(SequencerPage, ClosesCleanlyDuringADragWithPuffsAChooserAndAPresetLoad) {
    const auto notes =
        SeqNotes::encode({{0, 32, 0, 100}, {64, 32, 4, 100}, {128, 64, 7, 90}}, 8, 0);
    arp().enabled = 0;
    for (auto& layer : engine().image().layers) {
        layer.properties.enabled = 1;
        layer.arp = arp();
        // The copy brings along the switch that was just turned off, so it is turned on again for
        // each layer.
        layer.arp.enabled = 1;
        layer.sequence = notes;
    }
    engine().update();
    const auto lap = home.file().getChildFile("during.lap");
    ASSERT_TRUE(parts::writeArpPreset(engine(), 0, lap));
    juce::MidiBuffer chord;
    for (const int note : {60, 64, 67})
        chord.addEvent(juce::MidiMessage::noteOn(1, note, uint8_t{100}), 0);
    playStereo(*processor, 0.1, chord);
    // Visits tabs 1 to 16 and then 1 to 4 again, whose notes earlier rounds have already changed.
    // The import runs every third round and the preset load every fourth, so they meet the drag
    // singly, together and not at all.
    for (int round = 0; round < 20; ++round) {
        const int tab = 1 + round % 16;
        engine().instanceRecords().arpSeq.selectedTab = tab;
        show();
        editor->refreshAll();
        pumpMessages(2);
        auto& shown = instance(tab);
        auto& grid = shown.getSequenceEditor().getGrid();
        if (!shown.getSequenceEditor().getNotes().empty()) {
            // The button stays down until the editor is gone, so closing it has to end the drag.
            window.buttonDown({grid, grid.getNoteBounds(0).getCentre()});
            window.moveBy({int(grid.getStepWidth()), 0});
        }
        // Deletes a note while another is being dragged, which also starts puffs.
        grid.deleteNotes({1});
        // Without a file the import asks for one, which leaves a chooser open when the editor
        // closes.
        if (round % 3 == 0)
            shown.importMidiFile();
        if (round % 4 == 0)
            shown.loadPreset(lap, "during");
        playStereo(*processor, 0.05);
        pumpMessages(2);
        closeEditor();
        // Released only now, when the grid that took the press no longer exists.
        window.buttonUp();
        EXPECT_EQ(Poof::countAlive(), 0) << "the puffs go with the front panel";
        // The engine must go on playing with no editor attached.
        playStereo(*processor, 0.05);
        openEditor();
    }
    // A preset load ends the held notes; the chord again, over a whole pattern, so that it
    // meets a note whichever were deleted.
    const auto after = playStereo(*processor, 2.2, chord);
    EXPECT_GT(rms(after.left), 1e-4) << "the sequences played on";
}

TEST_F(SequencerPage, TheKeptPictureEqualsAFreshOneAfterEveryKindOfChange) {
    // A chord, overlapping notes and a dense run, more than the grid draws again one by one.
    NoteList notes{{0, 64, 0, 100}, {0, 64, 4, 90}, {0, 64, 7, 80}, {16, 48, 4, 127}};
    // Forty notes, one every 6 units and 10 to 16 long, so neighbours overlap in time. The last
    // ends at 248, inside the eight steps' 256.
    for (int i = 0; i < 40; ++i)
        notes.push_back({i * 6, 10 + i % 7, -3 + i % 9, 20 + 2 * i});
    sequence() = SeqNotes::encode(notes, 8, 0);
    refresh();
    auto& grid = roll();
    // The editor's own list. Changing it here tells the grid nothing, so the grid has to find out
    // while painting that its kept picture is out of date.
    auto& list = seq().getNotes();
    auto* view = seq().getItemViewport(grid);
    ASSERT_NE(view, nullptr);
    const auto picture = [&](float scale) {
        return grid.createComponentSnapshot(view->getViewArea(), true, scale);
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes build on one another and run again at the second scale, starting from what the
    // first pass left. There "nothing" checks that tiles kept at scale 1 are not used for scale 2.
    const Change changes[] = {
        {"nothing", [] {}},
        {"a velocity", [&] { list[1].velocity = 30; }},
        {"a note moved", [&] { list[2] = {96, 40, 12, 64}; }},
        {"the selection", [&] { seqCommand(EditorCommand::selectAll); }},
        {"the selection cleared", [&] { seqCommand(EditorCommand::selectNone); }},
        {"the playhead", [&] { grid.setPlayPosition(0.75f); }},
        {"a note deleted", [&] { list.erase(list.begin()); }},
        {"every note shifted",
         [&] {
             for (auto& note : list)
                 note.start += 3;
         }},
        {"a scroll",
         [&] {
             view->setViewPosition(view->getViewPositionX() + 5, view->getViewPositionY() + 37);
         }},
        {"a zoom", [&] { seqCommand(EditorCommand::zoomIn); }},
    };
    for (const float scale : {1.0f, 2.0f})
        for (const auto& change : changes) {
            change.make();
            // Taken before the picture is forgotten, so it may reuse tiles from the previous
            // round. The fresh one after it leaves the tiles that the next change starts from.
            const auto kept = picture(scale);
            grid.forgetPicture();
            EXPECT_TRUE(samePixels(kept, picture(scale))) << change.what << " at " << scale;
            // Without tiles both pictures would be fresh and the comparison would prove nothing.
            EXPECT_GT(grid.getPictureTiles().tileCount(), 0) << change.what;
        }
    // Only the grid that painted last keeps its tiles.
    body().showPage(1);
    pumpMessages(5);
    (void)seq(1).getGrid().createComponentSnapshot({0, 0, 50, 50}, true, 1.0f);
    EXPECT_EQ(grid.getPictureTiles().tileCount(), 0);
}

} // namespace
} // namespace Kivo::test
