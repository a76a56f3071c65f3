// Audio files dropped on an oscillator's view in the product's editor: the "Import Audio" options,
// the import, and the oscillator playing the new set or wavetable; a cancel that changes nothing
// and a failure that says why.

#include "ui/parts/sampleimport/SampleImport.h"
#include "engine/OS.h"
#include "engine/edits/OscillatorEdits.h"
#include "samples/loading/SamplesWatcher.h"
#include "samples/usersets/SetNames.h"
#include "support/Clicks.h"
#include "support/HeldChord.h"
#include "support/LogCapture.h"
#include "support/SampleLibrary.h"
#include "ui/editor/EditorFixture.h"
#include "ui/parts/sampleimport/GUI_Import.h"
#include "ui/parts/sampleimport/GUI_SamplesTarget.h"
#include "ui/parts/sampleimport/HeldDialog.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/EngineContext.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using testing::IsEmpty;

/// A stand-in for an oscillator's view.
struct DropPad final : juce::Component, GUI_SamplesTarget {
    DropPad(EditorContext& editor, int slot) : GUI_SamplesTarget(editor, slot) {}
    void dragHighlightChanged() override { ++highlightChanges; }
    int highlightChanges = 0;
};

struct SampleImport : EditorTest {
    SampleImport() {
        openEditor();
        pad = std::make_unique<DropPad>(*editor, slot);
        editor->getSkinHost().addAndMakeVisible(*pad);
        pad->setBounds(100, 100, 200, 100);
        source.createDirectory();
    }
    ~SampleImport() override { pad.reset(); }

    juce::String write(const juce::String& name, const AudioFile& audio) {
        const auto file = source.getChildFile(name);
        writeAudio(file, audio);
        return file.getFullPathName();
    }

    /// As the window's peer hands on an X drop: hovered over the pad first, then dropped on it.
    bool drop(const juce::StringArray& paths) {
        juce::ComponentPeer::DragInfo drag;
        drag.files = paths;
        drag.position = window.getLocalPoint(pad.get(), pad->getLocalBounds().getCentre());
        auto* peer = window.getPeer();
        const bool taken = peer->handleDragMove(drag);
        if (taken)
            peer->handleDragDrop(drag); // which the pad hears on the next turn of the loop
        else
            peer->handleDragExit(drag);
        deliverPosted();
        return taken;
    }

    Kivo::ModalDialog* dialogTitled(const juce::String& title) {
        for (auto* dialog : findAllIn<Kivo::ModalDialog>(editor->getSkinHost()))
            if (dialog->title == title && dialog->isShowing())
                return dialog;
        return nullptr;
    }
    GUI_Import* options() {
        auto* dialog = dialogTitled("Import Audio");
        return dialog != nullptr ? findIn<GUI_Import>(*dialog) : nullptr;
    }
    void press(Kivo::ModalDialog& dialog, const juce::String& button) {
        for (auto* child : findAllIn<juce::Button>(dialog))
            if (child->getButtonText() == button)
                return child->triggerClick();
        ADD_FAILURE() << "no button " << button;
    }

    /// The pitch that the slot's layer plays for the key.
    double pitchOf(int key) {
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 0.5, note);
        release(key);
        return pitch(slice(played.left, 0.2, 0.5));
    }
    /// Lets the key go, so that a later load does not let it sound again.
    void release(int key) {
        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::noteOff(1, key), 0);
        playStereo(*processor, 0.01, off);
        engine().reset(true);
    }
    juce::String slotName() { return engine().image().oscillatorNames[slot].path.toString(); }
    OscillatorType slotType() { return engine().image().oscillators[slot].type; }

    const int slot = 0;
    SampleLibrary library;
    TempFolder outside;
    juce::File source = outside.file("Tones");
    std::unique_ptr<DropPad> pad;
};

