// Both bundles, played hard by eight instances at once: random notes, controllers, parameters,
// tempi, rates and block sizes, with states set from another thread. Each must play finite samples
// without a heap call and fall silent once everything is let go; a hang ends the run with its
// seed, and the sanitizer build reports leaks.

#include "hosting/HostedPlugin.h"
#include "hosting/Performance.h"
#include "support/AllocationGuard.h"
#include "support/Folders.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>

namespace Kivo::test {
namespace {

using hosting::HostedPlugin;
using Message = juce::MidiMessage;
using namespace std::string_literals;

constexpr int instanceCount = 8;

/// Sounds that the states switch to while notes play: samples, a drum loop, an arpeggio, a cloud
/// and the main effects, loaded and let go of again and again.
constexpr const char* examplePresets[] = {"DL Breakbeat 120",    "PN Glass Keys",
                                          "AT Cloud Shimmer",    "AR Glass Cascade",
                                          "PD Warm Strings Pad", "SY Macro Morph"};
constexpr int channelCount = 2;
constexpr int sustainPedal = 64;

/// Seconds of random play for each instance; LUMAR_STRESS_SECONDS makes a longer run.
double playSeconds() {
    constexpr double shortRun = 2.0;
    const char* seconds = std::getenv("LUMAR_STRESS_SECONDS");
    return seconds != nullptr ? std::atof(seconds) : shortRun;
}

/// Far longer than a run takes, even under a sanitizer.
std::chrono::seconds hangLimit() {
    constexpr double leastSeconds = 120.0, perSecondPlayed = 30.0;
    return std::chrono::seconds(long(leastSeconds + perSecondPlayed * playSeconds()));
}

struct Findings {
    int nonFinite = 0;
    long allocations = 0;
    double tailPeak = 0.0; ///< after every key and the pedal have been let go
    int blocks = 0;
};

/// One instance, played from the thread that runs this, with states set from a thread of its own.
class Player {
public:
    Player(HostedPlugin& plugin, uint32_t seed)
        : plugin(plugin), random(seed), takesLongerBlocks(!plugin.isVst3()) {}

    Findings run(double seconds) {
        prepareAnyWay();
        warmUp();

        juce::MemoryBlock first;
        plugin.instance().getStateInformation(first);
        states.push_back(first);
        for (const char* name : examplePresets) {
            plugin.setChunk(hosting::readPresetChunk(
                product("library/Presets/L5 Factory Presets").getChildFile(name + ".fxp"s)));
            plugin.instance().getStateInformation(states.emplace_back());
        }
        plugin.instance().setStateInformation(first.getData(), int(first.getSize()));

        std::atomic<bool> playing{true};
        // Seeded here, before the two threads share nothing but the plugin, so that a seed
        // replays the same run.
        const auto stateSeed = uint32_t(random());
        std::thread stateSetter([&] { setStatesWhile(playing, stateSeed); });
        for (double played = 0.0; played < seconds;)
            played += randomStep(true);
        playing = false;
        stateSetter.join();

        // Back to the first sound, then notes and the pedal alone, then let everything go.
        plugin.instance().setStateInformation(first.getData(), int(first.getSize()));
        for (auto* parameter : plugin.instance().getParameters())
            parameter->setValue(parameter->getDefaultValue());
        for (double played = 0.0; played < seconds / 2;)
            played += randomStep(false);
        releaseEverything();
        return findings;
    }

private:
    static constexpr double rates[] = {22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0};
    static constexpr int blockSizes[] = {1, 16, 64, 256, 512, 1024, 4096};

    int pick(int count) { return std::uniform_int_distribution(0, count - 1)(random); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(random); }

    void prepareAnyWay() {
        rate = rates[pick(std::size(rates))];
        announced = blockSizes[pick(std::size(blockSizes))];
        plugin.prepare(rate, announced);
        keysDown.clear();
    }

    /// What the format's wrappers set up once: the dynamic loader gives a bundle's thread-local
    /// storage to a thread when it first uses it, and the wrappers' event lists grow to the most
    /// events and parameter changes that a block has brought. Only then is every allocation our
    /// own.
    void warmUp() {
        constexpr int notes = 32;
        constexpr int controllers = 120; // each a parameter of its own in VST3
        juce::MidiBuffer burst;
        for (int key = 60; key < 60 + notes; ++key) {
            burst.addEvent(Message::noteOn(1, key, juce::uint8(100)), 0);
            burst.addEvent(Message::noteOff(1, key), 0);
        }
        for (int number = 0; number < controllers; ++number)
            burst.addEvent(Message::controllerEvent(1, number, pick(128)), 0);
        burst.addEvent(Message::pitchWheel(1, pick(16384)), 0);
        burst.addEvent(Message::channelPressureChange(1, pick(128)), 0);
        for (auto* parameter : plugin.instance().getParameters())
            parameter->setValue(parameter->getValue());
        play(announced, burst);
        counting = true;
    }

