/*
 * Checks how audio files become zones of a sample set, from single files up to whole jobs, on real
 * WAV files written to temporary folders. A shared fixture holds one open set. Some tests put a
 * file into that set's folder and import it directly, then look at the zones. Others hand a list
 * of files, and if they like a set, to a complete import job and look at the returned outcome and
 * at what is left on disk. Later tests go through the background runner, the wavetable import into
 * an editor, and a round trip from import to sample list, playback and export.
 */
#include "framework/caches/SampleNameCache.h"
#include "samples/import/ImportJob.h"
#include "samples/import/ImportNames.h"
#include "samples/import/ImportRunner.h"
#include "samples/import/SetExport.h"
#include "samples/import/WavetableImport.h"
#include "samples/loading/SampleLoader.h"
#include "samples/sets/SampleEditorEngine.h"
#include "samples/sets/SetFile.h"
#include "support/Audio.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "support/MessageLoop.h"
#include "support/SampleLibrary.h"

#include <gmock/gmock.h>

using namespace OSHelpers::Samples;
using namespace Kivo::test;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr int rate = 44100;
constexpr const char* unsupported = "Unable to import file. File format not supported.";

Frames tone(double hertz, double seconds, double amplitude = 0.5) {
    return toFrames(sine(hertz, seconds, amplitude));
}

/// Decaying hits of a tone at the given times.
Frames hits(std::initializer_list<double> starts, double seconds) {
    // Each start needs at least 0.3 s before the end of the signal, because the loop below writes
    // that many samples without a bounds check. With hits at 0.1, 0.6 and 1.1 s, the last one ends
    // at 1.4 s of 1.6 s.
    Signal signal(size_t(seconds * rate));
    // Hits are added, so overlapping ones would sum. Each is a 220 Hz sine whose level falls by a
    // factor of e per 0.05 s. After 0.3 s that is e^-6, about 0.0022 of full scale, so cutting it
    // there leaves no new onset.
    for (const double start : starts)
        for (size_t i = 0; i < size_t(0.3 * rate); ++i)
            signal[size_t(start * rate) + i] +=
                float(0.9 * std::exp(-double(i) / (0.05 * rate)) *
                      std::sin(2.0 * juce::MathConstants<double>::pi * 220.0 * i / rate));
    return toFrames(signal);
}

// The result of the load is ignored, so a file that can't be read compares as an empty block.
juce::MemoryBlock contentOf(const juce::File& file) {
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return block;
}

// The part of a zone that splitting the keyboard decides. The defaulted comparison lets whole
// lists of ranges be matched at once.
struct KeyRange {
    int root, low, high;
    bool operator==(const KeyRange&) const = default;
};

// Keeps one set open at a time for the tests that import directly. Whole jobs take the set over
// and hand it back in their outcome, so after a move the accessors below can't be used until
// openSet() has run again.
class Import : public testing::Test {
protected:
    Import() { source.createDirectory(); }

    juce::File write(const juce::String& name, const AudioFile& audio) {
        // Joined as text because JUCE takes a child name that begins with "~" as an absolute path
        // on POSIX systems, so getChildFile() would leave the source folder.
        const juce::File file(source.getFullPathName() + "/" + name); // "~" as it stands
        writeAudio(file, audio);
        return file;
    }

    /// A set with a file of its own in "User Samples", as an import job makes it.
    SetCopy& openSet(const juce::String& name = "Mine") {
        // Replaces the earlier set, so references and spans taken from that one are dangling
        // afterwards. The settings start fresh, but files already in a folder of the same name
        // stay there.
        set =
            std::make_unique<SetCopy>(library.userSamples(name + "/" + name + ".sample"), noteName);
        set->file.getParentDirectory().createDirectory();
        return *set;
    }

    /// Copies the file into the open set and imports it.
    juce::String importInto(const juce::File& file, int rootKey = -1) {
        // The import reads the copy beside the set, not the source. A failed copy isn't reported
        // here: for a missing source, importFile() itself gets a path without a file and has to
        // refuse it. The callback returns false, which lets the import run to its end.
        const auto copy = set->file.getParentDirectory().getChildFile(file.getFileName());
        file.copyFileTo(copy);
        return importFile(set->target(), copy, rootKey, [](float) { return false; });
    }

    SAMPLE_SETTINGS& settings() { return *set->settings; }
    IMPORT_SETTINGS& options() { return set->settings->importOptions; }
    // A view into the open set's own settings, limited to the zones in use. It shows later changes
    // only if fetched again, since the count is taken at the call.
    std::span<const SAMPLE_PRESET> zones(int variation = 0) {
        return set->settings->variations[size_t(variation)].usedZones();
    }
    std::vector<KeyRange> keyRanges() {
        std::vector<KeyRange> ranges;
        for (const auto& zone : zones())
            ranges.push_back({zone.rootKey, zone.keyLow, zone.keyHigh});
        return ranges;
    }