TEST_F(SampleImport, IsInterestedOnlyInAudioFiles) {
    EXPECT_FALSE(pad->isInterestedInFileDrag({"/a.wav", "/b.txt", "/c.wav"}));
    EXPECT_TRUE(pad->isInterestedInFileDrag({"/a.wav", "/b.AIF", "/c.flac"}));
    EXPECT_FALSE(pad->isInterestedInFileDrag({}));
    pad->fileDragEnter({"/a.wav"}, 1, 1);
    EXPECT_TRUE(pad->isDragOver());
    pad->fileDragExit({"/a.wav"});
    EXPECT_FALSE(pad->isDragOver());
    EXPECT_EQ(pad->highlightChanges, 2);
    // Through the window: a drag with a text file in it is refused and leaves no highlight.
    EXPECT_FALSE(drop({write("Tone.wav", {.channels = {toFrames(sine(500, 0.1))}}),
                       source.getChildFile("notes.txt").getFullPathName()}));
    EXPECT_FALSE(pad->isDragOver());
    EXPECT_EQ(options(), nullptr);
}

TEST_F(SampleImport, TheOptionsEnableAsTheirSwitchesSayAndStoreIntoTheSet) {
    OSHelpers::OSC::setOscillatorType(engine(), slot, int(OscillatorType::fm));
    ASSERT_TRUE(drop({write("Tone A4.wav", {.channels = {toFrames(sine(1000, 1.0, 0.5))}})}));
    pumpMessages(20);
    auto* panel = options();
    ASSERT_NE(panel, nullptr);
    for (const float scale : {2.0f, 1.0f}) {
        engine().instanceRecords().ui.scale = scale;
        const LogCapture log;
        panel->resized();
        EXPECT_THAT(log.errors(), IsEmpty()) << scale;
        EXPECT_THAT(log.warnings(), IsEmpty()) << scale;
    }
    EXPECT_EQ(panel->getBounds().getWidth(), 400);
    EXPECT_EQ(panel->findControl("normalize")->getBounds(), juce::Rectangle<int>(170, 10, 220, 24));
    EXPECT_EQ(panel->findControl("root step")->getBounds(),
              juce::Rectangle<int>(170, 300, 220, 24));
    const auto enabled = [&](const char* name) { return panel->findControl(name)->isEnabled(); };
    // A fresh set: loop and crossfade on, slicing off, roots detected.
    EXPECT_FALSE(enabled("start sensitivity"));
    EXPECT_FALSE(enabled("end sensitivity"));
    EXPECT_TRUE(enabled("loop attack"));
    EXPECT_TRUE(enabled("xfade len"));
    EXPECT_FALSE(enabled("first root"));
    EXPECT_FALSE(enabled("root step"));

    auto& sliceSwitch = dynamic_cast<juce::Slider&>(*panel->findControl("slice"));
    sliceSwitch.setValue(1, juce::sendNotificationSync);
    EXPECT_TRUE(enabled("start sensitivity"));
    auto& xfadeSwitch = dynamic_cast<juce::Slider&>(*panel->findControl("xfade"));
    xfadeSwitch.setValue(0, juce::sendNotificationSync);
    EXPECT_FALSE(enabled("xfade len"));
    EXPECT_TRUE(enabled("loop attack"));
    dynamic_cast<juce::Slider&>(*panel->findControl("detect root"))
        .setValue(0, juce::sendNotificationSync);
    EXPECT_TRUE(enabled("first root"));
    dynamic_cast<juce::Slider&>(*panel->findControl("detect root"))
        .setValue(1, juce::sendNotificationSync);
    sliceSwitch.setValue(0, juce::sendNotificationSync);
    dynamic_cast<juce::Slider&>(*panel->findControl("loop attack"))
        .setValue(40, juce::sendNotificationSync);

    press(*dialogTitled("Import Audio"), "Import");
    ASSERT_TRUE(pumpUntil([&] { return slotName() == "User Samples/Tone A4"; }));
    // The confirmed options go with the instance, for the next new set.
    EXPECT_EQ(engine().instanceRecords().importOptions.xfade, 0);
    EXPECT_EQ(engine().instanceRecords().importOptions.loopAttack, 40.0f);
    EXPECT_EQ(engine().instanceRecords().importOptions.isSet, 1);
    // A host's save and restore keep them.
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    engine().instanceRecords().importOptions = {};
    processor->setStateInformation(state.getData(), int(state.getSize()));
    ASSERT_TRUE(
        pumpUntil([&] { return engine().instanceRecords().importOptions.loopAttack == 40.0f; }));
    EXPECT_EQ(engine().instanceRecords().importOptions.xfade, 0);
    EXPECT_EQ(slotType(), OscillatorType::sample);
    EXPECT_NEAR(pitchOf(69), 1000.0, 5.0);
    EXPECT_EQ(dialogTitled("Import Sample"), nullptr);
}

