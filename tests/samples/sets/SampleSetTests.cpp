/*
 * Checks user sample sets from the editor's settings through the saved file to the sample that is
 * played. The fixture edits the settings in place; saveAndLoad then goes through the disk, while
 * loadEdited builds from memory, so the tests can compare both ways. Further tests cover damaged
 * files, the crossfade arithmetic, normalising, wavetables and the preview. Most expected values
 * follow from count.wav, in which a frame's value is its position.
 */
#include "base/files/Files.h"
#include "samples/Zones.h"
#include "samples/loading/SampleLoader.h"
#include "samples/sets/Crossfade.h"
#include "samples/sets/SampleEditorEngine.h"
#include "samples/sets/SetDecoding.h"
#include "support/AllocationGuard.h"
#include "support/Folders.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using namespace Kivo;
using namespace Kivo::test;
using testing::Contains;
using testing::ElementsAre;
using testing::SizeIs;

namespace {

/// The set "Mine", beside a mono file whose frames count from 0 to 1999.
class SampleSet : public testing::Test {
protected:
    SampleSet() {
        writeAudio(beside("count.wav"), {{countingFrames(2000)}});
        editor.setFile(beside("Mine.sample"));
    }

    juce::File beside(const juce::String& name) const {
        return library.userSamples("Mine/" + name);
    }

    // Appends the zone and returns a reference into the settings, so tests can alter it
    // afterwards. The rate is overwritten because a zone with rate 0 is refused. The number of
    // variations only grows: adding to variation 3 makes it 4 and leaves those between empty.
    SAMPLE_PRESET& addZone(SAMPLE_PRESET zone, uint8_t variation = 0) {
        zone.sampleRate = 44100;
        settings.prop.numVariations = std::max<uint8_t>(settings.prop.numVariations, variation + 1);
        auto& [prop, zones] = settings.variations[variation];
        return zones[prop.numZones++] = zone;
    }

    LoadedSample saveAndLoad(SampleUse use = SampleUse::multisample) {
        EXPECT_TRUE(editor.saveFile());
        return loadSample({0, "User Samples/Mine", use});
    }

    // Builds the sample from the settings in memory, without a file. It differs from saveAndLoad
    // in that crossfades are not rendered.
    LoadedSample loadEdited() {
        return OSHelpers::Samples::loadEditedSample(settings, editor.getAudio(), {});
    }

    StereoSignal listenToPreview(int numBlocks) {
        constexpr size_t blockSize = 45;
        StereoSignal heard{Signal(numBlocks * blockSize), Signal(numBlocks * blockSize)};
        // Starts after the buffers are made, so it counts only what processPreview allocates,
        // which must be nothing.
        const AllocationGuard allocations;
        for (int block = 0; block < numBlocks; ++block)
            editor.processPreview(
                StereoBlock(heard.left, heard.right).slice(block * blockSize, blockSize));
        EXPECT_EQ(allocations.count(), 0);
        return heard;
    }

    SampleLibrary library;
    SampleEditorEngine editor{nullptr};
    // Refers to the settings inside the editor, so it must be declared after it. Changes made here
    // are what saveFile writes.
    SAMPLE_SETTINGS& settings = editor.getSettings();
};

} // namespace

TEST_F(SampleSet, StoredSetsStayReadable) {
    settings.prop.exportDestination = "Strings";
    settings.importOptions.slice = 1;
    settings.midiExport.gap = 9;
    addZone({"count.wav", "Count", 100, 1100});
    // The last slot of the last variation, beyond the counts in use. It shows that the arrays are
    // stored whole, not just their used part.
    settings.variations[15].zones[191].rootKey = 77;

    ASSERT_TRUE(editor.saveFile());
    // The second file is a stored fixture with the same settings. A change of layout that only the
    // current writer and reader agree on fails there, and a changed value above needs a matching
    // fixture.
    for (const auto& file : {editor.getFile(), fixture("samples/fixtures/Mine.sample")}) {
        const auto read = readSampleSet(file);
        ASSERT_TRUE(read) << read.error();
        EXPECT_TRUE(sameBytes((*read)->prop, settings.prop));
        EXPECT_TRUE(sameBytes((*read)->importOptions, settings.importOptions));
        EXPECT_TRUE(sameBytes((*read)->midiExport, settings.midiExport));
        EXPECT_TRUE(sameBytes((*read)->variations, settings.variations));
        EXPECT_TRUE(file.loadFileAsString().startsWith("USER_SAMPLE_1"));
    }
}

