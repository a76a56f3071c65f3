// The VST3 bundle in a host of the framework's hosting, with nothing to hand on: the host's own
// clocks sleep, and a value that reaches the host on another thread still comes to the plug-in's
// controller at once.

#include "hosting/HostedPlugin.h"
#include "support/Audio.h"
#include "support/Folders.h"
#include "support/MessageLoop.h"
#include "support/ThreadWakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Kivo::test {
namespace {

using namespace std::chrono_literals;
using hosting::HostedPlugin;

/// What is left at rest of the threads beside the test's: each copy's timer thread wakes ten times
/// a second to keep its coarse clock current, and the bundle's thread pools look for work twice a
/// second. A timer of 60 Hz costs its thread three or more wake-ups for each tick, and the message
/// thread one.
constexpr int mostWakesASecondAtRest = 40;

/// The plug-in's state as the host saves it in a preset file, with the controller's: read without
/// handing on first what waits for the controller, as a host's save of the whole state does.
juce::MemoryBlock presetOf(HostedPlugin& plugin) {
    struct Preset : juce::ExtensionsVisitor {
        void visitVST3Client(const VST3Client& client) override { saved = client.getPreset(); }
        juce::MemoryBlock saved;
    } preset;
    plugin.instance().getExtensions(preset);
    return preset.saved;
}

juce::AudioProcessorParameter& parameterNamed(HostedPlugin& plugin, const char* name) {
    for (auto* candidate : plugin.instance().getParameters())
        if (candidate->getName(64) == name)
            return *candidate;
    throw std::runtime_error(name);
}

TEST(HostAtRest, ItsTimersSleepAndAValueFromAnotherThreadReachesTheControllerAtOnce) {
    HostedPlugin plugin(product("Lumar.vst3"));
    plugin.prepare(defaultRate, 512);
    pumpMessages(1000); // what the load set going has settled

    const auto before = wakesOfOtherThreads();
    const auto start = std::chrono::steady_clock::now();
    pumpMessages(1000);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LE(double(wakesOfOtherThreads() - before) / took.count(), mostWakesASecondAtRest);

    // Nothing but the controller hears of a value while no block is played: the plug-in takes it
    // from there into its sound.
    auto& output = parameterNamed(plugin, "output");
    for (const float value : {0.25f, 0.75f}) {
        SCOPED_TRACE(value);
        const auto before = presetOf(plugin);
        ASSERT_GT(before.getSize(), 0u);
        std::thread([&] { output.setValue(value); }).join();
        const auto sent = std::chrono::steady_clock::now();
        EXPECT_TRUE(pumpUntil([&] { return presetOf(plugin) != before; }));
        // How soon, in a build whose timings mean something.
        if (timedBuild)
            EXPECT_LT(std::chrono::steady_clock::now() - sent, 100ms) << "within a frame or so";
        pumpMessages(1000); // at rest again
    }
}

} // namespace
} // namespace Kivo::test
