// The standalone application, started as a user would start it, on a machine without sound.

#include "support/Folders.h"
#include "support/TempFolder.h"
#include "support/Timing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Kivo::test {
namespace {

using namespace std::chrono_literals;

constexpr auto stayUpTime = 2s; ///< after the processor has been made

/// Points the folders of a child process at a fresh home, and back again when it goes.
class ChildHome {
public:
    ChildHome() {
        for (const char* variable : variables) {
            const char* value = std::getenv(variable);
            saved.emplace_back(variable, value != nullptr ? value : "");
            const auto folder = home.path() / variable;
            std::filesystem::create_directory(folder);
            setenv(variable, folder.c_str(), 1);
        }
    }

    ~ChildHome() {
        for (const auto& [variable, value] : saved)
            setenv(variable, value.c_str(), 1);
    }

    juce::File logFolder() const {
        return home.file("XDG_STATE_HOME").getChildFile("Kivo/Lumar/log");
    }

private:
    static constexpr const char* variables[] = {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                                "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"};
    TempFolder home;
    std::vector<std::pair<const char*, std::string>> saved;
};

TEST(Standalone, StartsOnADisplayWithNoAudioDevice) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs a display: run under xvfb-run";
    const auto application = product("Lumar");
    ASSERT_TRUE(application.existsAsFile());

    const ChildHome home;
    juce::ChildProcess child;
    ASSERT_TRUE(child.start(application.getFullPathName(), 0));

    // The first processor of a process opens its log, which shows that the plug-in was made.
    const auto hasLog = [&home] {
        return home.logFolder().getNumberOfChildFiles(juce::File::findFiles) > 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + eventLimit;
    while (!hasLog() && child.isRunning() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(hasLog());

    std::this_thread::sleep_for(stayUpTime);
    EXPECT_TRUE(child.isRunning()) << "exit code " << child.getExitCode();
    child.kill();
}

} // namespace
} // namespace Kivo::test
