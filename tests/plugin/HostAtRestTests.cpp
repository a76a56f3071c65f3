// The VST3 bundle in a host of the framework's hosting, with nothing to hand on: the host's own
// clocks sleep, and a value that reaches the host on another thread still comes to the plug-in's
// controller at once. lumar-host, which shows the editor as a DAW does, wakes for its blocks.

#include "hosting/ChildProgram.h"
#include "hosting/HostedPlugin.h"
#include "support/Audio.h"
#include "support/Folders.h"
#include "support/MessageLoop.h"
#include "support/ThreadWakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Kivo::test {
namespace {

using namespace std::chrono_literals;
using hosting::HostedPlugin;

/// What is left at rest of the threads beside the test's: each copy's timer thread wakes ten times
/// a second to keep its coarse clock current, and the bundle's thread pools look for work twice a
/// second. A timer of 60 Hz costs its thread three or more wake-ups for each tick, and the message
/// thread one.
constexpr int mostWakesASecondAtRest = 40;

/// What is left at rest of lumar-host beside the thread that plays its blocks: the plug-in's timer
/// thread wakes ten times a second, its thread pools four, the message loop about once. A timer of
/// the host's own would start the host's copy of the timer thread, ten more.
constexpr double mostHostWakesASecondBesideItsBlocks = 20.0;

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

TEST(HostAtRest, LumarHostShowingTheInstanceWakesForItsBlocksAndLittleElse) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs a display: run under xvfb-run";
    constexpr int showSeconds = 8, rate = 44100, blockSize = 512;
    constexpr double settleSeconds = 2.0, measuredSeconds = 4.0, endMarginSeconds = 5.0;
    hosting::ChildProgram host(product("lumar-host"),
                               {"show", "--plugin",
                                product("Lumar.vst3").getFullPathName().toStdString(), "--window",
                                "empty", "--seconds", std::to_string(showSeconds), "--rate",
                                std::to_string(rate), "--block", std::to_string(blockSize)});
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.waitToSay("shown"));
    std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));

    const auto before = host.threads();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(measuredSeconds));
    const auto after = host.threads();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    // Each thread's wake-ups a second over the while; the one that woke most plays the blocks.
    std::vector<double> wakes;
    for (const auto& thread : after) {
        const auto earlier =
            std::ranges::find(before, thread.id, &hosting::ChildProgram::Thread::id);
        wakes.push_back(double(thread.wakes - (earlier != before.end() ? earlier->wakes : 0)) /
                        took.count());
    }
    ASSERT_FALSE(wakes.empty());
    std::ranges::sort(wakes, std::greater());
    const double blocksASecond = double(rate) / blockSize;
    EXPECT_LE(wakes[0], blocksASecond * 1.1) << "the block thread wakes once a block";
    double others = 0.0;
    for (size_t i = 1; i < wakes.size(); ++i)
        others += wakes[i];
    EXPECT_LE(others, mostHostWakesASecondBesideItsBlocks);

    // The show ends by itself once it has played its time.
    EXPECT_EQ(host.waitForExit(showSeconds + endMarginSeconds), 0);
}

} // namespace
} // namespace Kivo::test
