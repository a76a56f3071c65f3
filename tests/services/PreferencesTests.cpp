/*
 * Preferences are loaded from JSON text in a temporary folder, saved again and compared as whole
 * documents, so a key that is lost, added or changed by accident shows up. The fixture's loadText
 * writes the file and points the preferences at its folder, which loads it; saved writes the
 * values out and parses the result. The tests also count warnings and check that a failed save
 * leaves the file alone.
 */
#include "services/Preferences.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <thread>

namespace Kivo {
namespace {

struct PreferencesTest : testing::Test {
    void loadText(const juce::String& text) {
        // The file has to be in place first, since setFile reads it at once.
        file.replaceWithText(text);
        preferences.setFile(folder.file());
    }

    Json saved() {
        EXPECT_TRUE(preferences.save());
        return *readJsonFile(file);
    }

    test::TempFolder folder;
    // Uses folder, so it has to be declared after it.
    juce::File file = folder.file("preferences.json");
    Preferences preferences;
};

// What a save writes when nothing was loaded.
const auto defaults = Json::parse(R"({
    "midi": {"preset-select": true, "volume-expression": true, "cc": true, "middleC": 2,
             "map": null},
    "files": {"confirm-file-ops": true, "split-meta-data": true, "default-preview": true,
              "default-preview-volume": 64, "sort-by-name": true},
    "ui": {"defaultGroupExpanded": -1, "defaultGroupIcons": 0, "default-skin": "---",
           "default-retro-skin": "retro-white", "key-hook-mode": 1, "unbounded-mouse": true,
           "accessibleKeyboard": false, "colourSelectorParam": 0, "singleClickPresetLoad": false,
           "startRetro": false, "keyboardExpanded": false, "defaultPreset": "",
           "librarian-header-order": "", "favoriteEditorExpansions": "", "overlayAlpha": 0.5},
    "arp": {"mode": 0}})");

// Every value differs from its default, so one that loading or saving leaves out is seen as a
// default in the comparison.
const auto allChanged = Json::parse(R"({
    "midi": {"preset-select": false, "volume-expression": false, "cc": false, "middleC": 4,
             "map": {"cutoff": 74}},
    "files": {"confirm-file-ops": false, "split-meta-data": false, "default-preview": false,
              "default-preview-volume": 100, "sort-by-name": false},
    "ui": {"defaultGroupExpanded": 5, "defaultGroupIcons": 1, "default-skin": "Gr\u00fcn",
           "default-retro-skin": "black", "key-hook-mode": -1, "unbounded-mouse": false,
           "accessibleKeyboard": true, "colourSelectorParam": 200, "singleClickPresetLoad": true,
           "startRetro": true, "keyboardExpanded": true, "defaultPreset": "usr/PD Warm",
           "librarian-header-order": "2,1", "favoriteEditorExpansions": "Keys|\"Live\" Drums",
           "overlayAlpha": 0.25},
    "arp": {"mode": 3}})");

TEST_F(PreferencesTest, EveryValueSurvivesLoadingAndSaving) {
    loadText(allChanged.dump());
    EXPECT_FALSE(preferences.midiCC);
    EXPECT_EQ(preferences.keyHookMode, -1);
    EXPECT_EQ(preferences.favoriteEditorExpansions.get(),
              juce::StringArray("Keys", "\"Live\" Drums"));
    EXPECT_EQ(saved(), allChanged);
}

