// Renaming and deleting user sample sets and their audio files, and the steps through a
// variation's zones: what reaches the disk, and what is refused.

#include "samples/import/ImportNames.h"
#include "samples/sets/SampleEditorEngine.h"
#include "samples/usersets/SetFiles.h"
#include "samples/usersets/SetNames.h"
#include "samples/usersets/ZoneSteps.h"
#include "support/SampleLibrary.h"

#include <gmock/gmock.h>

using namespace Kivo;
using namespace Kivo::test;
using testing::ElementsAre;

namespace {

namespace Samples = OSHelpers::Samples;

// Each test gets a fixture of its own, and with it a new library that the sets are written to.
struct UserSets : testing::Test {
    /// The set of one zone for each file, in variation 0 unless named twice.
    juce::File makeSet(const juce::String& name, const juce::StringArray& files) {
        const auto folder = library.userSamples(name);
        SampleEditorEngine set(nullptr);
        set.setFile(Samples::setFileOf(folder));
        auto& settings = set.getSettings();
        settings.prop.numVariations = 2;
        for (int index = 0; index < files.size(); ++index) {
            const auto& file = files[index];
            // A file named twice is written once and shared by two zones.
            if (!folder.getChildFile(file).existsAsFile())
                writeAudio(folder.getChildFile(file), {{countingFrames(4000)}});
            // Zones alternate between the two variations: files 0 and 2 go to variation 0, files 1
            // and 3 to variation 1.
            auto& variation = settings.variations[size_t(index % 2)];
            // The count before the increment is the index of the next free zone, so taking the
            // zone also counts it.
            auto& zone = variation.zones[variation.prop.numZones++];
            zone.path.assign(file);
            zone.sampleRate = 44100;
            zone.end = 4000;
            zone.rootKey = 40 + index;
        }
        // An ASSERT would return without a value, which a method with a result can't do, so a
        // failed save is reported and the folder is returned all the same.
        EXPECT_TRUE(set.saveFile());
        return folder;
    }

    // Loads the set with a new engine, so the paths are those on disk and not what an earlier
    // engine held in memory. They come variation by variation, not in the order in which makeSet
    // was given the files.
    std::vector<std::string> zonePaths(const juce::File& setFile) {
        SampleEditorEngine set(nullptr);
        set.setFile(setFile);
        EXPECT_TRUE(set.loadFile(false));
        std::vector<std::string> paths;
        for (const auto& variation : set.getSettings().usedVariations())
            for (const auto& zone : variation.usedZones())
                paths.push_back(zone.path.toString().toStdString());
        return paths;
    }

