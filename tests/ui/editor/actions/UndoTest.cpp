/*
 * Tests undo and redo through a live editor: dial moves, structural edits, preset loads and states
 * restored by the host are undone and redone, then compared with the image, the preset file, the
 * librarian's selection or the sound. Edits become steps through a snapshot timer that calls the
 * editor's onUndoSnapshot, which the fixture wraps to note the time of each call. A test therefore
 * edits, pumps messages until the step has come, and only then undoes. Loads run on the preset
 * worker, which has to be waited for after the load and after an undo or redo that crosses it. The
 * last test checks the stored extra data by itself.
 */
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "engine/edits/LiveEdits.h"
#include "engine/edits/OscillatorEdits.h"
#include "services/content/LayerNames.h"
#include "support/TempFolder.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/actions/UndoSnapshots.h"
#include "ui/pages/header/PresetTemplates.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/parts/librarymodel/ViewState.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace Kivo::test {
namespace {

// The dial belongs to the test but is bound to the first layer's amp volume through the editor's
// direct memory, so that setting it edits the image as a control of the editor would.
struct Undo : EditorTest {
    Undo() {
        openEditor();
        // A juce::Slider starts with a range of 0 to 10, which would clamp most values set below.
        volume.setRange(0, 127, 1);
        editor->getDirectMemory().add(volume, BoundField(layer().amp.volume));
        takeSnapshot = editor->onUndoSnapshot;
        editor->onUndoSnapshot = [this] {
            // The time is noted before the snapshot is made, so a move that comes later can't seem
            // to be part of the step.
            steps.push_back(Clock::now());
            takeSnapshot();
        };
        // The front panel's first refresh asks for the step that a test's edits start from; on a
        // busy machine the first pictures of the window may hold its timer up for long.
        EXPECT_TRUE(pumpUntil([this] { return !steps.empty(); })) << "the first showing's step";
        // Tests count only their own steps, so the one from the first showing is dropped.
        steps.clear();
    }
    // The wrapper captures this and writes to steps, which is destroyed before the inherited
    // editor. The editor's own callback is put back first, so that a late timer tick can't reach a
    // dead vector.
    ~Undo() override {
        if (editor)
            editor->onUndoSnapshot = takeSnapshot;
    }

    using Clock = std::chrono::steady_clock;

    /// Asks for a step as an edit does, and waits until the snapshot timer has taken it.
    [[nodiscard]] bool takeStep() {
        // Read before the request, so that an earlier step can't end the wait. The result is false
        // if no new step comes in time.
        const auto taken = steps.size();
        editor->requestUndoSnapshot(false);
        return pumpUntil([&] { return steps.size() > taken; });
    }

    LAY_PRESET& layer() { return engine().image().layers[0]; }
    // Copies the bytes, so that two moments can be compared after the live image has moved on.
    Bytes image() {
        return Bytes(bytesOf(engine().image()).begin(), bytesOf(engine().image()).end());
    }

    /// Moves the dial as a mouse would, a few milliseconds apart. Returns when each move began.
    std::vector<Clock::time_point> burst(const std::vector<int>& values) {
        std::vector<Clock::time_point> moves;
        for (const int value : values) {
            // Noted before the value changes, so that a step caused by this move can't carry an
            // earlier time than the move.
            moves.push_back(Clock::now());
            // The synchronous notification writes the bound field before setValue returns, not in
            // some later message.
            volume.setValue(value, juce::sendNotificationSync);
            pumpMessages(8);
        }
        return moves;
    }

