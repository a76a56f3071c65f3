/*
 * Changes the preset image, pushes undo steps and judges undo and redo mostly by what a held note
 * sounds like afterwards. How a step is taken back depends on what it changed: a single control is
 * written in place while the voice plays on, a key zone is committed anew, a waveform gets its
 * generator back, and a whole load is undone on the worker. Steps that finish later are awaited by
 * the messages they post. The last test runs loads, undos, saves and playing on several threads at
 * once.
 */
#include "engine/ProcessorFixture.h"
#include "support/TempFolder.h"

#include <thread>

namespace Kivo::test {
namespace {

using testing::Contains;
using testing::Not;

struct History : ProcessorTest {
    History() {
        // The first step has no counters from before it, so it could never take the light path.
        image.layers[0].amp.release = 0;
        // The tests' own edits come after this step, so a single pushed edit is undone to the
        // sound left here.
        engine.pushUndoStep(false);
    }

    /// How strong the octave is against the fundamental: a half in a saw, nothing in a sine.
    double octaveOfA() {
        // No key is sent here, so the caller must already hold the A. The first 0.1 s is skipped
        // to let a change just made settle.
        const auto sound = play(0.25);
        return amplitudeAt(slice(sound, 0.1, 0.25), 440.0) /
               amplitudeAt(slice(sound, 0.1, 0.25), 220.0);
    }
};

TEST_F(History, ASingleControlIsWrittenBackWhileTheNotePlaysOn) {
    std::vector<ByteSpan> refreshed;
    engine.setUndoEditorHooks({.getExtra = [] { return Bytes{42}; },
                               .refresh = [&](ByteSpan bytes) { refreshed.push_back(bytes); }});
    image.oscillators[0].transpose = 5;
    engine.pushUndoStep(false);
    image.oscillators[0].transpose = 12;
    engine.pushUndoStep(false);
    EXPECT_EQ(engine.getCurrentUndoExtra(), Bytes{42});
    // Key 48 with a transpose of 12 sounds as 60, and after the undo to 5 as 53.
    EXPECT_NEAR(heardNote({keyDown(48)}), 60.0, 0.05);
    const int age = engine.voices().active()[0]->age;

    engine.undo();
    EXPECT_NEAR(heardNote(), 53.0, 0.05);
    // A voice started afresh would begin with a low age. An age that has grown by more than 200
    // shows that the same voice played on.
    EXPECT_GT(engine.voices().active()[0]->age, age + 200);
    ASSERT_EQ(refreshed.size(), 1u);
    // The addresses are compared, not the values: the hook must be given the changed control's own
    // bytes inside the image.
    EXPECT_EQ(refreshed[0].data(), bytesOf(image.oscillators[0].transpose).data());
    EXPECT_THAT(waitFor("undo_state"), Not(Contains("undo")));
}

TEST_F(History, AStructuralEditIsCommittedInBothDirections) {
    image.keyZones.zones[0].high = 50;
    engine.update();
    engine.pushUndoStep(false);
    // The zone now ends at 50, so key 69 starts no voice and the output is exactly zero.
    EXPECT_EQ(peak(play(0.1, {keyDown(69)})), 0.0);

    engine.undo();
    waitFor("undo");
    EXPECT_NEAR(heardNote(), 69.0, 0.05); // the key is still down
    engine.redo();
    waitFor("undo");
    // The redo shuts out a key that is sounding, so the first 0.1 s is left for its note to fade.
    EXPECT_LT(peak(slice(play(0.2), 0.1, 0.2)), 1e-3);
}

TEST_F(History, AnotherWaveformGetsItsGeneratorBack) {
    image.oscillatorNames[0].path.assign("OSC/BASIC_SINE");
    // The edit itself reloads the oscillator before the step is pushed. The undo and redo below
    // get no such call and must bring the generator back by themselves.
    engine.reloadOscillator(0);
    engine.update();
    engine.pushUndoStep(false);
    play(0, {keyDown(69)});
    EXPECT_LT(octaveOfA(), 0.02);

    engine.undo();
    // A saw gives about 0.5 and a sine about 0, so the limits 0.3 and 0.02 tell them apart
    // clearly.
    EXPECT_GT(octaveOfA(), 0.3);
    engine.redo();
    EXPECT_LT(octaveOfA(), 0.02);
}

TEST_F(History, ALoadIsUndoneOnTheWorkerWhichThenFreesTheHistory) {
    const auto other = makeProcessor();
    other->getEngine().image().oscillatorNames[0].path.assign("OSC/BASIC_SINE");
    setState(*processor, stateOf(*other));
    play(0, {keyDown(69)});
    EXPECT_LT(octaveOfA(), 0.02);

    engine.undo();
    // The undo of a load returns before it is done, so the sound may be judged only after
    // hideProgress.
    EXPECT_THAT(waitFor("hideProgress"),
                testing::IsSupersetOf({"undo", "presetLoaded", "undoFinished"}));
    EXPECT_GT(octaveOfA(), 0.3);
    engine.redo();
    waitFor("hideProgress");
    EXPECT_LT(octaveOfA(), 0.02);
}

TEST_F(History, SavesLoadsAndUndosFromOtherThreadsLeaveTheSoundSane) {
    const TempFolder folder;
    const auto file = folder.file("Other.fxp");
    const auto first = stateOf(*processor);
    image.oscillatorNames[0].path.assign("OSC/BASIC_SQR");
    image.mainGroup().chain.filter.enabled = 1;
    ASSERT_TRUE(engine.saveFxpFile(file));

    // Runs the work about once a millisecond until the thread object is destroyed, which requests
    // the stop and then joins.
    const auto repeat = [](auto work) {
        return std::jthread([work](std::stop_token stop) {
            for (int round = 0; !stop.stop_requested(); ++round) {
                work(round);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    };
    {
        const auto audio = repeat([this](int round) {
            // Each round releases the key pressed four rounds before, so about four are held:
            // round 10 presses 50 and releases 46, the key of round 6.
            const int note = 40 + round % 30;
            EXPECT_TRUE(allFinite(
                play(0, {keyUp(40 + (round + 26) % 30), keyDown(note), controller(74, note)})));
        });
        const auto saver = repeat([this](int) {
            const auto state = stateOf(*processor);
            EXPECT_TRUE(OSHelpers::isBankTag(asBytes(state.getData(), state.getSize())));
            processor->getProgramName(0);
        });
        // The threads are joined in reverse order of creation, so playing and saving go on until
        // the host's four state changes are through.
        const std::jthread host([&] {
            for (int round = 0; round < 4; ++round)
                setState(*processor, first);
        });

        for (int round = 0; round < 3; ++round) {
            processor->getPresetIO().loadPreset(file);
            engine.undo();
            ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
            engine.undo();
            engine.redo();
            engine.update();
            ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
            engine.redo();
        }
    }
    // The threads have ended, but a load or undo they and the loop asked for may still be running
    // on the worker.
    ASSERT_TRUE(pumpUntil([&] { return !processor->getPresetIO().isBusy(); }));
    // The playing thread stopped with keys held, and they would blur the pitch measured next.
    play(0.3, {juce::MidiMessage::allNotesOff(1)});
    EXPECT_NEAR(heardNote({controller(74, 127), keyDown(57)}), 57.0, 0.05);
}

} // namespace
} // namespace Kivo::test