TEST_F(SampleImport, ItsProgressWindowOpensOverTheEditorInItsLookFillsAndCloses) {
    // Long enough for the window to show a few steps of the bar; a longer take shows no more.
    const auto take = write(
        "Long Take.wav", {.channels = {toFrames(noise(4.0, 0.3)), toFrames(noise(4.0, 0.3, 2))}});
    ASSERT_TRUE(drop({take}));
    press(*dialogTitled("Import Audio"), "Import");
    juce::Component::SafePointer<Kivo::ModalDialog> progress;
    ASSERT_TRUE(pumpUntil([&] { return (progress = dialogTitled("Import Sample")) != nullptr; }));
    // Where the options were, in the skin's look, not the host window's.
    EXPECT_EQ(&progress->getLookAndFeel(), &editor->getSkinHost().getLookAndFeel());
    EXPECT_EQ(progress->message, "Processing...");
    double filled = 0.0;
    ASSERT_TRUE(pumpUntil([&] {
        if (progress != nullptr)
            if (const auto* bar = findIn<Kivo::ProgressBarEx>(*progress))
                filled = std::max(filled, bar->progress);
        return slotName() == "User Samples/Long Take";
    }));
    EXPECT_GT(filled, 0.5);
    EXPECT_EQ(progress, nullptr);
    EXPECT_EQ(dialogTitled("Import Sample"), nullptr);
}

TEST_F(SampleImport, CancelChangesNothingAndShowsNothing) {
    OSHelpers::OSC::setOscillatorType(engine(), slot, int(OscillatorType::fm));
    const auto before = slotName();
    ASSERT_TRUE(drop({write("Tone.wav", {.channels = {toFrames(sine(1000, 0.5))}})}));
    pumpMessages(20);
    ASSERT_NE(options(), nullptr);
    press(*dialogTitled("Import Audio"), "Cancel");
    pumpMessages(50);
    EXPECT_EQ(slotType(), OscillatorType::fm);
    EXPECT_EQ(slotName(), before);
    EXPECT_EQ(dialogTitled("Import Audio"), nullptr);
    EXPECT_FALSE(editor->dialog.isShowing());
    EXPECT_FALSE(library.userSamples("Tone").exists());
}

TEST_F(SampleImport, AFailureSaysWhyAndKeepsTheSample) {
    writeBytes(source.getChildFile("bad.wav"), asBytes("not audio"));
    const auto before = slotName();
    ASSERT_TRUE(drop({source.getChildFile("bad.wav").getFullPathName()}));
    pumpMessages(20);
    press(*dialogTitled("Import Audio"), "Import");
    ASSERT_TRUE(pumpUntil([&] { return editor->dialog.isShowing(); }));
    EXPECT_EQ(editor->dialog.title, "Import Failed");
    EXPECT_EQ(editor->dialog.message, "Unable to import file. File format not supported.");
    EXPECT_EQ(slotName(), before);
    EXPECT_TRUE(library.userSamples().findChildFiles(juce::File::findDirectories, false).isEmpty());
}

TEST_F(SampleImport, AWavetableOscillatorPlaysTheFirstFileAsAWavetable) {
    OSHelpers::OSC::setOscillatorType(engine(), slot, int(OscillatorType::wavetable));
    const auto first =
        write("Table.wav", {.channels = {toFrames(sine(44100.0 / 2048, 2048.0 * 4 / 44100))},
                            .frameSize = 2048});
    const auto second = write("Other.wav", {.channels = {toFrames(sine(440, 0.1))}});
    ASSERT_TRUE(drop({first, second}));
    EXPECT_EQ(options(), nullptr);
    EXPECT_EQ(slotName(), "User Samples/&Table");
    EXPECT_EQ(slotType(), OscillatorType::wavetable);
    EXPECT_TRUE(engine().getOscillatorSlots()[slot].getSample().wavetable != nullptr);
    EXPECT_FALSE(library.userSamples("&Other").exists());
}