TEST_F(SampleSet, FieldsFromAFileAreBroughtIntoRange) {
    // Bytes of 0xFF make floating-point fields NaN, unsigned bytes 255 and signed ones -1. One
    // round trip thus tests both ends: 255 variations come down to 16, while NaN fields get a
    // usable number.
    std::ranges::fill(mutableBytesOf(settings), 0xFF);
    ASSERT_TRUE(editor.saveFile() && editor.loadFile(true));

    const auto& [prop, options, midi, variations] = settings;
    const auto& zone = variations.back().zones.back();
    EXPECT_THAT((std::array<int, 5>{int(prop.version), prop.numVariations, prop.currentVariation,
                                    prop.currentZone, variations[3].prop.numZones}),
                ElementsAre(0x50106, 16, 15, 191, 192));
    EXPECT_THAT((std::array<double, 4>{prop.viewEnd, prop.loopViewLength, prop.startViewGain,
                                       options.loopAttack}),
                ElementsAre(0, 1000, 1, 30));
    EXPECT_THAT((std::array<int, 5>{options.rootStep, options.xfadeLen, midi.highNote, midi.step,
                                    midi.gap}),
                ElementsAre(0, 1, 127, 12, 64));
    // The last character of the path must be zero, or reading the name would run past its array.
    EXPECT_THAT(
        (std::array<int, 4>{zone.rootKey, zone.keyLow, zone.velHigh, zone.path.chars.back()}),
        ElementsAre(0, 127, 127, 0));
}

TEST_F(SampleSet, ADamagedFileIsReportedAndNeverSavedOver) {
    addZone({"count.wav", "", 0, 100});
    auto damaged = encodeSampleSet(settings, "Mine");
    // One flipped bit is enough for the file to be refused.
    damaged[200] ^= 1;
    writeBytes(editor.getFile(), damaged);

    const LogCapture log;
    const auto loaded = editor.loadFile(false);
    EXPECT_FALSE(loaded);
    EXPECT_THAT(log.errors(), Contains(loaded.error().toStdString()));
    // The failed load has also emptied the settings, which held one variation. Saving them now
    // would replace the user's file with an empty set, so saveFile refuses.
    EXPECT_EQ(settings.prop.numVariations, 0);
    EXPECT_FALSE(editor.saveFile());
    EXPECT_EQ(*readFile(editor.getFile(), mebibyte), damaged);
    EXPECT_EQ(loadSample({0, "User Samples/Mine"}).status, LoadStatus::corrupt);

    editor.setFile(beside("no such folder/Other.sample"));
    EXPECT_FALSE(editor.saveFile());
    // Four calls have failed since the capture began: the load, the save over the damaged file,
    // loadSample, and the save into a missing folder.
    EXPECT_THAT(log.errors(), SizeIs(4));

    // A file that does not exist yet also fails to load, but there is nothing to lose, so saving
    // is allowed.
    editor.setFile(beside("New.sample"));
    EXPECT_FALSE(editor.loadFile(false));
    EXPECT_TRUE(editor.saveFile());
}

TEST_F(SampleSet, ZonesAreCutFromTheirFiles) {
    writeAudio(beside("two.wav"), {{countingFrames(50), countingFrames(50, -50)}});
    writeAudio(beside("six.wav"), {std::vector(6, countingFrames(30))});
    // Loop points are counted from the start of the cut: 600 - 100 = 500, up to 1100 - 100 = 1000.
    addZone({.path = "count.wav",
             .start = 100,
             .end = 1100,
             .loopStart = 600,
             .rootKey = 40,
             .keyHigh = 59,
             .loopOn = 1});
    // The range is cut to the file's 50 frames. The loop start of 70 lies beyond them, so the zone
    // plays without a loop.
    addZone({.path = "two.wav",
             .start = -5,
             .end = 9999,
             .loopStart = 70,
             .rootKey = 70,
             .keyLow = 60,
             .loopOn = 1});
    // A missing file does no harm while its zone is switched off. With power on, the same path
    // makes the set corrupt.
    addZone({.path = "gone.wav", .end = 10, .power = 0});
    addZone({.path = "gone.wav", .end = 10, .power = 0}, 1);
    addZone({.path = "six.wav", .end = 30}, 3);
    // User sets must load without a library folder.
    Paths::setLibraryFolder({});

    const auto sample = saveAndLoad();
    EXPECT_THAT(describe(sample), ElementsAre("0: 40 (0-59) 1000 loop 500-1000",
                                              "0: 70 (60-127) 50 stereo", "3: 0 (0-127) 30"))
        << "variations whose zones are all switched off or missing stay, silent, so that the "
           "later ones keep their numbers";
    EXPECT_EQ(framesOf(zoneAt(sample, 0)), countingFrames(1000, 100));
    EXPECT_EQ(framesOf(zoneAt(sample, 60), 1), countingFrames(50, -50));
    EXPECT_EQ(describe(loadEdited()), describe(sample))
        << "while editing too: the set plays, and its emptied variation falls silent";
}

