/*
 * Checks the editing of sample sets and their export into banks. The first tests work on settings
 * in memory: removing zones, keeping zones inside their audio, and the checks that come before an
 * export. The others use a fixture with a set of two tones and a library folder. They export the
 * set, load the bank back and compare it with the zones, or provoke a refusal or failed write and
 * look at what is on disk.
 */
#include "base/files/Paths.h"
#include "samples/Zones.h"
#include "samples/import/SetEditing.h"
#include "samples/import/SetExport.h"
#include "samples/loading/SampleLoader.h"
#include "samples/sets/Crossfade.h"
#include "samples/sets/SampleEditorEngine.h"
#include "samples/sets/SetDecoding.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using namespace OSHelpers::Samples;
using namespace Kivo;
using namespace Kivo::test;
using testing::ElementsAre;

namespace {

// Adds zones after those already in the variation, without sorting or splitting the keys. The
// display name repeats the root, so a zone can be recognised after it has moved. The number of
// variations is raised where needed and never lowered.
SAMPLE_SETTINGS::Variation& withRoots(SAMPLE_SETTINGS& settings, std::initializer_list<int> roots,
                                      int variation = 0) {
    auto& target = settings.variations[size_t(variation)];
    for (const int root : roots) {
        auto& zone = target.zones[target.prop.numZones++];
        zone.rootKey = root;
        zone.displayName.assign(std::to_string(root));
    }
    settings.prop.numVariations =
        uint8_t(std::max<int>(settings.prop.numVariations, variation + 1));
    return target;
}

// Lists the zones in use by display name, in their present order.
std::vector<std::string> names(const SAMPLE_SETTINGS::Variation& variation) {
    std::vector<std::string> list;
    for (const auto& zone : variation.usedZones())
        list.emplace_back(zone.displayName.view());
    return list;
}

TEST(SetEditing, removingAZoneMovesTheLastIntoItsPlaceAndSortsAgain) {
    auto settings = std::make_unique<SAMPLE_SETTINGS>();
    auto& variation = withRoots(*settings, {40, 50, 60});
    settings->prop.currentZone = 2;
    settings->prop.currentAudioFile = 1;
    // The last zone, 60, fills the free place and gives 60, 50, which the sort turns into 50, 60.
    // The selection goes from index 2 to 0 with the zone and then to 1. The key border becomes (50
    // + 60) / 2 = 55, so the lower zone ends at 54.
    removeZone(*settings, 0, 0);
    EXPECT_THAT(names(variation), ElementsAre("50", "60"));
    EXPECT_EQ(variation.zones[0].keyHigh, 54);
    // The selected zone took the removed one's place, and the sort moved it on: it stays selected.
    EXPECT_EQ(settings->prop.currentZone, 1);
    EXPECT_EQ(settings->prop.currentAudioFile, 1);
    // The place that became free is reset, so the next zone put there starts switched on.
    EXPECT_EQ(variation.zones[2].power, 1);
    // The selected zone itself, the last: the selection is on the zone that is last now.
    removeZone(*settings, 0, 1);
    EXPECT_THAT(names(variation), ElementsAre("50"));
    EXPECT_EQ(settings->prop.currentZone, 0);
    // Removing the selected zone clears the choice of audio file. In the removal before, another
    // zone went and the choice stayed.
    EXPECT_EQ(settings->prop.currentAudioFile, -1);
    withRoots(*settings, {60});

    // Indexes that are no zone change nothing, also in an empty variation.
    for (const auto& [v, z] : {std::pair{0, 2}, {0, -1}, {3, 0}, {16, 0}, {-1, 0}})
        removeZone(*settings, v, z);
    EXPECT_THAT(names(variation), ElementsAre("50", "60"));
    EXPECT_EQ(settings->variations[3].prop.numZones, 0);

    removeZone(*settings, 0, 0);
    removeZone(*settings, 0, 0);
    // An emptied variation has a count of 0, the audio file choice goes to 0 rather than -1, and
    // the first place is reset.
    EXPECT_EQ(variation.prop.numZones, 0);
    EXPECT_EQ(settings->prop.currentAudioFile, 0);
    EXPECT_EQ(variation.zones[0].power, 1);
}

TEST(SetEditing, zonesStayInsideTheirAudio) {
    struct Case {
        int start, end, loopStart, crossfade;
        int wantStart, wantEnd, wantLoop, wantFade;
    };
    // The audio has 1000 frames. The corrections build on each other: the end first, then the
    // start, then the loop, then the fade. In the second case the start moves to 299, which pushes
    // the loop to 299 and leaves no frames before it for a fade.
    const Case cases[] = {
        {-5, 2000, 500, 100, 0, 1000, 500, 100},  // the end is cut to the audio
        {800, 300, 100, 50, 299, 300, 299, 0},    // the start goes before the end
        {100, 900, 50, 30, 100, 900, 100, 0},     // the loop starts at the start at the earliest
        {100, 900, 400, 500, 100, 900, 400, 300}, // the fade fits before the loop
        {0, 1000, 999, 500, 0, 1000, 999, 1},     // and in it
    };
    for (const auto& c : cases) {
        SAMPLE_PRESET zone;
        zone.start = c.start;
        zone.end = c.end;
        zone.loopStart = c.loopStart;
        zone.crossfade = c.crossfade;
        keepInsideAudio(zone, 1000, 44100);
        EXPECT_EQ(std::tuple(zone.start, zone.end, zone.loopStart, zone.crossfade),
                  std::tuple(c.wantStart, c.wantEnd, c.wantLoop, c.wantFade))
            << c.start << " " << c.end << " " << c.loopStart;
    }
    SAMPLE_PRESET zone;
    zone.start = zone.loopStart = 200;
    zone.end = 100'000;
    // The longest fade is the smallest of three lengths: the audio from the start to the loop, the
    // loop itself, and two seconds. Here the first is 0. Next the loop of 5000 frames decides, and
    // at a rate of 10 the limit is 2 * 10 = 20 frames.
    EXPECT_EQ(getMaxCrossfade(zone, 44100), 0);
    zone.loopStart = 95'000;
    EXPECT_EQ(getMaxCrossfade(zone, 44100), 5'000);
    zone.end = 400'000;
    EXPECT_EQ(getMaxCrossfade(zone, 10), 20);
}

TEST(SetEditing, anExportNeedsUniqueRootsAndAtMost128Zones) {
    auto settings = std::make_unique<SAMPLE_SETTINGS>();
    withRoots(*settings, {60, 60, 60, 72});
    withRoots(*settings, {60}, 1).zones[0].power = 1;
    // With -1 the whole set is checked, yet roots are compared only within a variation. The first
    // 60 isn't counted, the two after it are, and the 60 in the second variation adds nothing.
    auto check = checkForExport(*settings, -1);
    EXPECT_TRUE(check.duplicateRoots);
    EXPECT_EQ(check.duplicateCount, 2u);
    EXPECT_FALSE(check.tooManyZones);
    EXPECT_FALSE(checkForExport(*settings, 1).duplicateRoots);

    // Switched-off zones don't count as duplicates, which leaves two zones at 60 and so one
    // duplicate.
    settings->variations[0].zones[1].power = 0;
    EXPECT_EQ(checkForExport(*settings, 0).duplicateCount, 1u);
    settings->variations[5].prop.numZones = 129;
    settings->variations[5].zones.fill({});
    for (int i = 0; i < 129; ++i)
        settings->variations[5].zones[size_t(i)].power = 0;
    // For the limit of 128, switched-off zones do count. These 129 share the same default root,
    // but as none is switched on they aren't duplicates.
    EXPECT_TRUE(checkForExport(*settings, 5).tooManyZones);
    EXPECT_FALSE(checkForExport(*settings, 5).duplicateRoots);
}

TEST(SetEditing, audioFilesBesideTheSetAreListedInAnyCase) {
    const SampleLibrary library;
    // One byte is no valid audio, so the list goes by the extension alone. The folder sub.wav has
    // a fitting name and must still be left out.
    for (const auto* name : {"b.wav", "PAD.WAV", "a.aif", "notes.txt", "Mine.sample"})
        writeBytes(library.userSamples("Mine/" + juce::String(name)), asBytes("x"));
    library.userSamples("Mine/sub.wav").createDirectory();
    juce::StringArray listed;
    for (const auto& file : getAudioFileNames(library.userSamples("Mine/Mine.sample")))
        listed.add(file.getFileName());
    // Sorted without regard to case. By character code, the capitals of PAD.WAV would put it
    // first.
    EXPECT_EQ(listed.joinIntoString(","), "a.aif,b.wav,PAD.WAV");
    EXPECT_TRUE(getAudioFileNames(juce::File()).isEmpty());
    EXPECT_TRUE(getAudioFileNames(library.userSamples("None/None.sample")).isEmpty());
}

/// A set "Mine" of two tones beside it, and a library with the pack "Pack".
class Export : public testing::Test {
protected:
    Export() {
        editor = std::make_unique<SampleEditorEngine>([](int note) { return juce::String(note); });
        // Pairs a name to choose with a folder below the samples folder. The second entry leads
        // out of that folder and has to be refused.
        editor->setLibraryList([] {
            return std::vector<SampleEditorEngine::ExportLibrary>{{"My Pack", "Pack"},
                                                                  {"Sly", "../Elsewhere"}};
        });
        library.samples("Pack").createDirectory();
        writeAudio(library.userSamples("Mine/low.wav"),
                   {.channels = {toFrames(sine(220, 0.5, 0.5)), toFrames(sine(330, 0.5, 0.5))}});
        writeAudio(library.userSamples("Mine/high.wav"), {.channels = {toFrames(sine(880, 0.5))}});
        editor->setFile(library.userSamples("Mine/Mine.sample"));
        auto& variation = withRoots(settings(), {48, 72});
        for (auto& zone : std::span(variation.zones).first(2)) {
            zone.sampleRate = 44100;
            zone.end = 20'000;
            zone.start = 1000;
        }
        variation.zones[0].path.assign("low.wav");
        variation.zones[0].keyHigh = 60;
        variation.zones[1].path.assign("high.wav");
        variation.zones[1].keyLow = 61;
        variation.zones[1].velLow = 10;
        auto& looped = variation.zones[1];
        looped.loopOn = looped.crossfadeOn = 1;
        // Counted in frames of the audio file. In the bank, positions count from the zone's start,
        // so the loop begins at 11000 - 1000 = 10000.
        looped.loopStart = 11'000;
        looped.crossfade = 4000;
        looped.fadeCurve = -64;
        settings().prop.exportDestination.assign("My Pack");
    }
    SAMPLE_SETTINGS& settings() { return editor->getSettings(); }

    SampleLibrary library;
    std::unique_ptr<SampleEditorEngine> editor;
};

TEST_F(Export, theBankMatchesTheSetZoneForZone) {
    const auto written = exportToLibrary(*editor);
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(*written, library.samples("Pack/Mine.lmr"));
    EXPECT_TRUE(library.userSamples("Mine/Mine.sample").existsAsFile());

    const auto bank = loadSample({0, "Pack/Mine", SampleUse::multisample});
    ASSERT_FALSE(bank.failed());
    EXPECT_THAT(describe(bank),
                ElementsAre("0: 48 (0-60) 19000 stereo", "0: 72 (61-127) 19000 loop 10000-19000"));
    const auto& high = zoneAt(bank, 72);
    EXPECT_EQ(high.velocityLow, 10);

    // The audio, in 16 bits with the crossfade rendered, from the zone's start.
    std::vector<int16_t> expected;
    const auto stored = toFrames(sine(880, 0.5));
    for (size_t i = 1000; i < 20'000; ++i)
        expected.push_back(int16_t(std::nearbyint(stored[i] / 32768.0 * 32767.0)));
    // Uses positions relative to the exported start and comes after the rounding, in the order the
    // bank is expected to follow. The curve of -64 becomes -64 / 127.
    crossfadeLoop(expected, 10'000, 19'000, 4000, -64.0f / 127.0f);
    EXPECT_EQ(framesOf(high), expected);
    EXPECT_EQ(framesOf(zoneAt(bank, 48), 1).size(), 19'000u);
}

TEST_F(Export, severalVariationsAndTheUsersFolder) {
    // A second variation is what gives the bank the "+" in front of its name. The whole zone is
    // copied, so its root is the one of the first variation, not the 60 given here.
    withRoots(settings(), {60}, 1).zones[0] = settings().variations[0].zones[0];
    settings().prop.exportDestination.assign("User Samples");
    ASSERT_TRUE(exportToLibrary(*editor));
    EXPECT_TRUE(library.userSamples("+Mine.lmr").existsAsFile());
}

TEST_F(Export, variationsKeepTheirNumbersAcrossOneWithoutSound) {
    const auto zone = settings().variations[0].zones[0];
    const auto add = [&](int variation, int root, bool on) {
        auto& added = withRoots(settings(), {root}, variation).zones[0];
        // The copy overwrites the root that withRoots() has set, so the root is assigned again
        // afterwards. The key range stays that of the copied zone, which is why root 60 is listed
        // with 0-60.
        added = zone;
        added.rootKey = int8_t(root);
        added.power = on;
    };
    add(1, 50, false); // switched off: it stays, empty, so that the next keeps its number
    add(2, 60, true);
    add(3, 70, false); // nothing after it needs its number
    settings().prop.exportDestination.assign("My Pack");
    ASSERT_TRUE(exportToLibrary(*editor));
    const auto bank = loadSample({0, "Pack/+Mine", SampleUse::multisample});
    ASSERT_NE(bank.multisample, nullptr);
    // Variations 0 to 2 remain. The silent one in the middle is kept so that number 2 doesn't
    // become 1, while the silent last one is dropped.
    EXPECT_EQ(bank.multisample->getNumVariations(), 3);
    EXPECT_THAT(describe(bank),
                ElementsAre("0: 48 (0-60) 19000 stereo", "0: 72 (61-127) 19000 loop 10000-19000",
                            "2: 60 (0-60) 19000 stereo"));

    // The oscillator plays the set itself with the same numbers.
    SetAudio audio(editor->getFile(), settings());
    const auto played = loadUserSample(settings(), audio, LoadJob{});
    ASSERT_NE(played.multisample, nullptr);
    EXPECT_EQ(describe(played), describe(bank));
}

TEST_F(Export, everyRefusalSaysWhyAndWritesNothing) {
    // Resets the file and destination, applies one change and returns the export's message, which
    // is empty on success. Changes to zones have to be undone by hand before the next refusal can
    // be tested.
    const auto message = [&](const std::function<void()>& change) {
        editor->setFile(library.userSamples("Mine/Mine.sample"));
        settings().prop.exportDestination.assign("My Pack");
        change();
        return exportToLibrary(*editor).error();
    };
    const auto failed = juce::String("*Mine* sample set failed to export.");
    EXPECT_EQ(message([&] { settings().variations[0].zones[1].rootKey = 48; }),
              "*Mine* can not be exported. There are duplicate root notes.");
    EXPECT_EQ(message([&] { settings().variations[0].zones[1].rootKey = 72; }), juce::String());
    // Removes the bank of the one export that succeeds, so that the check at the end shows whether
    // a refused one has written.
    library.samples("Pack/Mine.lmr").deleteFile();
    EXPECT_EQ(message([&] {
                  settings().variations[2].prop.numZones = 129;
                  for (auto& zone : settings().variations[2].zones)
                      zone.power = 0; // switched off, they count all the same
              }),
              "*Mine* can not be exported. There are more than *128* samples per variation.");
    settings().variations[2].prop.numZones = 0;
    EXPECT_EQ(message([&] { settings().prop.exportDestination.assign("Nowhere"); }), failed);
    EXPECT_EQ(message([&] { settings().prop.exportDestination.assign("Sly"); }), failed);
    EXPECT_EQ(message([&] { settings().variations[0].zones[0].path.assign("gone.wav"); }), failed);
    settings().variations[0].zones[0].path.assign("low.wav");
    EXPECT_EQ(message([&] {
                  // With each zone switched off, the bank would have no sound, and the export
                  // fails.
                  settings().variations[0].zones[0].power = 0;
                  settings().variations[0].zones[1].power = 0;
              }),
              failed);
    settings().variations[0].zones[0].power = settings().variations[0].zones[1].power = 1;
    EXPECT_EQ(message([&] { editor->clear(); }), "There is no sample set to export.");
    EXPECT_FALSE(library.samples("Pack/Mine.lmr").exists());
    EXPECT_FALSE(library.samples("Elsewhere").exists());
    // The place beside the samples folder that "../Elsewhere" would lead to.
    EXPECT_FALSE(library.samples().getSiblingFile("Elsewhere").exists());
}

TEST_F(Export, aFailedWriteKeepsTheEarlierBank) {
    ASSERT_TRUE(exportToLibrary(*editor));
    juce::MemoryBlock before;
    library.samples("Pack/Mine.lmr").loadFileAsData(before);
    // Changes the set within its 22050 frames of audio, so that a new bank would differ from the
    // earlier one and a replacement would show.
    settings().variations[0].zones[0].end = 22'000;
    {
        // Covers only the second export. The earlier bank was written and read before it.
        const FullDisk disk(1000);
        EXPECT_FALSE(exportToLibrary(*editor));
    }
    juce::MemoryBlock after;
    library.samples("Pack/Mine.lmr").loadFileAsData(after);
    EXPECT_EQ(before, after);
}

TEST_F(Export, theAuditionIsOfItsZone) {
    const auto& zone = settings().variations[0].zones[0];
    EXPECT_FALSE(editor->isPreviewing(zone));
    editor->startPreview(zone);
    EXPECT_TRUE(editor->isPreviewing(zone));
    EXPECT_FALSE(editor->isPreviewing(settings().variations[0].zones[1]));
    // The position is counted in frames of the audio file, so it begins at the zone's start and
    // not at 0. Without a preview it is -1.
    EXPECT_EQ(editor->getPreviewPosition(), 1000);
    editor->stopPreview();
    EXPECT_FALSE(editor->isPreviewing(zone));
    EXPECT_EQ(editor->getPreviewPosition(), -1);
}

} // namespace