    // Runs a whole job on the calling thread, so the local stop flag outlives it. Without a set,
    // the job gets one with no file and has to find a name and folder itself. A root key of -1
    // forces no root.
    ImportOutcome run(juce::Array<juce::File> files, std::unique_ptr<SetCopy> into = nullptr,
                      int rootKey = -1) {
        if (into == nullptr)
            into = std::make_unique<SetCopy>(juce::File(), noteName);
        const std::atomic<bool> stop = false;
        return runImport({files, rootKey, std::move(into)}, [](float) {}, stop);
    }

    // Looks only at the folders directly inside the user's folder, which is where a job creates
    // its sets. Sorting removes the dependence on directory order.
    juce::StringArray setFolders() const {
        juce::StringArray names;
        for (const auto& folder :
             library.userSamples().findChildFiles(juce::File::findDirectories, false))
            names.add(folder.getFileName());
        names.sort(false);
        return names;
    }

    SampleLibrary library;
    TempFolder outside;
    // Has to stay below the temporary folder it is built from, since members are initialised in
    // order of declaration. Its name matters too: jobs whose files share no prefix name their set
    // after it.
    juce::File source = outside.file("My Drums");
    // Counts octaves with middle C, note 60, as C4. Thus 48 reads C3 and 70 reads A#4, which the
    // expected zone names depend on.
    std::function<juce::String(int)> noteName = [](int note) {
        return juce::MidiMessage::getMidiNoteName(note, true, true, 4);
    };
    std::unique_ptr<SetCopy> set;
};

// Two hits with slicing on would give two zones, and their pitch of 220 Hz is note 57. The C3 in
// the name gives 48 and a single zone instead.
TEST_F(Import, aRootFromTheNameWinsOverSlicingAndDetection) {
    openSet();
    options().slice = 1;
    EXPECT_EQ(importInto(write("Piano_C3.wav", {.channels = {hits({0.1, 0.6}, 1.2)}})), "");
    ASSERT_EQ(zones().size(), 1u);
    EXPECT_EQ(zones()[0].rootKey, 48);
    EXPECT_EQ(zones()[0].displayName, "C3");
}

// Three roots compete here: 70 is passed in, the name says G1, and the tone of 440 Hz is note 69.
// The forced one wins, and its note name is appended to the file's name. With looping off, the
// zone still ends at the last frame, 22050.
TEST_F(Import, aForcedRootMakesOneZoneNamedAfterTheFile) {
    openSet();
    options().slice = 0;
    options().loop = 0;
    EXPECT_EQ(importInto(write("Pad G1.wav", {.channels = {tone(440, 0.5)}}), 70), "");
    ASSERT_EQ(zones().size(), 1u);
    EXPECT_EQ(zones()[0].rootKey, 70);
    EXPECT_EQ(zones()[0].displayName, "Pad G1 A#4");
    EXPECT_EQ(zones()[0].loopOn, 0);
    EXPECT_EQ(zones()[0].end, int(0.5 * rate));
}

// The name holds no note, so the root has to come from the audio: note 57 is 220 Hz. The other
// options keep their defaults, which also give the zone a loop.
TEST_F(Import, detectsThePitchOfATone) {
    openSet();
    EXPECT_EQ(importInto(write("tone.wav", {.channels = {tone(noteHertz(57), 1.0)}})), "");
    ASSERT_EQ(zones().size(), 1u);
    EXPECT_EQ(zones()[0].rootKey, 57);
    EXPECT_EQ(zones()[0].loopOn, 1);
}

// The step counts the keys left free between two roots, so 36 with step 3 leads to 40 and 44. The
// borders lie halfway: (36 + 40) / 2 = 38 is the lowest key of the second zone, and 37 the highest
// of the first.
TEST_F(Import, sequentialRootsFollowFirstRootAndStep) {
    openSet();
    options().detectRoot = 0;
    options().firstRoot = 36;
    options().rootStep = 3;
    for (const auto* name : {"one.wav", "two.wav", "three.wav"})
        EXPECT_EQ(importInto(write(name, {.channels = {tone(440, 0.2)}})), "");
    EXPECT_THAT(keyRanges(),
                ElementsAre(KeyRange{36, 0, 37}, KeyRange{40, 38, 41}, KeyRange{44, 42, 127}));
}

// With no free key between them, the first three files take 125, 126 and 127. The fourth would
// need 128, so it falls back to the highest key without a root, 124, and the sort puts it first.
TEST_F(Import, sequentialRootsPastTheTopTakeTheHighestFreeKey) {
    openSet();
    options().detectRoot = 0;
    options().firstRoot = 125;
    options().rootStep = 0;
    for (const auto* name : {"a.wav", "b.wav", "c.wav", "d.wav"})
        EXPECT_EQ(importInto(write(name, {.channels = {tone(440, 0.1)}})), "");
    std::vector<int> roots;
    for (const auto& zone : zones())
        roots.push_back(zone.rootKey);
    EXPECT_THAT(roots, ElementsAre(124, 125, 126, 127));
}