TEST_F(SampleSet, AnUnusableZoneFailsTheSet) {
    writeAudio(library.userSamples("outside.wav"), {{Frames(100)}});
    EXPECT_EQ(saveAndLoad().status, LoadStatus::corrupt) << "no variation";

    auto& zone = addZone({"count.wav", "", 0, 100});
    // A copy, not a reference: each round restores the zone from it before applying the next
    // fault.
    const auto sound = zone;
    // Proves that the set loads before it is spoilt, so the failures below come from the faults
    // alone.
    ASSERT_TRUE(saveAndLoad().multisample);
    EXPECT_EQ(loadSample({0, "User Samples/../User Samples/Mine"}).status, LoadStatus::missing);

    const std::function<void()> faults[] = {
        [&] { zone.path = "gone.wav"; },
        [&] { zone.path = "../outside.wav"; },
        [&] { zone.path.assign(library.userSamples("outside.wav").getFullPathName()); },
        [&] { zone.start = 2000, zone.end = 3000; },
        [&] { zone.start = 200; },
        [&] { zone.sampleRate = 0; },
        [&] { zone.sampleRate = 0xFFFFFFFF; },
        [&] {
            // Each zone is playable and the array has 192 slots, but 129 in one variation are too
            // many. This fault must stay last, because a round restores only the first zone and
            // not numZones.
            settings.variations[0].zones.fill(sound);
            settings.variations[0].prop.numZones = 129;
        }};
    for (const auto& fault : faults) {
        zone = sound;
        fault();
        EXPECT_EQ(saveAndLoad().status, LoadStatus::corrupt) << &fault - faults;
        EXPECT_EQ(loadEdited().status, LoadStatus::corrupt) << &fault - faults;
    }
}

TEST(Crossfade, FollowsItsCurveAndKeepsToSixteenBits) {
    // The four frames before the loop hold the incoming sound and the four inside it the outgoing
    // one. The result is the faded loop alone.
    const auto faded = [](int16_t incoming, int16_t outgoing, float curve) {
        Frames frames(4, incoming);
        frames.resize(8, outgoing);
        crossfadeLoop(frames, 4, 8, 4, curve);
        return Frames(frames.begin() + 4, frames.end());
    };
    EXPECT_THAT(faded(1000, 0, 0), ElementsAre(0, 250, 500, 750));
    // Halves are rounded away from zero: -751.5 becomes -752 and -250.5 becomes -251.
    EXPECT_THAT(faded(0, -1002, 0), ElementsAre(-1002, -752, -501, -251));
    // Curve 1 lets the new sound in late, at 1/7, 1/3 and 3/5 of 2100. Curve -1 holds the old one
    // longer, at 6/7, 2/3 and 2/5.
    EXPECT_THAT(faded(2100, 0, 1), ElementsAre(0, 300, 700, 1260));
    EXPECT_THAT(faded(0, 2100, -1), ElementsAre(2100, 1800, 1400, 840));
    // Two sounds at full level must stay at the top value, since a sum beyond it would wrap to a
    // negative sample.
    EXPECT_THAT(faded(32767, 32767, -1), testing::Each(32767));
}

TEST_F(SampleSet, ACrossfadeIsRenderedOnlyIntoALoopAndOnlyAsFarAsItFits) {
    // The cut has 200 frames before its loop, which runs from 200 to 1000. The fade takes its
    // incoming sound from there, so the 5000 asked for shrink to 200.
    auto& zone = addZone({.path = "count.wav",
                          .start = 100,
                          .end = 1100,
                          .loopStart = 300,
                          .crossfade = 5000,
                          .loopOn = 1,
                          .crossfadeOn = 1});
    const auto plain = countingFrames(1000, 100);

    // Over the last 200 frames the count sinks by the length of the loop, 4 for each frame.
    auto expected = plain;
    // The last frame becomes 1099 - 4 * 199 = 303, close to the 300 at which the loop starts
    // again.
    for (size_t i = 0; i < 200; ++i)
        expected[800 + i] -= int16_t(4 * i);
    EXPECT_EQ(framesOf(zoneAt(saveAndLoad(), 60)), expected);
    EXPECT_EQ(framesOf(zoneAt(loadEdited(), 60)), plain);

    // The crossfade switch is still on, but without a loop it has no effect.
    zone.loopOn = 0;
    EXPECT_EQ(framesOf(zoneAt(saveAndLoad(), 60)), plain);
}