    void setStatesWhile(const std::atomic<bool>& playing, uint32_t seed) {
        std::mt19937 own(seed);
        while (playing) {
            const auto& state = states[own() % states.size()];
            plugin.instance().setStateInformation(state.getData(), int(state.getSize()));
            juce::MemoryBlock saved;
            plugin.instance().getStateInformation(saved);
            if (saved.getSize() == 0)
                ADD_FAILURE() << "an empty state";
            plugin.instance().setStateInformation(saved.getData(), int(saved.getSize()));
            std::this_thread::sleep_for(std::chrono::milliseconds(own() % 30));
        }
    }

    void addRandomMidi(juce::MidiBuffer& midi, int frames, bool anything) {
        const int events = pick(6);
        for (int i = 0; i < events; ++i) {
            const int at = frames > 0 ? pick(frames) : 0;
            const int key = 24 + pick(84);
            switch (pick(anything ? 7 : 4)) {
            case 0:
            case 1:
                midi.addEvent(Message::noteOn(1 + pick(2), key, juce::uint8(1 + pick(127))), at);
                keysDown.insert(key);
                break;
            case 2:
                midi.addEvent(Message::noteOff(1, key), at);
                keysDown.erase(key);
                break;
            case 3:
                midi.addEvent(
                    chance(0.5) ? Message::pitchWheel(1, pick(16384))
                                : Message::controllerEvent(1, sustainPedal, chance(0.5) ? 127 : 0),
                    at);
                break;
            case 4: {
                constexpr int panics[] = {120, 121, 123};
                const int number = chance(0.2) ? panics[pick(3)] : pick(120);
                midi.addEvent(Message::controllerEvent(1, number, pick(128)), at);
                if (number == 120 || number == 123)
                    keysDown.clear();
                break;
            }
            case 5:
                midi.addEvent(Message::channelPressureChange(1, pick(128)), at);
                break;
            default:
                midi.addEvent(Message::aftertouchChange(1, key, pick(128)), at);
            }
        }
    }

    /// Plays one block of some length, perhaps after a change; returns the seconds played.
    double randomStep(bool anything) {
        if (anything && chance(0.01))
            prepareAnyWay();
        if (anything && chance(0.05))
            plugin.setTempo(40.0 + pick(200));
        if (anything && chance(0.1)) {
            const auto& parameters = plugin.instance().getParameters();
            parameters[pick(parameters.size())]->setValue(
                std::uniform_real_distribution(0.0f, 1.0f)(random));
        }
        // Hosts send empty blocks, and some VST2 hosts send more than they announced (VST3 forbids
        // it, and the wrapper's buffers are only as long as announced).
        const bool longer = takesLongerBlocks && chance(0.05);
        const int frames = chance(0.05) ? 0
                           : longer     ? announced * (2 + pick(3))
                                        : 1 + pick(announced);
        juce::MidiBuffer midi;
        addRandomMidi(midi, frames, anything);
        play(frames, midi);
        return frames / rate;
    }

    void play(int frames, juce::MidiBuffer& midi) {
        // Channels of their own, as a host gives them, even for an empty block.
        if (storage.getNumSamples() < frames)
            storage.setSize(channelCount, frames);
        juce::AudioBuffer<float> block(storage.getArrayOfWritePointers(), channelCount, frames);
        block.clear();
        const AllocationGuard guard;
        plugin.process(block, midi);
        if (counting)
            findings.allocations += guard.count();
        ++findings.blocks;
        EXPECT_EQ(block.getNumChannels(), channelCount);
        EXPECT_EQ(block.getNumSamples(), frames);
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (const float sample : std::span(block.getReadPointer(channel), size_t(frames)))
                findings.nonFinite += !std::isfinite(sample);
        lastPeak = frames > 0 ? block.getMagnitude(0, frames) : 0.0f;
    }

