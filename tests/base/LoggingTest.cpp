/*
 * Runs the one Logging instance against a temporary folder and checks its line format, its
 * clearing of old files, the order of lines from several threads, the support text and the window.
 * The fixture fetches the instance for a test and deletes it afterwards, so entries, folder and
 * window don't carry over to the next test. Tests that look at the log file call setLogFolder
 * first and then find the file through currentFile.
 */
#include "base/Logging.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <thread>

namespace Kivo {
namespace {

using testing::MatchesRegex;

struct LoggingTest : testing::Test {
    // This body runs before the members are destroyed, so the log is gone before its folder is.
    ~LoggingTest() override { Logging::deleteInstance(); }

    juce::File currentFile() const {
        // A name stamped with the year starts with 2; names the tests make up, such as "e" or
        // "earlier", don't match.
        return folder.file().findChildFiles(juce::File::findFiles, false, "2*.txt").getFirst();
    }

    test::TempFolder folder;
    Logging& logging = *Logging::getInstance();
};

TEST_F(LoggingTest, FormatsALineForEveryLevel) {
    // juce::Time counts months from 0, so 11 is December. An entry's time is in seconds, hence the
    // division.
    const auto time = juce::Time(2026, 11, 18, 14, 5, 9).toMilliseconds() / 1000;
    constexpr std::pair<int, const char*> cases[] = {
        {0, "DLOG"}, {1, "LOG "}, {2, "INFO"}, {3, "WARN"}, {4, "ERR "}, {7, "   "}, {-1, "   "}};
    for (const auto& [level, tag] : cases)
        EXPECT_EQ(Logging::formatEntry({time, "abc", LogLevel{level}}),
                  "14:05:09: " + juce::String(tag) + " - abc");
}

TEST_F(LoggingTest, KeepsTheThreeYoungestFilesWhateverTheirNames) {
    const char* names[] = {"e", "sub/d", "c", "b", "a"};
    for (const auto* name : names) {
        folder.file(name).create();
        juce::Thread::sleep(15); // file times move in ticks of up to 10 ms
    }
    logging.setLogFolder(folder.file());

    // The names run from oldest to youngest: "e" and "sub/d", at 0 and 1, must be gone, the second
    // even from a subfolder, while "c", "b" and "a" stay beside the new log file.
    for (int i = 0; const auto* name : names)
        EXPECT_EQ(folder.file(name).exists(), i++ >= 2) << name;
    EXPECT_THAT(currentFile().getFileName().toStdString(),
                MatchesRegex(R"([0-9]{8}T[0-9]{6}\.[0-9]{3}(Z|[-+][0-9]{4})\.txt)"));
}

TEST_F(LoggingTest, LinesOfManyThreadsReachFileAndListInOneOrder) {
    logging.setLogFolder(folder.file());
    {
        // The threads join when the vector goes at the end of this scope, so all twelve lines are
        // logged before the comparison.
        std::vector<std::jthread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([i] {
                for (int line = 0; line < 3; ++line)
                    Logging::log(juce::String(i * 10 + line), LogLevel::debug);
            });
    }
    juce::String expected;
    for (const auto& entry : logging.getEntries())
        expected << Logging::formatEntry(entry) << "\r\n";
    EXPECT_EQ(currentFile().loadFileAsString(), expected);

    // Without a folder the file stays as it was, while the list goes on growing.
    logging.setLogFolder({});
    juce::Logger::setCurrentLogger(&logging);
    juce::Logger::writeToLog("from the framework");
    EXPECT_EQ(currentFile().loadFileAsString(), expected);
    // The threads left entries 0 to 11, so the framework's line is entry 12.
    EXPECT_EQ(logging.getEntries(12).at(0).level, LogLevel::info);
}

TEST_F(LoggingTest, SupportInfoHoldsMachineEarlierRunsAndThisRun) {
    EXPECT_TRUE(logging.getSystemInfo().startsWith("Location:  /"));

    folder.file("earlier").appendText("last run\r\n");
    logging.setLogFolder(folder.file());
    logging.setCreator("Lumar 5.1.6");
    Logging::log("this run", LogLevel::error);
    // With "|" for the line ends, [^|]+ matches a value without running into the next line.
    EXPECT_THAT(logging.getSupportInfo().replace("\r\n", "|").toStdString(),
                MatchesRegex(R"(Creator:   Lumar 5\.1\.6\|Location:  [^|]+\|Timestamp: [^|]+\|\|)"
                             R"(Computer:  [^|]*\|OS:        [^|"]*\|Device:    [^|]*\|)"
                             R"(Admin:     (Yes|No)\|\|CPU:       [^|]+ MHz\|)"
                             R"(Cores:     [0-9]+ / [0-9]+\|Memory:    [0-9]+ GB\|)"
                             R"((Display:   [0-9]+ x [0-9]+ @ [0-9]+%\|)*-{78}\|\|)"
                             R"(last run\|-{78}\|\|[0-9:]+ ERR  - this run\|)"));
}

TEST_F(LoggingTest, TheOneWindowHearsOfNewEntries) {
    struct Window : Logging::Window {
        void entriesChanged() override { refreshed = true; }
        bool isOnScreen() const override { return true; }
        bool refreshed = false;
    };
    const auto create = [] { return std::make_unique<Window>(); };
    auto& window = static_cast<Window&>(logging.getWindow(create));
    EXPECT_EQ(&logging.getWindow(create), &window);

    // Logged from another thread, the entry reaches the window while this thread pumps the message
    // loop.
    std::jthread([] { Logging::log("news", LogLevel::normal); }).join();
    EXPECT_TRUE(test::pumpUntil([&] { return window.refreshed; }));
    logging.closeWindow();
    EXPECT_FALSE(logging.isWindowVisible());
}

} // namespace
} // namespace Kivo
