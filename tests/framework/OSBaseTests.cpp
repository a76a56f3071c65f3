/*
 * Starts and ends engine instances around files in the product data folder and checks what they
 * set up or read. The first instance prepares the paths and the logger, which further ones share
 * until the last is gone. Update notices pass from one instance to the next through the settings
 * file.
 */
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "framework/OSBase.h"
#include "framework/parameters/HostParameters.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

struct EngineBase : testing::Test {
    // The folder is made anew for each test and deleted after it, so no settings or version file
    // reaches the next one.
    EngineBase() { Paths::productDataFolder().createDirectory(); }
    ~EngineBase() override { Paths::productDataFolder().deleteRecursively(); }

    static void write(const char* name, std::string_view text) {
        ASSERT_TRUE(writeFileSafely(Paths::productDataFolder().getChildFile(name), text));
    }

    static auto makeEngine() { return std::make_unique<OSBase>(lumarPluginInfo); }
};

TEST_F(EngineBase, TheFirstInstanceSetsTheProcessUpAndTheLastTearsItDown) {
    auto first = makeEngine();
    EXPECT_TRUE(Paths::libraryFolder().isDirectory());
    EXPECT_EQ(Paths::userFolder(), Paths::productDataFolder());
    EXPECT_FALSE(first->isNewerVersionInstalled());

    write("settings.json", R"({"library_folder": "/nowhere/library", "version": "5.1.6.1"})");
    // The second instance joins a running process and does not apply the new library folder. The
    // file counts once both are gone and another first instance starts.
    auto second = makeEngine();
    first.reset();
    EXPECT_EQ(Paths::libraryFolder(), Paths::defaultLibraryFolder());
    EXPECT_NE(juce::Logger::getCurrentLogger(), nullptr);

    second.reset();
    EXPECT_EQ(juce::Logger::getCurrentLogger(), nullptr);

    EXPECT_TRUE(makeEngine()->isNewerVersionInstalled());
    EXPECT_FALSE(juce::File("/nowhere").exists());
}

TEST_F(EngineBase, OnlyAWellFormedLaterVersionCounts) {
    EXPECT_FALSE(OSBase::readVersionFile());
    // 5.1.6 is not later than the running version. A part of 256 is refused although it exceeds 6,
    // and one wrong type spoils the whole record.
    for (const char* text : {"", "[]", "{}", R"({"version": "5.1.6"})", R"({"version": 6})",
                             R"({"version": "5.1.256"})", R"({"version": "6", "severity": 1})",
                             R"(/* no comments */ {"version": "6"})"}) {
        write("version_l5.json", text);
        EXPECT_FALSE(OSBase::readVersionFile()) << text;
    }

    write("version_l5.json", R"({"version": "5.2"})");
    const auto record = OSBase::readVersionFile();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->version, "5.2");
    EXPECT_EQ(record->severity, "low");
}

TEST_F(EngineBase, RemindsOfAnUpdateAsOftenAsItsSeverityAsks) {
    // The severity is matched with its case, so "High" is unknown and gets the longest wait, 30
    // days.
    const std::pair<const char*, int> hoursBetween[] = {
        {"critical", 1}, {"high", 24}, {"medium", 7 * 24}, {"High", 30 * 24}};
    for (const auto& [severity, hours] : hoursBetween) {
        write("settings.json", R"({"last-update-check": "never"})");
        write("version_l5.json", Json{{"version", "6"}, {"severity", severity}}.dump());
        const auto now = juce::Time::getCurrentTime();
        const auto due = now + juce::RelativeTime::hours(hours);

        EXPECT_TRUE(makeEngine()->isUpdateNoticeDue(now));
        // A refused notice must not restart the wait, or the check a minute later would fail.
        EXPECT_FALSE(makeEngine()->isUpdateNoticeDue(due - juce::RelativeTime::minutes(1)));
        EXPECT_TRUE(makeEngine()->isUpdateNoticeDue(due));
    }
}

} // namespace
} // namespace Kivo::test