TEST_F(Import, slicesHitsIntoOneZonePerHit) {
    openSet();
    options().slice = 1;
    options().detectRoot = 0;
    EXPECT_EQ(importInto(write("loop.wav", {.channels = {hits({0.1, 0.6, 1.1}, 1.6)}})), "");
    ASSERT_EQ(zones().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // A slice may begin before its hit but not after it, or the attack would be cut off. The
        // limits are frames 4410, 26460 and 48510, with one frame of tolerance for rounding.
        EXPECT_LE(zones()[i].start, int((0.1 + 0.5 * double(i)) * rate) + 1);
        EXPECT_EQ(zones()[i].displayName, noteName(zones()[i].rootKey).toStdString());
    }
}

// Silence has no pitch and no hits to go by. Unsliced, it still becomes one zone that loops from
// frame 0 to its end at 5000.
TEST_F(Import, silenceLoopsWholeUnlessSliced) {
    openSet();
    options().slice = 0;
    EXPECT_EQ(importInto(write("quiet.wav", {.channels = {Frames(5000)}})), "");
    ASSERT_EQ(zones().size(), 1u);
    EXPECT_EQ(zones()[0].loopStart, 0);
    EXPECT_EQ(zones()[0].end, 5000);
    EXPECT_EQ(zones()[0].loopOn, 1);
    options().slice = 1;
    options().detectRoot = 0;
    EXPECT_EQ(importInto(write("quiet2.wav", {.channels = {Frames(5000)}})), "");
    // Still the one zone of the first file: slicing silence finds no hit and adds nothing, yet it
    // isn't reported as an error.
    EXPECT_EQ(zones().size(), 1u);
}

TEST_F(Import, crossfadesStayWithinTheLoopAndItsLeadIn) {
    struct Case {
        uint32_t loopStart, loopEnd;
        int crossfade;
    };
    // The fade reads audio before the loop start, so it can't be longer than what lies there. A
    // loop from 200 allows only 200 frames, and one from 0 allows none, though the crossfade stays
    // switched on. From 50000 there is room for the 500 frames expected.
    for (const auto& [loopStart, loopEnd, crossfade] :
         {Case{50'000, 60'000, 500}, Case{200, 30'000, 200}, Case{0, 10'000, 0}}) {
        openSet();
        EXPECT_EQ(importInto(write("Looped C4.wav", {.channels = {tone(440, 1.5)},
                                                     .unityNote = 60,
                                                     .loop = AudioFile::Loop{loopStart, loopEnd}})),
                  "");
        ASSERT_EQ(zones().size(), 1u);
        EXPECT_EQ(zones()[0].loopStart, int(loopStart));
        EXPECT_EQ(zones()[0].end, int(loopEnd));
        EXPECT_EQ(zones()[0].crossfade, crossfade);
        EXPECT_EQ(zones()[0].crossfadeOn, 1);
        // Each round opens a set of the same name, so the folder is removed to keep one round's
        // audio out of the next.
        library.userSamples("Mine").deleteRecursively();
    }
}

TEST_F(Import, aFullVariationTakesNoMoreZones) {
    openSet();
    settings().prop.numVariations = 1;
    // Raises the count without filling the zones. Of the three slices, two still fit, 190 + 2 =
    // 192, and the third is dropped without an error message.
    settings().variations[0].prop.numZones = 190;
    options().slice = 1;
    options().detectRoot = 0;
    EXPECT_EQ(importInto(write("loop.wav", {.channels = {hits({0.1, 0.6, 1.1}, 1.6)}})), "");
    EXPECT_EQ(zones().size(), 192u);
}

TEST_F(Import, keyRangesSplitBetweenPoweredRootsAndTheSelectionFollows) {
    // Roots are listed in the order they are added, the ranges in the order after sorting.
    // Neighbours split halfway: 48 and 60 meet at 54, 60 and 72 at 66. Equal roots have no middle,
    // so the first keeps up to its root and the second begins one key above. At 127 there is no
    // key above, and both zones hold 127.
    struct Case {
        std::vector<int> roots;
        std::vector<KeyRange> ranges;
    };
    const Case cases[] = {
        {{72, 48, 60}, {{48, 0, 53}, {60, 54, 65}, {72, 66, 127}}},
        {{60, 60}, {{60, 0, 60}, {60, 61, 127}}},
        {{127, 127}, {{127, 0, 127}, {127, 127, 127}}},
        {{30}, {{30, 0, 127}}},
    };
    for (const auto& [roots, ranges] : cases) {
        openSet();
        auto& variation = settings().variations[0];
        for (const int root : roots) {
            variation.zones[variation.prop.numZones].rootKey = root;
            variation.zones[variation.prop.numZones++].displayName.assign(std::to_string(root));
        }
        // Selects the root that was added first. Sorting may move it, as 72 goes from the first
        // place to the third, and the display name shows whether the selection went along.
        settings().prop.currentZone = 0;
        sortAndSplitKeys(settings(), 0);
        EXPECT_EQ(keyRanges(), ranges);
        EXPECT_EQ(zones()[settings().prop.currentZone].displayName, std::to_string(roots[0]));
    }
    // Switched-off zones sort last and keep the whole keyboard.
    openSet();
    auto& variation = settings().variations[0];
    // The switched-off root 50 lies between the other two but doesn't count for their border,
    // which stays at (40 + 70) / 2 = 55.
    variation.prop.numZones = 3;
    variation.zones[0].rootKey = 50;
    variation.zones[0].power = 0;
    variation.zones[1].rootKey = 70;
    variation.zones[2].rootKey = 40;
    sortAndSplitKeys(settings(), 0);
    EXPECT_THAT(keyRanges(),
                ElementsAre(KeyRange{40, 0, 54}, KeyRange{70, 55, 127}, KeyRange{50, 0, 127}));
}