    void releaseEverything() {
        constexpr double releaseSeconds = 6.0; // the init sound's release is over well before
        constexpr double listenSeconds = 0.5;
        juce::MidiBuffer midi;
        for (const int key : keysDown)
            midi.addEvent(Message::noteOff(1, key), 0);
        midi.addEvent(Message::controllerEvent(1, sustainPedal, 0), 0);
        midi.addEvent(Message::controllerEvent(1, 7, 100), 0); // a random controller may mute
        midi.addEvent(Message::controllerEvent(1, 11, 127), 0);
        play(announced, midi);
        for (double played = 0.0; played < releaseSeconds; played += announced / rate) {
            midi.clear();
            play(announced, midi);
            if (played > releaseSeconds - listenSeconds)
                findings.tailPeak = std::max(findings.tailPeak, double(lastPeak));
        }
    }

    HostedPlugin& plugin;
    std::mt19937 random;
    const bool takesLongerBlocks;
    std::vector<juce::MemoryBlock> states;
    std::set<int> keysDown;
    double rate = 44100.0;
    int announced = 512;
    float lastPeak = 0.0f;
    bool counting = false;
    juce::AudioBuffer<float> storage{channelCount, 0};
    Findings findings;
};

/// Serves the message thread, whose lock a host's prepare and state calls take, until every
/// instance's thread has finished; false once that has taken longer than any run may.
bool serveUntilFinished(const std::atomic<int>& finished) {
    constexpr int dispatchMilliseconds = 10;
    const auto deadline = std::chrono::steady_clock::now() + hangLimit();
    while (finished < instanceCount) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(dispatchMilliseconds);
    }
    return true;
}

TEST(Stress, EightInstancesSurviveRandomPlay) {
    constexpr double silence = 1e-4;
    ASSERT_TRUE(installExampleLibrary());
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE(fmt::format("seed {}", seed));

    std::vector<std::unique_ptr<HostedPlugin>> plugins;
    for (int i = 0; i < instanceCount; ++i)
        plugins.push_back(
            std::make_unique<HostedPlugin>(product(i % 2 == 0 ? "Lumar.vst3" : "Lumar.so")));
    std::vector<Findings> findings(instanceCount);
    std::vector<std::thread> threads;
    std::atomic<int> finished{0};
    for (int i = 0; i < instanceCount; ++i)
        threads.emplace_back([&, i] {
            findings[size_t(i)] =
                Player(*plugins[size_t(i)], seed + uint32_t(i)).run(playSeconds());
            ++finished;
        });
    // An instance that never finishes has hung; the stuck threads cannot be joined, so the run
    // ends here with the seed that made it.
    if (!serveUntilFinished(finished)) {
        fmt::print(stderr, "{} of {} instances still play after {} s: a hang, seed {}\n",
                   instanceCount - finished, instanceCount, hangLimit().count(), seed);
        std::fflush(stdout);
        std::abort();
    }
    for (auto& thread : threads)
        thread.join();

    for (int i = 0; i < instanceCount; ++i) {
        SCOPED_TRACE(fmt::format("instance {} ({})", i, i % 2 == 0 ? "VST3" : "VST2"));
        const auto& found = findings[size_t(i)];
        EXPECT_GT(found.blocks, 0);
        EXPECT_EQ(found.nonFinite, 0);
        EXPECT_EQ(found.allocations, 0);
        EXPECT_LT(found.tailPeak, silence);
    }
}

// The states of VST3 instances given from threads of their own at the same moment, as the players
// above give theirs: what the host asks of each instance meanwhile leaves none of their host
// contexts behind, which the sanitizer build's leak check at the end would report.
TEST(Stress, StatesGivenFromThreadsOfTheirOwnAtOnceLeaveNoHostContextBehind) {
    constexpr int rounds = 100;
    std::vector<std::unique_ptr<HostedPlugin>> plugins;
    std::vector<juce::MemoryBlock> chunks;
    for (int i = 0; i < instanceCount; ++i) {
        plugins.push_back(std::make_unique<HostedPlugin>(product("Lumar.vst3")));
        chunks.push_back(plugins.back()->getChunk());
        ASSERT_FALSE(chunks.back().isEmpty());
    }
    std::barrier together(instanceCount);
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < instanceCount; ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < rounds; ++round) {
                together.arrive_and_wait();
                plugins[size_t(i)]->setChunk(chunks[size_t(i)]);
            }
            ++finished;
        });
    if (!serveUntilFinished(finished)) {
        fmt::print(stderr, "{} of {} instances still take their states: a hang\n",
                   instanceCount - finished, instanceCount);
        std::fflush(stdout);
        std::abort();
    }
    for (auto& thread : threads)
        thread.join();
    for (size_t i = 0; i < plugins.size(); ++i)
        EXPECT_EQ(plugins[i]->getChunk(), chunks[i]) << "instance " << i << " took its state";
}

} // namespace
} // namespace Kivo::test
