// The main function of every test program: a home folder of its own, and JUCE's message manager.

#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <dlfcn.h>
#include <utility>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);

    // JUCE opens the X library itself and closes it at shutdown, after which the leak checker can
    // no longer see that the library's own input-method caches are still held by it. Keeping the
    // library mapped for the whole run leaves those caches reachable, so only real leaks remain.
    dlopen("libX11.so.6", RTLD_NOW | RTLD_NODELETE);

    const Kivo::test::TempFolder home;
    setenv("HOME", home.path().c_str(), 1);
    constexpr std::pair<const char*, const char*> folders[] = {{"XDG_DATA_HOME", "data"},
                                                               {"XDG_STATE_HOME", "state"},
                                                               {"XDG_CONFIG_HOME", "config"},
                                                               {"XDG_RUNTIME_DIR", "run"}};
    for (const auto& [variable, name] : folders) {
        std::filesystem::create_directory(home.path() / name);
        setenv(variable, (home.path() / name).c_str(), 1);
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
