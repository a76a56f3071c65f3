/*
 * Loads and saves the settings in a temporary folder and compares the JSON on disk with the values
 * in memory. The fixture writes a document, points the settings at its folder and reads the result
 * of a save back from the file. Further tests cover the shared settings object and the
 * configuration, which has a file of its own.
 */
#include "framework/Settings.h"
#include "base/files/Paths.h"
#include "framework/Config.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

struct SettingsTest : testing::Test {
    void load(const Json& document) {
        ASSERT_TRUE(writeJsonFile(folder.file("settings.json"), document));
        settings.setFile(folder.file());
    }

    Json saved() {
        // The document is read back from the disk, so a value that stayed in memory alone would be
        // missed by the comparison.
        EXPECT_TRUE(settings.save());
        return readJsonFile(folder.file("settings.json")).valueOr({});
    }

    test::TempFolder folder;
    Settings settings;
};

TEST_F(SettingsTest, AFreshInstallHasTheDefaults) {
    settings.setFile(folder.file());
    EXPECT_EQ(settings.getLibraryFolder(), Paths::defaultLibraryFolder());
    // The library folder and the installed version have no key here: they are not written while
    // nothing has set them.
    EXPECT_EQ(saved(),
              (Json{{"user_folder", Paths::productDataFolder().getFullPathName().toStdString()},
                    {"last-update-check", ""},
                    {"lastCrashUpload", 0},
                    {"crashUploaderLastRun", 0},
                    {"ui",
                     {{"default-font-size", 20},
                      {"default-scale", -1},
                      {"default-scale-unknown", -1},
                      {"hardwareAcceleration", true},
                      {"limitAnimations", false}}}}));
}

TEST_F(SettingsTest, EveryKeySurvivesALoadAndASave) {
    // The times need more than 32 bits, and the scale kept for another host must survive although
    // this process, whose host key is "unknown", does not use it.
    const Json document{{"user_folder", folder.path().string()},
                        {"library_folder", "/library"},
                        {"version", "5.2"},
                        {"last-update-check", "2026-05-01T10:20:30.000Z"},
                        {"lastCrashUpload", 1700000000001},
                        {"crashUploaderLastRun", 1700000000002},
                        {"ui",
                         {{"default-font-size", 17},
                          {"default-scale", 1.5},
                          {"default-scale-unknown", 1.5},
                          {"default-scale-reaper", 2},
                          {"hardwareAcceleration", false},
                          {"limitAnimations", true}}}};
    load(document);
    EXPECT_EQ(settings.getLibraryFolder(), juce::File("/library"));
    EXPECT_EQ(settings.getInstalledVersion(), "5.2");
    EXPECT_EQ(saved(), document);
}

TEST_F(SettingsTest, TheScaleOfThisHostComesFirst) {
    // The key drops the digits and spaces, so a new release of a host keeps its scale.
    EXPECT_EQ(Settings::toHostKey("Some Host 11"), "somehost");
    load({{"ui", {{"default-scale", 2}, {"default-scale-unknown", 1.25}}}});
    EXPECT_EQ(settings.defaultScale, 1.25f);
    // A scale of -1 means that none is set for this host, and the general one takes over.
    load({{"ui", {{"default-scale", 2}, {"default-scale-unknown", -1}}}});
    EXPECT_EQ(settings.defaultScale, 2.0f);
}

TEST_F(SettingsTest, AMissingUserFolderIsRememberedUntilAnotherIsPicked) {
    // The folder may be on a disk that is absent for now. The product data folder stands in for it
    // while the settings run, but a save must write the original path, or the user's choice would
    // be lost.
    load({{"user_folder", "/unmounted/disk"}});
    EXPECT_EQ(settings.userFolder, Paths::productDataFolder());
    EXPECT_EQ(saved()["user_folder"], "/unmounted/disk");

    settings.userFolder = folder.file();
    EXPECT_EQ(saved()["user_folder"], folder.path().string());
    settings.userFolder = Paths::productDataFolder();
    EXPECT_NE(saved()["user_folder"], folder.path().string());
}

TEST_F(SettingsTest, TheSharedObjectLivesAsLongAsItIsHeld) {
    auto held = Settings::getSharedInstance();
    held->setFile(folder.file());
    // 20 is the default that comes with a file, and 28 below is the value of an object that has
    // not been given one. Seeing 28 proves that the old object died with its last holder. Without
    // a file, save has nowhere to write and fails.
    EXPECT_EQ(Settings::getSharedInstance()->defaultFontSize, 20);
    held.reset();
    EXPECT_EQ(Settings::getSharedInstance()->defaultFontSize, 28);
    EXPECT_FALSE(Settings::getSharedInstance()->save());
}

TEST_F(SettingsTest, CrashReportsGoNowhereUnlessConfigured) {
    Config config;
    config.setFile(folder.file());
    EXPECT_EQ(config.crashUrl, "");
    folder.file("config_l5.json").appendText(R"({"crash": {"url": "https://example.org/crash/"}})");
    // The file appeared after setFile, so it takes this second load to pick up the address.
    config.load();
    EXPECT_EQ(config.crashUrl, "https://example.org/crash/");
}

} // namespace
} // namespace Kivo