TEST_F(Import, badFilesAreRefusedWithTheirMessage) {
    auto lying = AudioFile{.channels = {tone(440, 0.5)}}.toWav();
    // The header still announces the full length, while half of the bytes are gone.
    lying.resize(lying.size() / 2);
    const auto zeroRate = AudioFile{.channels = {tone(440, 0.1)}, .rate = 0};
    writeBytes(source.getChildFile("text.wav"), Kivo::asBytes("not audio at all"));
    writeBytes(source.getChildFile("empty.wav"), {});
    writeBytes(source.getChildFile("cut.wav"), lying);
    write("rate0.wav", zeroRate);
    write("none.wav", {.channels = {Frames{}}});
    // Proper audio under an extension that isn't imported, so the name alone has to cause the
    // refusal.
    write("sound.txt", {.channels = {tone(440, 0.1)}});
    // A channel count that the reader takes as a 16-bit signed number: -254 channels.
    auto crowded = AudioFile{.channels = {Frames{}}}.toWav();
    const auto format = std::ranges::search(crowded, Kivo::asBytes("fmt ")).begin();
    // In a WAV file, the chunk's id and size take four bytes each and the format tag two, so the
    // channel count starts at byte 10. It is stored low byte first: 0x02, 0xff reads 0xff02 =
    // 65282, which is 65536 - 254.
    const auto channelCount = format + 10;
    channelCount[0] = 0x02;
    channelCount[1] = 0xff;
    writeBytes(source.getChildFile("crowded.wav"), crowded);
    for (const auto* name : {"text.wav", "empty.wav", "cut.wav", "rate0.wav", "none.wav",
                             "sound.txt", "missing.wav", "crowded.wav"}) {
        // A fresh set per file, so that a zone left by one refusal can't hide behind the next. The
        // file missing.wav is never written and covers a path without a file.
        openSet();
        EXPECT_EQ(importInto(source.getChildFile(name)), unsupported) << name;
        EXPECT_TRUE(zones().empty()) << name;
    }
}

TEST_F(Import, baseNamesComeFromTheFilesOrTheirFolder) {
    // Only builds paths and writes no files, so the expected names come from the text of the
    // paths.
    const auto in = [&](const char* folder, std::initializer_list<const char*> names) {
        juce::Array<juce::File> files;
        for (const auto* name : names)
            files.add(outside.file(folder).getChildFile(name));
        return getBaseName(files);
    };
    // A single file gives its whole name, number included. Several give what they share: Pad_C3
    // and Pad_E3 share "Pad_". When the shared part is missing or no more than a space and one
    // letter, the folder's name without its extension is used. For ".hidden" nothing remains of
    // that, which leads to "Sample".
    EXPECT_EQ(in("x", {"Kick 01.wav"}), "Kick 01");
    EXPECT_EQ(in("x", {"Pad_C3.wav", "Pad_E3.wav"}), "Pad_");
    EXPECT_EQ(in("Strings.old", {"a.wav", "b.wav"}), "Strings");
    EXPECT_EQ(in("Strings.old", {" ab.wav", " ac.wav"}), "Strings");
    EXPECT_EQ(in(".hidden", {"a.wav", "b.wav"}), "Sample");
    // Files and folders that exist keep their sharps, quotes and ampersands.
    EXPECT_EQ(in("x", {"F# Bass 1.wav", "F# Bass 2.wav"}), "F# Bass");
    EXPECT_EQ(in("Keys #2 & 'Pads'", {"a.wav", "b.wav"}), "Keys #2 & 'Pads'");
    // The prefix of an empty list is empty, and letters have to match in case.
    EXPECT_EQ(commonPrefix({}), "");
    EXPECT_EQ(commonPrefix({"Abc", "abd"}), "");
}