TEST_F(PreferencesTest, AMissingFileGivesDefaultsSilentlyAndADamagedOneWithALogLine) {
    const test::LogCapture log;
    preferences.setFile(folder.file());
    EXPECT_EQ(saved(), defaults);
    EXPECT_TRUE(log.warnings().empty());

    for (const auto* damaged : {"{\"midi\": {\"cc\": fal", "[1, 2]", ""}) {
        // Good values are loaded first, so anything that the damaged file fails to reset would
        // show in what is saved. "[1, 2]" is valid JSON but no object, and counts as damaged too.
        loadText(allChanged.dump());
        const test::LogCapture lines;
        loadText(damaged);
        EXPECT_EQ(lines.warnings().size(), 1u) << damaged;
        EXPECT_EQ(saved(), defaults) << damaged;
    }

    // Every instance of a process reads the file; it is told once, until the file changes.
    loadText("{");
    const test::LogCapture lines;
    for (int instance = 0; instance < 3; ++instance) {
        // loadText has already had this damage logged, so neither a new instance nor a second load
        // of the same text adds a line.
        Preferences another;
        another.setFile(folder.file());
        another.load();
    }
    EXPECT_TRUE(lines.warnings().empty());
    loadText("{}}");
    EXPECT_EQ(lines.warnings().size(), 1u);

    // Mended and then damaged the same way again is a change too.
    loadText("{}");
    // The text is the one that was logged before, but a sound file was loaded in between, so it is
    // logged again and the count goes from 1 to 2.
    loadText("{}}");
    EXPECT_EQ(lines.warnings().size(), 2u);
}

TEST_F(PreferencesTest, OldAndOddValuesAreConverted) {
    // One of the two old warnings switched off isn't enough to switch off the confirmation. Mode 2
    // becomes 1, a value of the wrong type leaves its default and the keys beside it intact, 258
    // keeps its low byte, 258 - 256 = 2, and a skin name of 80 characters is cut to 63.
    const std::tuple<std::string, const char*, Json> cases[] = {
        {R"({"files": {"overwrite-warnings": false, "delete-warnings": false}})",
         "/files/confirm-file-ops", false},
        {R"({"files": {"overwrite-warnings": false}})", "/files/confirm-file-ops", true},
        {R"({"arp": {"mode": 2}})", "/arp/mode", 1},
        {R"({"midi": {"middleC": "three", "cc": false}})", "/midi/cc", false},
        {R"({"ui": {"colourSelectorParam": 258}} // by hand)", "/ui/colourSelectorParam", 2},
        {R"({"ui": {"default-skin": ")" + std::string(80, 's') + "\"}}", "/ui/default-skin",
         std::string(63, 's')},
    };
    for (const auto& [text, key, value] : cases) {
        // Apart from the one key the defaults must come out, so the old keys are not written back
        // either.
        auto expected = defaults;
        expected[Json::json_pointer(key)] = value;
        loadText(text);
        EXPECT_EQ(saved(), expected) << text;
    }
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheFileAndTheValues) {
    // No file has been set yet, so there is nowhere to save to.
    EXPECT_FALSE(preferences.save());

    loadText(allChanged.dump());
    // The byte 0xff can't occur in UTF-8, so the values can't be written as JSON. The file must
    // still hold the last good text afterwards.
    preferences.midiMap.set({{"name", "not UTF-8: \xff"}});
    preferences.middleCOctave = 3;
    EXPECT_FALSE(preferences.save());
    EXPECT_EQ(*readJsonFile(file), allChanged);
    EXPECT_EQ(preferences.middleCOctave, 3);
}

TEST_F(PreferencesTest, ANewInstanceMayLoadWhileAnEditorReadsAndSaves) {
    loadText(allChanged.dump());
    // The thread is joined when it leaves scope at the end of the test, before the fixture's
    // members that it uses are destroyed.
    const std::jthread host([&] {
        for (int i = 0; i < 50; ++i)
            preferences.setFile(folder.file());
    });
    for (int i = 0; i < 10; ++i) {
        // A reload resets values before it fills them; a reader must see the loaded ones and not
        // the defaults in between.
        EXPECT_EQ(preferences.defaultPreset.get(), "usr/PD Warm");
        EXPECT_EQ(preferences.middleCOctave, 4);
        EXPECT_EQ(saved(), allChanged);
    }
}

} // namespace
} // namespace Kivo