TEST_F(SampleImport, ARootKeySkipsTheOptions) {
    auto& set = engine().getSampleEditor();
    std::optional<Kivo::Result<>> outcome;
    juce::String name;
    OSHelpers::Samples::importFilePathsSilent(
        *editor, *pad, set, {write("Hit.wav", {.channels = {toFrames(sine(500, 0.3))}})}, 64,
        [&](Kivo::Result<> result, const juce::String& sampleName) {
            outcome = std::move(result);
            name = sampleName;
        });
    EXPECT_EQ(options(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(name, "User Samples/Hit");
    EXPECT_EQ(set.getFile(), library.userSamples("Hit/Hit.sample"));
    EXPECT_EQ(set.getSettings().variations[0].zones[0].rootKey, 64);

    // A second import into the set while one runs is refused. The file is written once, so that
    // the second does not cut it short while the first one's worker reads it.
    std::vector<bool> results;
    const auto hit = write("Hit.wav", {.channels = {toFrames(sine(500, 0.3))}});
    for (int i = 0; i < 2; ++i)
        OSHelpers::Samples::importFilePathsSilent(
            *editor, *pad, set, {hit}, 64,
            [&](Kivo::Result<> result, const juce::String&) { results.push_back(bool(result)); });
    ASSERT_TRUE(pumpUntil([&] { return results.size() == 2; }));
    EXPECT_THAT(results, testing::UnorderedElementsAre(true, false));
}

TEST_F(SampleImport, ClosingTheEditorStopsAnImport) {
    auto& set = engine().getSampleEditor();
    bool called = false;
    OSHelpers::Samples::importFilePathsSilent(
        *editor, *pad, set,
        {write("Long.wav", {.channels = {toFrames(noise(20.0, 0.5))}}),
         write("Long2.wav", {.channels = {toFrames(noise(20.0, 0.5))}})},
        -1, [&](Kivo::Result<>, const juce::String&) { called = true; });
    pumpMessages(50);
    pad.reset();
    closeEditor();
    pumpMessages(50);
    EXPECT_FALSE(called);
}

TEST_F(SampleImport, FilesOfEveryKindPlayAtTheirRootAndLoopWithoutAClick) {
    // A tone rich in harmonics that swells a little, as a played note does.
    const auto toneOf = [](int note, int numChannels) {
        juce::AudioBuffer<float> audio(numChannels, int(editorTestRate));
        const double hertz = noteHertz(note);
        for (int i = 0; i < audio.getNumSamples(); ++i) {
            const double phase = std::fmod(i * hertz / editorTestRate, 1.0);
            const double swell = 0.8 + 0.2 * std::sin(double(i) / editorTestRate * 3.0);
            for (int channel = 0; channel < numChannels; ++channel)
                audio.setSample(channel, i, float(0.5 * swell * (2.0 * phase - 1.0)));
        }
        return audio;
    };
    const auto writeWith = [&](const juce::String& name, juce::AudioFormat&& format, int note,
                               int numChannels, int bits) {
        const auto file = source.getChildFile(name);
        file.deleteFile();
        const auto audio = toneOf(note, numChannels);
        std::unique_ptr<juce::AudioFormatWriter>(
            format.createWriterFor(file.createOutputStream().release(), editorTestRate,
                                   unsigned(numChannels), bits, {}, 0))
            ->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
        return file.getFullPathName();
    };
    const auto sawFrames = [&](int note) {
        Frames frames;
        const auto audio = toneOf(note, 1);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            frames.push_back(int16_t(audio.getSample(0, i) * 32767.0f));
        return frames;
    };
    struct Case {
        juce::String path, set;
        int root;
    };
    const Case cases[] = {
        // The note in the name, middle C being C4; in a 16-bit mono WAV.
        {write("Piano_C3.wav", {.channels = {sawFrames(48)}}), "Piano_C3", 48},
        // A unity note and a loop in a stereo WAV win over what the name says.
        {write("Organ A4.wav", {.channels = {sawFrames(57), sawFrames(57)},
                                .unityNote = 57,
                                .loop = AudioFile::Loop{11'025, 33'075}}),
         "Organ A4", 57},
        // A loop between the markers of a stereo AIFF, its root detected.
        {write("Strings.aif",
               {.channels = {sawFrames(52), sawFrames(52)}, .loop = AudioFile::Loop{8000, 30'000}}),
         "Strings", 52},
        // Detected: a 24-bit stereo WAV, a 32-bit float mono WAV, a 24-bit mono AIFF.
        {writeWith("Pad.wav", juce::WavAudioFormat(), 64, 2, 24), "Pad", 64},
        {writeWith("Lead.wav", juce::WavAudioFormat(), 76, 1, 32), "Lead", 76},
        {writeWith("Bass.aif", juce::AiffAudioFormat(), 40, 1, 24), "Bass", 40},
    };
    for (const auto& [path, setName, root] : cases) {
        ASSERT_TRUE(drop({path})) << setName;
        auto* dialog = dialogTitled("Import Audio");
        ASSERT_NE(dialog, nullptr) << setName;
        press(*dialog, "Import");
        ASSERT_TRUE(pumpUntil([&] { return slotName() == "User Samples/" + setName; })) << setName;

        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, root, uint8_t{100}), 0);
        const auto played = playStereo(*processor, 2.5, note);
        release(root);
        const double hertz = noteHertz(root);
        EXPECT_NEAR(pitch(slice(played.left, 0.2, 0.7)), hertz, hertz * 0.01) << setName;
        // The key plays on past the file's end, through the loop and its crossfade.
        EXPECT_GT(rms(slice(played.left, 2.0, 2.5)), 0.3 * rms(slice(played.left, 0.2, 0.7)))
            << setName;
        const auto click = worstClick(played.left, editorTestRate, 0.1, 2.5);
        EXPECT_LT(click.decibels, 12.0) << setName << " at " << click.seconds << " s";
    }
}

TEST_F(SampleImport, AHeldChordGoesOnWithTheImportedSoundHoweverLongTheLoadTakes) {
    // A player on the audio thread of its own: the load may take as many blocks as it takes,
    // and whether one of them comes between the switch to the sample player and the load
    // decides nothing.
    const struct {
        OscillatorType type;
        const char* file;
        juce::String sampleName;
    } cases[] = {
        {OscillatorType::sample, "Chord Sample.wav", "User Samples/Chord Sample"},
        {OscillatorType::fm, "Chord Switch.wav", "User Samples/Chord Switch"},
        {OscillatorType::wavetable, "Chord Table.wav", "User Samples/&Chord Table"},
    };
    for (const auto& [type, file, sampleName] : cases) {
        OSHelpers::OSC::setOscillatorType(engine(), slot, int(type));
        const auto path = write(
            file, {.channels = {toFrames(sine(44100.0 / 2048, 3.0, 0.5))}, .frameSize = 2048});
        HeldChordPlayer player(*processor, 256);
        ASSERT_TRUE(pumpUntil([&] { return player.sounding(); })) << file;
        ASSERT_TRUE(drop({path})) << file;
        if (type != OscillatorType::wavetable)
            press(*dialogTitled("Import Audio"), "Import");
        ASSERT_TRUE(pumpUntil([&] { return slotName() == sampleName; })) << file;
        // The keys sound again on the next block, and again after the samples watcher has heard
        // of the new set file, late, and reloaded the slot that plays it; after that no block
        // falls silent.
        const LogCapture log;
        const int resent = player.blocks + 5;
        ASSERT_TRUE(pumpUntil([&] { return player.blocks > resent; })) << file;
        engine().getSamplesWatcher().fileChanged(
            OSHelpers::Samples::setFileOfSampleName(sampleName));
        ASSERT_TRUE(pumpUntil([&] {
            return std::ranges::any_of(log.lines(LogLevel::info), [](const std::string& line) {
                return line.starts_with("Sample changed on disk");
            });
        })) << file;
        pumpMessages(100);
        const int silent = player.silentBlocks, blocks = player.blocks;
        ASSERT_TRUE(pumpUntil([&] { return player.blocks > blocks + 40; })) << file;
        EXPECT_EQ(player.silentBlocks, silent) << file << " fell silent after the load";
        EXPECT_GT(engine().getVoiceCount(), 0) << file;
        player.finish();
        engine().reset(true);
    }
}

TEST_F(SampleImport, ClosingTheEditorOverTheOptionsTakesThemAlong) {
    ASSERT_TRUE(drop({write("Tone.wav", {.channels = {toFrames(sine(1000, 0.5))}})}));
    pumpMessages(20);
    const juce::Component::SafePointer<juce::Component> panel = options();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(OSHelpers::Samples::countHeldDialogs(), 1u);
    pad.reset();
    closeEditor();
    pumpMessages(20);
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(OSHelpers::Samples::countHeldDialogs(), 0u);
    EXPECT_FALSE(library.userSamples("Tone").exists());
}

} // namespace
} // namespace Kivo::test