TEST_F(Import, newSetsTakeAFreeSafeNameInsideUserSamples) {
    const auto tooLong = juce::String::repeatedString("é", 80); // 160 bytes
    library.userSamples("Kick 01").createDirectory();           // a folder of the user's
    writeBytes(library.userSamples("Kick 01/mine.txt"), Kivo::asBytes("keep"));
    struct Case {
        juce::String file, set;
    };
    // The order matters, since the sets of earlier rounds stay on disk. The first name is taken by
    // the user's folder, the second also by the set just made. "User Samples/" takes 13 bytes,
    // which leaves 114 of the 127: 57 letters of two bytes each, or 56 and the two bytes of " 1".
    // The cut has to fall between letters, not inside one.
    const Case cases[] = {
        {"Kick 01.wav", "Kick 01 1"},
        {"Kick 01.wav", "Kick 01 2"},
        {"~home.wav", "home"},
        {"...wav", "Sample"},
        {tooLong + ".wav", juce::String::repeatedString("é", 57)},
        {tooLong + ".wav", juce::String::repeatedString("é", 56) + " 1"},
    };
    for (const auto& [fileName, setName] : cases) {
        const auto file = write(fileName, {.channels = {tone(440, 0.1)}});
        const auto outcome = run({file});
        ASSERT_TRUE(outcome.result) << outcome.result.error();
        EXPECT_EQ(outcome.sampleName, "User Samples/" + setName);
        EXPECT_LE(outcome.sampleName.getNumBytesAsUTF8(), 127u);
        EXPECT_EQ(outcome.set->file, library.userSamples(setName + "/" + setName + ".sample"));
        EXPECT_TRUE(Kivo::readSampleSet(outcome.set->file));
    }
    // The folder that was there before keeps its content and gets no set file.
    EXPECT_TRUE(library.userSamples("Kick 01/mine.txt").existsAsFile());
    EXPECT_FALSE(library.userSamples("Kick 01/Kick 01.sample").exists());
}

TEST_F(Import, aCopyNeverReplacesADifferentFile) {
    openSet("Drums");
    const auto first = write("Snare.wav", {.channels = {tone(440, 0.1)}});
    // The job takes the set over, so another has to be opened before the next run. Under the same
    // name it leads to the same folder with empty settings, where Snare.wav already lies.
    ASSERT_TRUE(run({first}, std::move(set)).result);
    openSet("Drums");
    const auto bytesBefore = contentOf(library.userSamples("Drums/Snare.wav"));
    // The same bytes are used as they are; other bytes under that name go beside them.
    ASSERT_TRUE(run({first}, std::move(set)).result);
    EXPECT_FALSE(library.userSamples("Drums/Snare 1.wav").exists());
    // Overwrites the source file, not the copy in the set's folder. The two now have the same name
    // but different content.
    const auto other = write("Snare.wav", {.channels = {tone(220, 0.1)}});
    openSet("Drums");
    auto outcome = run({other}, std::move(set));
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.sampleName, "User Samples/Drums");
    EXPECT_EQ(contentOf(library.userSamples("Drums/Snare.wav")), bytesBefore);
    EXPECT_TRUE(library.userSamples("Drums/Snare 1.wav").existsAsFile());
    // The zone has to name the copy that was made for it. With "Snare.wav" it would play the older
    // sound.
    EXPECT_EQ(outcome.set->settings->variations[0].zones[0].path, "Snare 1.wav");
}

TEST_F(Import, whenEveryFileFailsNothingIsLeftAndEveryMessageIsReported) {
    writeBytes(source.getChildFile("bad.wav"), Kivo::asBytes("garbage"));
    // Has to exist before the job runs, so that it is there when the messages are logged.
    const LogCapture log;
    const auto outcome = run({source.getChildFile("bad.wav"), source.getChildFile("gone.wav")});
    EXPECT_FALSE(outcome.result);
    // The two files fail at different steps, one when its audio is read and one when it is copied.
    // Their messages are joined by a space in the order of the files.
    EXPECT_EQ(outcome.result.error(),
              juce::String(unsupported) + " Unable to copy file: gone.wav.");
    EXPECT_TRUE(setFolders().isEmpty());
    EXPECT_THAT(log.errors(), testing::Contains("Unable to copy file: gone.wav."));
    EXPECT_TRUE(source.getChildFile("bad.wav").existsAsFile());
}

TEST_F(Import, someFilesFailingStillImportsTheOthers) {
    writeBytes(source.getChildFile("bad.wav"), Kivo::asBytes("garbage"));
    const LogCapture log;
    const auto outcome =
        run({write("Snare 1.wav", {.channels = {tone(440, 0.1)}}), source.getChildFile("bad.wav"),
             write("Snare 2.wav", {.channels = {tone(440, 0.1)}})});
    ASSERT_TRUE(outcome.result);
    // "Snare 1", "bad" and "Snare 2" share no prefix, so the set is named after the source folder.
    // The file that fails still takes part in the naming, but its copy is removed from the set's
    // folder.
    EXPECT_EQ(outcome.sampleName, "User Samples/My Drums");
    EXPECT_EQ(outcome.set->settings->variations[0].prop.numZones, 2);
    EXPECT_THAT(log.errors(), testing::Contains(unsupported));
    EXPECT_FALSE(library.userSamples("My Drums/bad.wav").exists());
}

