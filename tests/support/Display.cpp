// On an X server without a window manager, opening a window causes harmless protocol errors, and
// Xlib's own handler ends the process for them. JUCE replaces that handler only in a program that
// it takes for an application.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace {

struct Display final : testing::Environment {
    void SetUp() override {
        juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* {
            return nullptr;
        };
    }
};

const auto* const display = testing::AddGlobalTestEnvironment(new Display);

} // namespace