    juce::Slider volume;
    std::function<void()> takeSnapshot;   ///< the editor's own
    std::vector<Clock::time_point> steps; ///< when the snapshot timer took each step
};

TEST_F(Undo, ABurstOfDialMovesIsOneStep) {
    // Judged by the moves and the steps as they came: a busy machine may hold two moves apart for
    // longer than the wait, and those are rightly two steps.
    ASSERT_FALSE(engine().canUndo());
    constexpr auto wait = std::chrono::milliseconds(UndoSnapshots::stepWaitMs);
    const int before = layer().amp.volume;
    const std::vector values{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    const auto moves = burst(values);
    // Waits for a step later than the last move; a step taken in the middle of the burst on a slow
    // machine isn't enough.
    ASSERT_TRUE(pumpUntil([&] { return !steps.empty() && steps.back() > moves.back(); }));
    // Gives a needless further step the time to appear, so that the counts below would show it.
    pumpMessages(100);
    // Ten moves with pauses of 8 ms span about 72 ms from first to last. If stepWaitMs grows to
    // that length, the burst needs more values.
    ASSERT_GT(moves.back() - moves.front(), wait)
        << "the burst lasts longer than the wait, so that a wait from its first move shows";

    // The value that each step holds: that of the last move before it.
    std::vector<int> stepValues;
    for (const auto taken : steps) {
        // The bound is the first move after the step, so its index is the number of moves up to
        // the step. With moves at 0, 8 and 16 ms and a step at 60, last is 3 and the step holds
        // values[2], which is 30.
        const auto last = std::ranges::upper_bound(moves, taken) - moves.begin();
        // A step before the first move would make the index below negative.
        ASSERT_GT(last, 0);
        EXPECT_GE(taken - moves[size_t(last - 1)], wait)
            << "a step came before the wait had passed since the move " << last;
        stepValues.push_back(values[size_t(last - 1)]);
    }
    ASSERT_EQ(stepValues.back(), 100);

    // Goes from the newest step back: the field must show a step's value before that step is
    // undone. One step gives 100, then the first value; a pause after the fourth move gives 100,
    // 40, then the first value.
    for (auto step = stepValues.rbegin(); step != stepValues.rend(); ++step) {
        ASSERT_EQ(layer().amp.volume, *step);
        ASSERT_TRUE(engine().canUndo());
        editor->undo();
    }
    EXPECT_EQ(layer().amp.volume, before) << "one step for each wait, none for each move";
    EXPECT_FALSE(engine().canUndo());
    // The undo writes the image; the dial follows only when the editor's refresh has run.
    pumpMessages(20);
    EXPECT_EQ(volume.getValue(), before) << "the dial shows the restored value";
    for (size_t redone = 0; redone < stepValues.size(); ++redone)
        editor->redo();
    EXPECT_EQ(layer().amp.volume, 100) << "the whole burst, not its last move alone";
    EXPECT_FALSE(engine().canRedo());
}

TEST_F(Undo, ADialDraggedWithTheMouseIsOneStepTakenWhenTheButtonComesUp) {
    ASSERT_FALSE(engine().canUndo()) << "a fresh editor has no steps";
    volume.setSliderStyle(juce::Slider::LinearVertical);
    // The middle of the range leaves room for the drag up, 12 times 8 pixels on a dial 400 high.
    // Without a notification the field keeps its value and no step is asked for.
    volume.setValue(64, juce::dontSendNotification);
    window.add(volume, {2000, 100, 40, 400});
    const int before = layer().amp.volume;

    window.buttonDown(volume);
    for (int step = 0; step < 12; ++step) {
        window.moveBy({0, -8});
        pumpMessages(15);
    }
    EXPECT_NE(layer().amp.volume, before);
    EXPECT_FALSE(engine().canUndo()) << "nothing while the button is held";
    window.buttonUp();
    ASSERT_TRUE(pumpUntil([&] { return engine().canUndo(); }));
    // A second step, if one were coming, would be in the history by now, and canUndo would then
    // still be true after the single undo.
    pumpMessages(100);

    const int dragged = layer().amp.volume;
    editor->undo();
    EXPECT_EQ(layer().amp.volume, before);
    EXPECT_FALSE(engine().canUndo()) << "the whole drag was one step";
    editor->redo();
    EXPECT_EQ(layer().amp.volume, dragged);
}

TEST_F(Undo, NoStepIsTakenWhileAButtonIsHeld) {
    const int before = layer().amp.volume;
    // The dial is moved by code and not by the mouse, so the held button is simulated through
    // JUCE's static modifier state.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier;
    burst({5, 15});
    // Long enough for the wait after the last move to run out with the button still down.
    pumpMessages(200);
    // Cleared before the wait for the step, which would otherwise not come. The state is static,
    // so leaving it set would also affect later tests.
    juce::ModifierKeys::currentModifiers = {};
    EXPECT_EQ(layer().amp.volume, 15);
    ASSERT_TRUE(pumpUntil([&] { return engine().canUndo(); }));
    pumpMessages(100);
    editor->undo();
    EXPECT_EQ(layer().amp.volume, before) << "one step, taken when the button came up";
}

TEST_F(Undo, NoStepIsTakenWhileATextFieldHasTheFocus) {
    const int before = layer().amp.volume;
    juce::TextEditor name;
    window.add(name, {2000, 100, 200, 24});
    name.grabKeyboardFocus();
    // Without real focus the check that no step comes would test nothing. The argument false asks
    // about the field itself, not its children.
    ASSERT_TRUE(name.hasKeyboardFocus(false));
    burst({5, 15});
    pumpMessages(200);
    EXPECT_FALSE(engine().canUndo()) << "nothing while typing may go on";

    // A slider takes no keyboard focus unless it's told to, and it must be in the window to get
    // it. Giving it the focus is what takes it from the text field.
    volume.setWantsKeyboardFocus(true);
    window.add(volume, {2000, 200, 40, 40});
    volume.grabKeyboardFocus();
    ASSERT_TRUE(pumpUntil([&] { return engine().canUndo(); }));
    pumpMessages(100);
    editor->undo();
    EXPECT_EQ(layer().amp.volume, before) << "one step, taken when the focus left the field";
}

// The preview volume lives in the instance records and not in the image, so its dial can move
// without a step even though it is bound in the same way.
TEST_F(Undo, AFieldThatTheHistoryDoesNotWatchTakesNoStep) {
    juce::Slider scale;
    scale.setRange(0, 100, 1);
    editor->getDirectMemory().add(scale,
                                  BoundField(engine().instanceRecords().sound.previewVolume));
    // Compared with the state before the move, so the test doesn't depend on whether the history
    // is empty.
    const bool couldUndo = engine().canUndo();
    scale.setValue(3, juce::sendNotificationSync);
    pumpMessages(150);
    EXPECT_EQ(engine().canUndo(), couldUndo);
}

TEST_F(Undo, UndoingADialMoveNeitherCutsNorRestrikesTheHeldNotes) {
    layer().filters.front().cutoff = 30; // dark, so that no edge of the sound hides a cut
    engine().update();
    LivePlayer player(*processor, {keyDown(57)});
    // The key is held from here on; the dial moves only after 0.3 s, with the note already
    // sounding.
    player.waitUntil(0.3);
    const int before = layer().amp.volume;
    burst({before - 6});
    ASSERT_TRUE(pumpUntil([&] { return engine().canUndo(); }));
    pumpMessages(100);

    editor->undo();
    EXPECT_EQ(layer().amp.volume, before);
    pumpMessages(100);
    // The waits above take no fixed time, so the end is counted from what has been played, with
    // 0.2 s more to catch a cut that comes late.
    const auto sound = player.finish(player.playedSeconds() + 0.2);
    // The search starts at 0.35 s, which leaves out the note's start, and ends with the last
    // sample: the number of samples divided by the rate gives seconds.
    const auto fall = steepestFall(sound, defaultRate, 0.35, double(sound.size()) / defaultRate);
    EXPECT_LT(fall.decibels, cutDecibels) << "at " << fall.seconds << " s";
}

TEST_F(Undo, StructuralStepsComeBackByteForByteWhileNotesPlay) {
    const TempFolder folder;
    // Neither file is ever written. The test follows only the path that is stored with each step.
    const auto first = folder.file("first.fxp"), second = folder.file("second.fxp");
    auto& worker = processor->getPresetIO();
    worker.setPresetFile(first);
    layer().amp.release = 3;
    ASSERT_TRUE(takeStep());
    const auto before = image();

    LivePlayer player(*processor, {keyDown(57), keyDown(64)});
    player.waitUntil(0.2);
    // The path changes before the step is taken, so that this step holds the second file and the
    // one before it the first.
    worker.setPresetFile(second);
    OSHelpers::OSC::setOscillatorType(engine(), 0, int(OscillatorType::fm));
    OSHelpers::OSC::setOscillatorMembership(engine(), 0, 7, true);
    ASSERT_TRUE(takeStep());
    const auto after = image();
    // If the edits had changed nothing, the comparisons after undo and redo would pass without
    // proving anything.
    ASSERT_NE(before, after);

    player.waitUntil(0.5);
    editor->undo();
    EXPECT_EQ(image(), before);
    EXPECT_EQ(worker.getPresetFile(), first);
    player.waitUntil(0.8);
    editor->redo();
    EXPECT_EQ(image(), after);
    EXPECT_EQ(worker.getPresetFile(), second);
    const auto sound = player.finish(1.2);
    // Looks at the last 0.2 s, well after the redo at 0.8 s, so notes that were cut off by either
    // change would show as silence.
    EXPECT_GT(peak(slice(sound, 1.0, 1.2)), 0.01) << "the held keys sound on";
}

TEST_F(Undo, UndoingALoadBringsBackTheEarlierPresetAndItsFile) {
    const TempFolder folder;
    const auto first = folder.file("First.fxp"), second = folder.file("Second.fxp");
    // Refers to the live image and isn't a copy, so the reads after undo and redo see what those
    // put there.
    auto& image = engine().image();
    image.properties.name.assign("First");
    ASSERT_TRUE(engine().saveFxpFile(first));
    image.properties.name.assign("Second");
    image.oscillatorNames[0].path.assign("OSC/BASIC_SQR");
    ASSERT_TRUE(engine().saveFxpFile(second));

    auto& worker = processor->getPresetIO();
    // Each load is finished before the next is asked for, so the history has the first preset and
    // then the second, and one undo leads from second to first.
    for (const auto& file : {first, second}) {
        worker.loadPreset(file);
        ASSERT_TRUE(waitForPresetWorker());
    }
    ASSERT_EQ(worker.getPresetFile(), second);

    editor->undo();
    ASSERT_TRUE(waitForPresetWorker());
    EXPECT_EQ(worker.getPresetFile(), first);
    EXPECT_THAT(image.properties.name.toString().toStdString(), testing::EndsWith("First"));
    EXPECT_EQ(image.oscillatorNames[0].path.view(), "OSC/BASIC_SAW");

    editor->redo();
    ASSERT_TRUE(waitForPresetWorker());
    EXPECT_EQ(worker.getPresetFile(), second);
    EXPECT_EQ(image.oscillatorNames[0].path.view(), "OSC/BASIC_SQR");
}

TEST_F(Undo, AReloadedLoadKeepsItsRedoAndItsOwnNames) {
    const TempFolder folder;
    const auto first = folder.file("LD First.fxp"), second = folder.file("BA Second.fxp");
    auto& preset = engine().image();
    ASSERT_TRUE(engine().saveFxpFile(first));
    preset.oscillatorNames[0].path.assign("OSC/BASIC_SQR");
    ASSERT_TRUE(engine().saveFxpFile(second));
    // The library names the layers of the second preset; the first has no entry.
    const auto names = Paths::productDataFolder().getChildFile("layer-names.csv");
    // With "sub" and "layer2" in front, the numbers 3 to 16 bring the entry to 16 names.
    const std::string rest = ",3,4,5,6,7,8,9,10,11,12,13,14,15,16";
    // The key of an entry is the name of the file's folder, a slash and the file's name without
    // its extension, so it must be built from the temporary folder.
    ASSERT_TRUE(writeFileSafely(names, first.getParentDirectory().getFileName().toStdString() +
                                           "/BA Second,sub,layer2" + rest + "\n"));
    // Reads the names again, as the entry was written while the program was running.
    LayerNames::getInstance()->load();

    auto& worker = processor->getPresetIO();
    worker.loadPreset(first);
    ASSERT_TRUE(waitForPresetWorker());
    // A name that every load writes again in small letters, so that the reload changes it.
    const std::string before(preset.layers[2].properties.name.view());
    preset.layers[2].properties.name.assign("Bright");
    // Makes the new name a step of its own, apart from the load that follows. The last undo of the
    // test relies on it.
    ASSERT_TRUE(takeStep());
    worker.loadPreset(second);
    ASSERT_TRUE(waitForPresetWorker());
    ASSERT_EQ(preset.layers[0].properties.name.view(), "sub");
    const auto loaded = image();

    editor->undo();
    ASSERT_TRUE(waitForPresetWorker());
    EXPECT_EQ(worker.getPresetFile(), first);
    EXPECT_EQ(preset.oscillatorNames[0].path.view(), "OSC/BASIC_SAW");
    EXPECT_NE(preset.layers[0].properties.name.view(), "sub") << "named after its own file";
    const auto restored = image();
    // Going back across the load loads the first file again. That reload must not count as a new
    // edit, or there would be nothing left to redo.
    EXPECT_TRUE(engine().canRedo());

    editor->redo();
    ASSERT_TRUE(waitForPresetWorker());
    EXPECT_EQ(worker.getPresetFile(), second);
    EXPECT_TRUE(image() == loaded) << "the second preset as it was loaded";
    EXPECT_FALSE(engine().canRedo());
    editor->undo();
    ASSERT_TRUE(waitForPresetWorker());
    EXPECT_TRUE(image() == restored);
    // This undo takes back only the layer name and crosses no load, so there is no worker to wait
    // for.
    editor->undo();
    EXPECT_EQ(preset.layers[2].properties.name.view(), before);
}

TEST_F(Undo, EachStepBringsBackTheLayerNamesThatItsSoundHad) {
    // A file whose category names its unused layers on a load, and the sound before it, with no
    // file or with one of another category.
    const TempFolder folder;
    const auto kit = folder.file("DR Kit.fxp"), lead = folder.file("LD Lead.fxp");
    // Both files hold the same sound and differ only in name, so a difference in layer names after
    // a load comes from the DR or LD at the front.
    ASSERT_TRUE(engine().saveFxpFile(kit));
    ASSERT_TRUE(engine().saveFxpFile(lead));
    auto& worker = processor->getPresetIO();
    // Joins the names of all layers in order, so that one comparison covers them all and a failure
    // prints them.
    const auto names = [&] {
        std::string all;
        for (const auto& layer : engine().image().layers)
            all += std::string(layer.properties.name.view()) + ",";
        return all;
    };
    struct Before {
        const char* name;
        std::function<void()> arrange;
    };
    const Before befores[] = {
        {"the init sound", [&] { resetToSawInit(engine(), worker); }},
        {"another file", [&] { worker.loadPreset(lead); }},
    };
    for (const auto& before : befores) {
        SCOPED_TRACE(before.name);
        before.arrange();
        ASSERT_TRUE(waitForPresetWorker());
        const auto earlier = names();
        worker.loadPreset(kit);
        ASSERT_TRUE(waitForPresetWorker());
        const auto loaded = names();
        // Shows that the load did rename the layers; otherwise bringing back the earlier names
        // would prove nothing.
        ASSERT_EQ(engine().image().layers[0].properties.name.view(), "drums");

        editor->undo();
        ASSERT_TRUE(waitForPresetWorker());
        EXPECT_EQ(names(), earlier) << "what comes back is what was there";
        editor->redo();
        ASSERT_TRUE(waitForPresetWorker());
        EXPECT_EQ(names(), loaded);
    }
}

TEST_F(Undo, AStateThatTheHostRestoredComesBackAsItWasSaved) {
    const TempFolder folder;
    const auto kit = folder.file("DR Kit.fxp");
    ASSERT_TRUE(engine().saveFxpFile(kit));
    auto& worker = processor->getPresetIO();
    juce::MemoryBlock saved;
    // Saved before any file is loaded, so the state stands for a sound without a file.
    processor->getStateInformation(saved);
    const auto before = image();
    worker.loadPreset(kit);
    ASSERT_TRUE(waitForPresetWorker());
    ASSERT_EQ(engine().image().layers[0].properties.name.view(), "drums");
    const auto loaded = image();

    // The restore is a step too, so the undo below leads back to the loaded kit and not to what
    // was there before it.
    processor->setStateInformation(saved.getData(), int(saved.getSize()));
    pumpMessages(50);
    EXPECT_TRUE(image() == before);
    EXPECT_EQ(worker.getPresetFile().getFullPathName(), "") << "the sound comes from no file";
    // Across the restore and back, each sound is as it was.
    editor->undo();
    ASSERT_TRUE(waitForPresetWorker());
    EXPECT_TRUE(image() == loaded);
    EXPECT_EQ(worker.getPresetFile().getFullPathName(), kit.getFullPathName());
    editor->redo();
    ASSERT_TRUE(waitForPresetWorker());
    EXPECT_TRUE(image() == before) << engine().image().layers[0].properties.name.view();
    EXPECT_EQ(worker.getPresetFile().getFullPathName(), "");
}

TEST_F(Undo, ALoadFromTheLibrarianComesBackWithTheEntryItSelected) {
    auto& worker = processor->getPresetIO();
    auto& librarian = dynamic_cast<GUI_Librarian&>(editor->getFront().getMainLibrarian());
    // The scan must be complete before the test adds its own entries and selects among them.
    ASSERT_TRUE(pumpUntil([&] { return librarian.getCatalogue().isScanned(); }));
    const juce::String folder = "usr/User presets";
    for (const auto* name : {"SY First", "SY Second"}) {
        const auto file = Paths::userFolder()
                              .getChildFile(PresetNames::userFolder)
                              .getChildFile(juce::String(name) + PresetNames::extension);
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
        // The macro's name travels with the sound, so the image itself tells which of the two
        // presets is loaded.
        engine().image().macros[0].name.assign(name);
        worker.savePreset(file);
        // The save is finished before the next round puts another name into the image.
        ASSERT_TRUE(waitForPresetWorker());
        librarian.getCatalogue().addUserPreset(name);
    }
    librarian.forceFilter();
    librarian.applyFilter();
    // With only this folder selected, the two presets are neighbours in the list, and a step of 1
    // or -1 goes from one to the other.
    librarian.getFolders().selectRecords(
        {Librarian::findFolder(librarian.getFolders().records, folder)});
    // A selection key is the hash of folder and name, here of "usr/User presets/SY First".
    const auto first = Librarian::hashOfText(folder + "/SY First"),
               second = Librarian::hashOfText(folder + "/SY Second");
    librarian.selectPresetByHash(first);
    // Stepping forward loads the second preset and stepping back the first, so the newest step is
    // the first preset and one undo must lead to the second.
    librarian.stepPreset(1);
    ASSERT_TRUE(waitForPresetWorker());
    librarian.stepPreset(-1);
    ASSERT_TRUE(waitForPresetWorker());
    ASSERT_EQ(librarian.getSelectionKey(), first);

    editor->undo();
    ASSERT_TRUE(waitForPresetWorker());
    EXPECT_EQ(librarian.getSelectionKey(), second);
    EXPECT_STREQ(engine().image().macros[0].name.chars.data(), "SY Second");
    editor->redo();
    ASSERT_TRUE(waitForPresetWorker());
    EXPECT_EQ(librarian.getSelectionKey(), first) << "the entry that the load selected";
    EXPECT_STREQ(engine().image().macros[0].name.chars.data(), "SY First");
}

TEST_F(Undo, StepsStoredByTheHostAndTheWorkerTakeTheEditorsDataSafely) {
    const TempFolder folder;
    const auto file = folder.file("Saved.fxp");
    ASSERT_TRUE(engine().saveFxpFile(file));
    auto& worker = processor->getPresetIO();
    worker.setPresetFile(file);
    // The two states differ by 1 in the first layer's volume, so each restore in the alternating
    // loop has a change to bring.
    std::array<juce::MemoryBlock, 2> states;
    for (auto& state : states) {
        processor->getStateInformation(state);
        layer().amp.volume = int8_t(layer().amp.volume + 1);
    }

    // Each store asks for the extra data on its own thread while the editor takes snapshots.
    {
        // The jthread joins at the end of the block, so all eight restores are done before the
        // wait for the worker begins.
        const std::jthread host([&] {
            for (int round = 0; round < 8; ++round) {
                const auto& state = states[size_t(round % 2)];
                processor->setStateInformation(state.getData(), int(state.getSize()));
            }
        });
        for (int round = 0; round < 4; ++round)
            worker.loadPreset(file);
        // Calls the callback directly and doesn't wait for the timer, so that snapshots pile up
        // while the other two threads store steps.
        for (int round = 0; round < 50; ++round)
            editor->onUndoSnapshot();
    }
    ASSERT_TRUE(pumpUntil([&] { return !worker.isBusy(); }));
    pumpMessages(50);
    editor->undo();
    ASSERT_TRUE(pumpUntil([&] { return !worker.isBusy(); }));
    pumpMessages(50);
    // A load's step keeps its file, and a restore by the host none.
    const auto restored = worker.getPresetFile();
    // The order of the threads isn't fixed, so the step reached may come from a load or from a
    // restore. Either is right, but a path from anywhere else would mean mixed data.
    EXPECT_TRUE(restored == file || restored == juce::File())
        << "every step kept the file it was stored with: " << restored.getFullPathName();
}

TEST(UndoExtra, KeepsTheSelectionAndThePathAndReadsNoFurtherThanTheBlock) {
    // Each é takes two bytes in UTF-8, so the path has 12 characters but 14 bytes, and a mix-up of
    // the two lengths would cut it short.
    const UndoExtra stored{.selectionKey = 0x0123456789abcdef,
                           .presetPath = juce::String::fromUTF8("/tmp/\xc3\xa9t\xc3\xa9.fxp")};
    const auto block = stored.encode();
    const auto read = UndoExtra::decode(block);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->selectionKey, stored.selectionKey);
    EXPECT_EQ(read->presetPath, juce::String::fromUTF8("/tmp/\xc3\xa9t\xc3\xa9.fxp"));

    // The key takes the first 8 bytes, so a block of 7 can't hold it and gives no value at all.
    EXPECT_FALSE(UndoExtra::decode(ByteSpan(block).first(7)));
    // Drops the terminator behind the path. The reader must then stop at the end of the block and
    // still find the whole path.
    const auto unterminated = UndoExtra::decode(ByteSpan(block).first(block.size() - 1));
    ASSERT_TRUE(unterminated);
    EXPECT_EQ(unterminated->presetPath, read->presetPath);
    // A block with the key alone is valid and has an empty path.
    EXPECT_EQ(UndoExtra::decode(ByteSpan(block).first(8))->presetPath, juce::String());
}

} // namespace
} // namespace Kivo::test