TEST_F(Import, aUserFolderThatCannotTakeTheSetFailsCleanly) {
    const auto file = write("Snare.wav", {.channels = {tone(440, 0.5)}});
    {
        // The source is written before this object exists and is not affected by it. The block
        // ends its effect before the second half of the test.
        const FullDisk disk(1000);
        const auto outcome = run({file});
        EXPECT_THAT(outcome.result.error().toStdString(), HasSubstr("Can not create file"));
    }
    EXPECT_TRUE(setFolders().isEmpty());

    // "User Samples" is a file: no set folder can be made there.
    library.userSamples().deleteRecursively();
    writeBytes(library.userSamples(), Kivo::asBytes("in the way"));
    const auto outcome = run({file});
    EXPECT_THAT(outcome.result.error().toStdString(), HasSubstr("Can not create directory"));
    // The ten bytes of "in the way" are unchanged, so the file wasn't replaced by a folder.
    EXPECT_EQ(library.userSamples().getSize(), 10);
}

TEST_F(Import, anEmptyListIsRefused) {
    const auto outcome = run({});
    EXPECT_FALSE(outcome.result);
    // The refusal has to leave no empty set folder in the user's folder.
    EXPECT_TRUE(setFolders().isEmpty());
}

TEST_F(Import, aStopKeepsWhatWasImported) {
    // Set before the job begins, so no file is analysed. The set is still named after the file
    // list and returned, with no zones.
    const std::atomic<bool> stop = true;
    auto outcome = runImport(
        {{write("a.wav", {.channels = {tone(440, 0.1)}})},
         -1,
         std::make_unique<SetCopy>(juce::File(), noteName)},
        [](float) {}, stop);
    EXPECT_EQ(outcome.sampleName, "User Samples/a");
    EXPECT_EQ(outcome.set->settings->variations[0].prop.numZones, 0);
}

TEST_F(Import, theDoneFractionOnlyRises) {
    // Sliced, each slice's pitch detected and its loop found: every phase reports.
    auto into = std::make_unique<SetCopy>(juce::File(), noteName);
    // Has to be set before the job takes the set over. Slicing gives one zone per hit, 3 + 2 = 5.
    into->settings->importOptions.slice = 1;
    std::vector<float> fractions;
    const std::atomic<bool> stop = false;
    const auto outcome = runImport(
        {{write("a.wav", {.channels = {hits({0.1, 0.6, 1.1}, 1.6)}}),
          write("b.wav", {.channels = {hits({0.2, 0.9}, 1.4)}})},
         -1,
         std::move(into)},
        [&](float done) { fractions.push_back(done); }, stop);
    ASSERT_TRUE(outcome.result) << outcome.result.error();
    EXPECT_EQ(outcome.set->settings->variations[0].prop.numZones, 5);
    ASSERT_GT(fractions.size(), 10u);
    // Equal neighbours are allowed, a step back is not, also not where the job passes from the
    // first file to the second.
    EXPECT_TRUE(std::ranges::is_sorted(fractions));
    EXPECT_GE(fractions.front(), 0.0f);
    EXPECT_GT(fractions.back(), 0.8f);
    EXPECT_LE(fractions.back(), 1.0f);
}

TEST_F(Import, aStopInsideAFilesAnalysisLeavesNoHalfMadeZone) {
    // Stopped while the second of three hits is analysed: the first stays, the slot of the second
    // is free again. A long tone stopped in its analysis gives no zone at all.
    struct Case {
        juce::String name;
        Frames audio;
        uint8_t slice;
        float stopAt;
        int zones;
    };
    const Case cases[] = {{"hits.wav", hits({0.1, 0.6, 1.1}, 1.6), 1, 0.55f, 1},
                          {"tone.wav", tone(220, 3.0), 0, 0.2f, 0}};
    // Writes the audio straight into the set's folder, since importInto() can't pass on a callback
    // that stops. The callback ends the import by returning true, and that counts as no error: the
    // message stays empty.
    for (const auto& [name, audio, slice, stopAt, numZones] : cases) {
        openSet();
        options().slice = slice;
        const auto copy = set->file.getParentDirectory().getChildFile(name);
        writeAudio(copy, {.channels = {audio}});
        EXPECT_EQ(importFile(set->target(), copy, -1, [&](float done) { return done > stopAt; }),
                  "");
        EXPECT_EQ(zones().size(), size_t(numZones)) << name;
        // The place right after the last zone in use, which the next import would fill. An empty
        // path and the power switched on show that it was reset after the analysis broke off.
        const auto& slot = settings().variations[0].zones[size_t(numZones)];
        EXPECT_TRUE(slot.path.toString().isEmpty()) << name;
        EXPECT_EQ(slot.power, 1) << name;
        library.userSamples("Mine").deleteRecursively();
    }
}