TEST_F(SampleSet, TheLastZoneOfAFileDecidesWhetherItIsNormalised) {
    writeAudio(beside("faint.wav"), {{Frames(10, 30)}});
    addZone({.path = "count.wav", .end = 10});
    addZone({.path = "count.wav", .end = 10, .normalize = 1}, 1);
    // With a peak of only 30 this file stays as it is, although its zone asks for normalising.
    addZone({.path = "faint.wav", .end = 10, .normalize = 1});

    // The rate is unknown until getSampleBuffer has read the file, so this line has to come before
    // the two that do.
    EXPECT_EQ(editor.getSampleInfo("count.wav").sampleRate, 0);
    EXPECT_FLOAT_EQ(editor.getSampleBuffer("count.wav")->getSample(0, 1999), 1.0f);
    EXPECT_FLOAT_EQ(editor.getSampleBuffer("faint.wav")->getSample(0, 0), 30 / 32768.0f);
    EXPECT_EQ(editor.getSampleInfo("count.wav").sampleRate, 44100);
}

TEST_F(SampleSet, ItsFirstZoneMakesAWavetable) {
    auto& zone = addZone({.path = "count.wav", .start = 100, .end = 400});
    // A table frame is as long as the stretch from loop start to end: 400 - 336 = 64, which fits
    // four times into the zone's 300 samples. A start of 399 leaves a length of 1, later ones
    // none, and 50 needs 350 samples, more than there are.
    for (const auto& [loopStart, frames] :
         {std::pair{336, 4}, {100, 1}, {399, 0}, {400, 0}, {900, 0}, {50, 0}}) {
        zone.loopStart = loopStart;
        const auto sample = saveAndLoad(SampleUse::wavetable);
        EXPECT_EQ(sample.wavetable ? sample.wavetable->getNumFrames() : 0, frames) << loopStart;
        EXPECT_EQ(sample.status, frames > 0 ? LoadStatus::loaded : LoadStatus::corrupt);
    }

    zone.path = "gone.wav";
    const LogCapture log;
    EXPECT_EQ(saveAndLoad(SampleUse::wavetable).status, LoadStatus::outOfMemory);
    EXPECT_THAT(log.errors(), ElementsAre("Out of memory: Can't load \"User Samples/Mine\""));
}

TEST_F(SampleSet, APreviewPlaysTheZoneOnceAtItsOwnPitch) {
    constexpr double rate = 32000;
    writeAudio(beside("tones.wav"), {.channels = {toFrames(sine(500, 0.3, 0.5, rate)),
                                                  toFrames(sine(800, 0.3, 0.25, rate))},
                                     .rate = uint32_t(rate)});
    // Skips the first 0.1 of 0.3 seconds and asks for far more than the file has, so 0.2 seconds
    // remain. The pitch must follow the file's 32000 Hz, although addZone stores 44100 in the
    // zone.
    const auto& zone = addZone({.path = "tones.wav", .start = 3200, .end = 1'000'000});

    editor.startPreview(zone);
    const auto heard = listenToPreview(300);
    EXPECT_NEAR(amplitudeAt(slice(heard.left, 0.01, 0.19), 500), 0.5, 0.01);
    EXPECT_NEAR(amplitudeAt(slice(heard.right, 0.01, 0.19), 800), 0.25, 0.01);
    // The zone must not repeat: after its 0.2 seconds, and a small margin, there is silence.
    EXPECT_EQ(peak(slice(heard.left, 0.202, 1)), 0);

    editor.startPreview(zone);
    // Clearing the editor must also stop a preview that has just been started.
    editor.clear();
    EXPECT_EQ(peak(listenToPreview(10).left), 0);
}

TEST_F(SampleSet, LibrariesAreListedByName) {
    EXPECT_TRUE(editor.getExportLibraries().empty());
    editor.setLibraryList([] {
        return std::vector<SampleEditorEngine::ExportLibrary>{{"b", ""}, {"C", "XP C"}, {"a", "A"}};
    });
    // Capitals sort before small letters, so C leads. The export libraries follow the same order,
    // which keeps an index into the names valid for both.
    EXPECT_EQ(editor.getLibraryNames(), juce::StringArray("C", "a", "b"));
    EXPECT_EQ(editor.getExportLibraries()[0].sampleFolder, "XP C");
}
