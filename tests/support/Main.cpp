// The main function of every test program: a home folder of its own, and JUCE's message manager.

#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <string_view>
#include <utility>

namespace {

/// The folders below the home that the XDG variables name.
constexpr std::pair<const char*, const char*> xdgFolders[] = {{"XDG_DATA_HOME", "data"},
                                                              {"XDG_STATE_HOME", "state"},
                                                              {"XDG_CONFIG_HOME", "config"},
                                                              {"XDG_RUNTIME_DIR", "run"}};

/// What one test leaves in the data and config folders (presets, samples, settings, tags) is gone
/// before the next begins, so that a whole program run in one process sees what each test run
/// alone sees. Logs and notifications stay: the log is open for the whole run.
class ClearHomeAfterEachTest final : public testing::EmptyTestEventListener {
public:
    explicit ClearHomeAfterEachTest(const std::filesystem::path& home) : home(home) {}

    void OnTestEnd(const testing::TestInfo&) override {
        // A worker of the test may still be finishing a file, so nothing here may throw.
        std::error_code ignored;
        for (const char* name : {"data", "config"}) {
            const auto folder = home / name;
            for (std::filesystem::directory_iterator entry(folder, ignored), end; entry != end;
                 entry.increment(ignored))
                std::filesystem::remove_all(entry->path(), ignored);
            std::filesystem::create_directory(folder, ignored);
        }
    }

private:
    std::filesystem::path home;
};

/// Each test's waits start with their full bounds, whatever the test before it missed.
class ForgetMissedEventsAtEachTest final : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { Kivo::test::forgetMissedEvents(); }
};

/// The display that CTest gave this test ("id:200,slots:1"), so that tests that run at once never
/// share a pointer or the focus; without one the test runs on the display it was started on.
void takeTheDisplayGiven() {
    const char* given = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAYS");
    if (given == nullptr)
        return;
    const std::string_view text(given);
    constexpr std::string_view idKey = "id:";
    const auto start = text.find(idKey);
    if (start == std::string_view::npos)
        return;
    const auto id = text.substr(start + idKey.size(), text.find(',', start) - start - idKey.size());
    setenv("DISPLAY", (":" + std::string(id)).c_str(), 1);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    takeTheDisplayGiven();

    // JUCE opens the X library itself and closes it at shutdown, after which the leak checker can
    // no longer see that the library's own input-method caches are still held by it. Keeping the
    // library mapped for the whole run leaves those caches reachable, so only real leaks remain.
    dlopen("libX11.so.6", RTLD_NOW | RTLD_NODELETE);

    const Kivo::test::TempFolder home;
    setenv("HOME", home.path().c_str(), 1);
    for (const auto& [variable, name] : xdgFolders) {
        std::filesystem::create_directory(home.path() / name);
        setenv(variable, (home.path() / name).c_str(), 1);
    }
    auto& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new ClearHomeAfterEachTest(home.path()));
    listeners.Append(new ForgetMissedEventsAtEachTest);

    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