TEST_F(Import, filesOfEveryShapeFinish) {
    struct Case {
        uint32_t rate;
        int channels, frames;
    };
    // Covers files of one and two frames, odd and even channel counts up to eight, and sample
    // rates from 8000 to 192000. The last case has 4,800,000 frames.
    for (const auto& [sampleRate, numChannels, numFrames] :
         {Case{8000, 1, 1}, Case{192000, 8, 40'000}, Case{22050, 2, 900}, Case{96000, 1, 96'000},
          Case{11025, 3, 20'000}, Case{16000, 4, 1'023}, Case{32000, 5, 32'000},
          Case{44100, 6, 4'410}, Case{48000, 7, 50'000}, Case{88200, 1, 2}, Case{176400, 2, 9'000},
          Case{8000, 1, 10 * 60 * 8000}}) { // the last: ten minutes
        AudioFile audio{.rate = sampleRate};
        for (int channel = 0; channel < numChannels; ++channel)
            audio.channels.push_back(toFrames(
                sine(440.0 * (channel + 1), double(numFrames) / sampleRate, 0.5, sampleRate)));
        openSet();
        options().slice = 1;
        options().detectRoot = 0;
        EXPECT_EQ(importInto(write("shape.wav", audio)), "") << sampleRate;
        // A file may give no zones at all, in which case only the empty message is checked. Zones
        // that exist must end within the audio, loop inside themselves and have room before the
        // loop for the fade.
        for (const auto& zone : zones()) {
            EXPECT_LE(zone.end, numFrames);
            EXPECT_LE(zone.loopStart, zone.end);
            EXPECT_LE(zone.crossfade, zone.loopStart);
        }
        library.userSamples("Mine").deleteRecursively();
    }
}

TEST_F(Import, theRunnerRefusesASecondImportIntoASetAndJoinsWhatItStops) {
    // Eight seconds of noise keep the import busy long enough for the second start, and later the
    // stop, to meet it while running.
    const auto file = write("Long.wav", {.channels = {toFrames(noise(8.0, 0.5))}});
    // Only its address is used: it tells the runner which set an import belongs to. The value has
    // no meaning.
    const int target = 0;
    // This and the progress variables are declared outside the runner's block because its
    // callbacks write to them. They have to outlive the runner.
    std::vector<bool> outcomes;
    int progressSteps = 0;
    float lastProgress = -1.0f;
    {
        ImportRunner runner;
        const auto start = [&] {
            return runner.start(
                {{file}, -1, std::make_unique<SetCopy>(juce::File(), noteName)}, &target,
                {.progress =
                     [&](float done) {
                         ++progressSteps;
                         lastProgress = done;
                     },
                 .done = [&](ImportOutcome outcome) { outcomes.push_back(bool(outcome.result)); }});
        };
        start();
        const auto refused = start();
        // The refused start must not end or replace the import that is already running for the
        // same target.
        EXPECT_TRUE(runner.isRunning(&target));
        ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 2; }));
        EXPECT_THAT(outcomes, ElementsAre(false, true)); // the refusal comes at once
        EXPECT_GE(lastProgress, 0.5f);
        EXPECT_GT(progressSteps, 0);
        // Stopping the handle of a refused start has to be harmless, as no import belongs to it.
        runner.stop(refused);

        // Stopped in the middle of a file: it is joined, and nobody hears of it.
        const auto stopped = start();
        pumpMessages(20);
        runner.stop(stopped);
        pumpMessages(20);
        EXPECT_EQ(outcomes.size(), 2u);
        start(); // left running: the runner's end stops and joins it
    }
    // Gives a message that was still queued when the runner ended the chance to arrive. None may,
    // so the count stays at two.
    pumpMessages(20);
    EXPECT_EQ(outcomes.size(), 2u);
}

class Wavetables : public Import {
protected:
    SampleEditorEngine editor{noteName};
};

TEST_F(Wavetables, aFileBecomesAnAmpersandSetWithOneLoopedZone) {
    // Half a second is 22050 frames. The frame size of 2048 stored in the file makes the expected
    // loop start 22050 - 2048 = 20002.
    const auto pad = write("Pad.wav", {.channels = {tone(440, 0.5)}, .frameSize = 2048});
    // Set to 0 so that the later check means something: the import has to bring back the default
    // of 1.
    editor.getSettings().importOptions.loop = 0;
    for (const auto* name : {"&Pad", "&Pad 1", "&Pad 2"}) {
        const auto loaded = importWavetable(editor, pad);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, juce::String("User Samples/") + name);
        EXPECT_TRUE(library.userSamples(juce::String(name) + "/Pad.wav").existsAsFile());
    }
    EXPECT_EQ(editor.getSettings().importOptions.loop, 1); // emptied first
    const auto& zone = editor.getSettings().variations[0].zones[0];
    EXPECT_EQ(zone.loopOn, 1);
    EXPECT_EQ(zone.loopStart, int(0.5 * rate) - 2048);
    EXPECT_EQ(zone.end, int(0.5 * rate));
}

