// A program that dies with Lumar's window shown, as a host that crashes does, leaves none of the
// memory that its window drew through: the window's images lie in shared memory segments of the
// system's, which outlive their process unless they were marked for removal while it lived.

#include "hosting/ChildProgram.h"
#include "hosting/TemporaryHome.h"
#include "support/Folders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/shm.h>

namespace Kivo::test {
namespace {

using namespace std::chrono_literals;

/// How long a program may take to paint its window first, and the display server to let go of a
/// dead client's segments.
constexpr auto longestFirstPaint = 60s, longestRelease = 10s;
constexpr auto poll = 50ms;

/// The ids of the shared memory segments that the process `creator` made and that still exist,
/// as the system lists them.
std::vector<int> segmentsMadeBy(pid_t creator) {
    std::ifstream listing("/proc/sysvipc/shm");
    std::string line;
    std::getline(listing, line); // the names of the columns
    std::vector<int> segments;
    while (std::getline(listing, line)) {
        std::istringstream fields(line);
        long long key = 0, size = 0;
        int id = 0, pid = 0;
        std::string perms;
        if (fields >> key >> id >> perms >> size >> pid && pid == creator)
            segments.push_back(id);
    }
    return segments;
}

template <typename Condition>
bool waitFor(Condition condition, std::chrono::steady_clock::duration longest) {
    for (const auto end = std::chrono::steady_clock::now() + longest; !condition();
         std::this_thread::sleep_for(poll))
        if (std::chrono::steady_clock::now() > end)
            return false;
    return true;
}

struct ShownWindow {
    const char* name;
    const char* program;
    std::vector<std::string> words;
    const char* saysWhenShown; ///< nothing when it says nothing

    friend void PrintTo(const ShownWindow& shown, std::ostream* out) { *out << shown.name; }
};

class WindowMemory : public testing::TestWithParam<ShownWindow> {};

TEST_P(WindowMemory, AProgramKilledWithItsWindowShownLeavesNoSegmentOfItsOwnBehind) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs a display: run under xvfb-run";
    const auto& shown = GetParam();
    const hosting::TemporaryHome home("window-memory");
    auto words = shown.words;
    for (auto& word : words)
        if (word == "VST3")
            word = product("Lumar.vst3").getFullPathName().toStdString();
    hosting::ChildProgram child(product(shown.program), words,
                                shown.saysWhenShown ? hosting::ChildProgram::Output::read
                                                    : hosting::ChildProgram::Output::dropped);
    ASSERT_TRUE(child.started());
    if (shown.saysWhenShown)
        ASSERT_TRUE(child.waitToSay(shown.saysWhenShown));
    const pid_t pid = child.processId();
    // The window has painted through shared memory: otherwise there is nothing to look for.
    ASSERT_TRUE(waitFor([&] { return !segmentsMadeBy(pid).empty(); }, longestFirstPaint));

    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    EXPECT_FALSE(child.waitForExit(longestRelease / 1s).has_value()) << "it was killed";
    const bool released = waitFor([&] { return segmentsMadeBy(pid).empty(); }, longestRelease);
    const auto left = segmentsMadeBy(pid);
    EXPECT_TRUE(released) << left.size() << " segments of the dead process are left";
    for (const int segment : left) // the machine's memory back, whatever the outcome
        ::shmctl(segment, IPC_RMID, nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, WindowMemory,
                         testing::Values(ShownWindow{"Vst3EditorInAHost",
                                                     "lumar-host",
                                                     {"show", "--plugin", "VST3", "--seconds",
                                                      "600"},
                                                     "shown"},
                                         ShownWindow{"Standalone", "Lumar", {}, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kivo::test