    SampleLibrary library;
};

TEST_F(UserSets, NamesTheSetsFilesAsOscillatorsPlayThem) {
    const auto folder = library.userSamples("Piano");
    EXPECT_EQ(Samples::setFileOf(folder), folder.getChildFile("Piano.sample"));
    EXPECT_EQ(Samples::sampleNameOf(folder.getChildFile("Piano.sample")), "User Samples/Piano");
    // The way back from a sample name needs the "User Samples/" group and one plain folder name
    // after it; anything else gives an empty File, so a name with ".." or a further slash can't
    // lead to another folder.
    EXPECT_EQ(Samples::setFileOfSampleName("User Samples/Piano"),
              folder.getChildFile("Piano.sample"));
    for (const auto* none :
         {"", "Piano", "User Samples/", "User Samples/---", "User Samples/..", "User Samples/a/b"})
        EXPECT_EQ(Samples::setFileOfSampleName(none), juce::File()) << none;
}

TEST_F(UserSets, ATypedNameIsTakenOnlyWhenItCanNameASet) {
    const auto folder = makeSet("Piano", {"a.wav"});
    makeSet("Organ", {"b.wav"});
    using Verdict = Samples::NameCheck::Verdict;
    // Spaces around a name are dropped before it is compared, so " Piano " is the set's present
    // name. The limit is tested on both sides: longestSetName characters pass, one more is
    // refused. The last name has 58 characters but takes 116 bytes in UTF-8.
    const std::pair<juce::String, Verdict> cases[] = {
        {"", Verdict::unchanged},
        {"   ", Verdict::unchanged},
        {"Piano", Verdict::unchanged},
        {" Piano ", Verdict::unchanged},
        {"Grand", Verdict::accepted},
        {"  Grand  ", Verdict::accepted},
        {"Organ", Verdict::refused},
        {"a/b", Verdict::refused},
        {"what?", Verdict::refused},
        {".", Verdict::refused},
        {"..", Verdict::refused},
        {"~Grand", Verdict::refused},
        {juce::String::repeatedString("x", Samples::longestSetName), Verdict::accepted},
        {juce::String::repeatedString("x", Samples::longestSetName + 1), Verdict::refused},
        {juce::String::repeatedString(juce::CharPointer_UTF8("\xc3\xa9"), 58), Verdict::refused},
    };
    for (const auto& [typed, verdict] : cases) {
        const auto check = Samples::checkSetName(folder, typed);
        EXPECT_EQ(check.verdict, verdict) << typed;
        // A refusal has to bring a text that can be shown.
        if (verdict == Verdict::refused)
            EXPECT_TRUE(check.message.isNotEmpty()) << typed;
    }
    EXPECT_EQ(Samples::checkSetName(folder, "a:b").title, Samples::renameRefusedTitle);
}

TEST_F(UserSets, ARenameMovesTheFolderAndItsSetFileOrNothing) {
    const auto folder = makeSet("Piano", {"a.wav"});
    const auto renamed = Samples::renameSet(folder, "Grand");
    ASSERT_TRUE(renamed);
    // The result is the set file in its new folder, not the folder.
    EXPECT_EQ(*renamed, library.userSamples("Grand/Grand.sample"));
    EXPECT_FALSE(folder.exists());
    // Zones hold bare file names, so they still find their audio after the folder has moved.
    EXPECT_THAT(zonePaths(*renamed), ElementsAre("a.wav"));

    // A folder in the way of the set file: the set stays as it was.
    library.userSamples("Grand/Upright.sample").createDirectory();
    // The directory Upright.sample takes the name that the set file would need. The checks below
    // make sure that neither the set file nor the folder is left under the new name.
    const auto refused = Samples::renameSet(library.userSamples("Grand"), "Upright");
    EXPECT_FALSE(refused);
    EXPECT_TRUE(library.userSamples("Grand/Grand.sample").existsAsFile());
    EXPECT_FALSE(library.userSamples("Upright").exists());
}

TEST_F(UserSets, DeletingAnAudioFileOfAClosedSetTakesOutItsZonesFirst) {
    // Both kick zones land in variation 0, which loses all its zones; the snare and the hat are in
    // variation 1 and keep their order.
    const auto folder = makeSet("Drums", {"kick.wav", "snare.wav", "kick.wav", "hat.wav"});
    ASSERT_TRUE(Samples::deleteAudioFileOfSet(folder.getChildFile("kick.wav")));
    EXPECT_FALSE(folder.getChildFile("kick.wav").exists());
    EXPECT_TRUE(folder.getChildFile("snare.wav").existsAsFile());
    EXPECT_THAT(zonePaths(Samples::setFileOf(folder)), ElementsAre("snare.wav", "hat.wav"));

    // A set that does not load keeps its file.
    Samples::setFileOf(folder).replaceWithText("not a set");
    // Without a loaded set the zones that use the file can't be taken out, so the call fails
    // before it touches the audio.
    EXPECT_FALSE(Samples::deleteAudioFileOfSet(folder.getChildFile("hat.wav")));
    EXPECT_TRUE(folder.getChildFile("hat.wav").existsAsFile());
}

TEST_F(UserSets, DeletingASetTakesItsFolderWhole) {
    const auto folder = makeSet("Drums", {"kick.wav"});
    ASSERT_TRUE(Samples::deleteSet(folder));
    EXPECT_FALSE(folder.exists());
    // The folder that holds all user sets must outlive the set.
    EXPECT_TRUE(library.userSamples().isDirectory());
}

// These tests work on settings in memory, without an engine or a file.
struct Steps : testing::Test {
    // Members are initialised before this body runs, so settings already points to an object
    // although it is declared last.
    Steps() { settings->prop.numVariations = 1; }
    // Appends a zone 5000 frames long; its index is the number of zones added before it.
    void add(int start, int root, bool power = true) {
        auto& variation = settings->variations[0];
        auto& zone = variation.zones[variation.prop.numZones++];
        zone.start = start;
        zone.end = start + 5000;
        zone.rootKey = root;
        zone.power = power ? 1 : 0;
    }
    std::vector<int> roots() {
        std::vector<int> found;
        for (const auto& zone : settings->variations[0].usedZones())
            found.push_back(zone.rootKey);
        return found;
    }
    std::unique_ptr<SAMPLE_SETTINGS> settings = std::make_unique<SAMPLE_SETTINGS>();
};

TEST_F(Steps, StepsGoByStartAmongTheSwitchedOnZonesAndWrap) {
    // Without any zone the step gives index 0.
    EXPECT_EQ(Samples::stepZone(*settings, 1), 0);
    add(3000, 60);        // 0
    add(1000, 62);        // 1
    add(2000, 64, false); // 2
    add(0, 66);           // 3
    struct Case {
        int current, step, expected;
    };
    // By start the switched-on zones run 3, 1, 0, and stepping forward from 0 wraps to 3. Zone 2
    // is skipped. When it is the current one, the step counts from zone 3, so forward gives 1 and
    // backward wraps to 0.
    const Case cases[] = {
        {3, 1, 1},
        {1, 1, 0},
        {0, 1, 3},
        {3, -1, 0},
        {0, -1, 1},
        // From a zone that is switched off, the first in start order counts.
        {2, 1, 1},
        {2, -1, 0},
    };
    for (const auto& [current, step, expected] : cases) {
        // The current zone is an index into the variation's zones, not a place in the start order.
        settings->prop.currentZone = uint16_t(current);
        EXPECT_EQ(Samples::stepZone(*settings, step), expected) << current << " " << step;
    }
}

TEST_F(Steps, AnOctaveMovesEverySwitchedOnRootOrNone) {
    add(0, 60);
    add(0, 116);
    add(0, 120, false);
    // 116 + 12 is 128, one above the highest key, so 60 has to stay as well. The 120 of the
    // switched-off zone has no say in this.
    EXPECT_FALSE(Samples::shiftRoots(*settings, 12));
    EXPECT_THAT(roots(), ElementsAre(60, 116, 120));
    EXPECT_TRUE(Samples::shiftRoots(*settings, -12));
    // Sorted by root, the switched-off zone last, with its root as it was.
    EXPECT_THAT(roots(), ElementsAre(48, 104, 120));
    // After the shift the lowest and the highest switched-on zone reach to the ends of the
    // keyboard.
    EXPECT_EQ(settings->variations[0].zones[0].keyLow, 0);
    EXPECT_EQ(settings->variations[0].zones[1].keyHigh, 127);
}

} // namespace