TEST_F(Wavetables, loopsItsOwnLoopOrTheLastFrames) {
    struct Case {
        AudioFile audio;
        int loopStart;
    };
    // A loop in the file wins over the table size. Without either, the last 1024 frames loop, from
    // 21026. A file of 441 frames is shorter than that, so its loop starts at 0 and not below.
    const Case cases[] = {
        {{.channels = {tone(440, 0.5)}, .unityNote = 60, .loop = AudioFile::Loop{3000, 22050}},
         3000},
        {{.channels = {tone(440, 0.5)}}, 22050 - 1024},
        {{.channels = {tone(440, 0.01)}}, 0},
    };
    for (const auto& [audio, loopStart] : cases) {
        ASSERT_TRUE(importWavetable(editor, write("Table.wav", audio)));
        EXPECT_EQ(editor.getSettings().variations[0].zones[0].loopStart, loopStart);
    }
}

TEST_F(Wavetables, aFailureLeavesNoSetBehind) {
    writeBytes(source.getChildFile("bad.wav"), Kivo::asBytes("garbage"));
    for (const auto* name : {"bad.wav", "missing.wav"}) {
        const auto loaded = importWavetable(editor, source.getChildFile(name));
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(setFolders().isEmpty());
        // The editor, too, must not be left pointing to a set that was given up.
        EXPECT_FALSE(editor.hasFile());
    }
}

} // namespace

TEST_F(Import, fileNamesKeepEveryCharacterThroughImportExportAndTheSampleList) {
    struct Case {
        juce::String file;
        int root; ///< from the name, or -1 when it names no note
    };
    // Notes are read with C4 as 60, so F#1 is 24 + 6 = 30 and A#0 is 12 + 10 = 22. The umlaut and
    // the Japanese characters are given as UTF-8 bytes, which keeps them independent of the source
    // file's encoding.
    const Case cases[] = {
        {"Bass-F#1", 30},
        {"Rock 'n' Roll", -1},
        {"Salt & Pepper G2", 43},
        {"Pad (soft) C3", 48},
        {juce::String::fromUTF8("Fl\xc3\xb6te \xe6\x97\xa5\xe6\x9c\xac A#0"), 22},
        {"Two  spaces, a comma; @home", -1},
    };
    auto names = SampleNameCache::getInstance();
    names->setFolder(0, library.samples());
    names->setFolder(1, library.userSamples());
    for (const auto& [name, root] : cases) {
        SCOPED_TRACE(name);
        const auto file = write(name + ".wav", {.channels = {tone(440, 0.2)}});
        auto outcome = run({file});
        ASSERT_TRUE(outcome.result) << outcome.result.error();
        // A set of one file is named after it, and holds it under its own name.
        EXPECT_EQ(outcome.sampleName, "User Samples/" + name);
        const auto folder = library.userSamples(name);
        EXPECT_TRUE(folder.getChildFile(name + ".wav").existsAsFile());
        const auto& zone = outcome.set->settings->variations[0].zones[0];
        EXPECT_EQ(zone.path.toString(), name + ".wav");
        // Without a note in the name, the root comes from elsewhere and isn't checked here.
        if (root >= 0)
            EXPECT_EQ(zone.rootKey, root);

        // The list that the sample browser shows, and the set played by that name.
        names->scan();
        EXPECT_TRUE(names->getNames(SampleNameCache::userCategory).contains(name))
            << names->getNames(SampleNameCache::userCategory).joinIntoString("|");
        // Loads by the name that the job returned, so that name has to lead back to the folder on
        // disk.
        const auto played =
            Kivo::loadSample({0, (outcome.sampleName).toStdString(), Kivo::SampleUse::multisample});
        EXPECT_FALSE(played.failed());

        // Exported, the bank keeps the set's name.
        SampleEditorEngine exported([](int note) { return juce::String(note); });
        exported.setFile(outcome.set->file);
        ASSERT_TRUE(exported.loadFile(true));
        const auto bank = exportToLibrary(exported);
        ASSERT_TRUE(bank) << bank.error();
        EXPECT_EQ(bank->getFileName(), name + ".lmr");
    }

    // Several files in one set keep theirs too.
    const auto sharps = run({write("Keys C#2.wav", {.channels = {tone(440, 0.2)}}),
                             write("Keys D#2.wav", {.channels = {tone(440, 0.2)}})});
    ASSERT_TRUE(sharps.result);
    // The shared part is "Keys " with a space at the end, which is trimmed.
    EXPECT_EQ(sharps.sampleName, "User Samples/Keys");
    const auto zonesMade = sharps.set->settings->variations[0].usedZones();
    ASSERT_EQ(zonesMade.size(), 2u);
    EXPECT_EQ(zonesMade[0].path.toString(), "Keys C#2.wav");
    EXPECT_EQ(zonesMade[0].rootKey, 37);
    EXPECT_EQ(zonesMade[1].path.toString(), "Keys D#2.wav");
    EXPECT_EQ(zonesMade[1].rootKey, 39);
}
