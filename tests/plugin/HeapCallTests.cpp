// The loaded bundle's audio side makes no heap call on a host's audio thread, whatever it plays:
// every oscillator type with its content, from the library and from the user's own sample set, the
// main effects and every insert type, through note starts and ends, stolen voices and the pedal.
// Each sound plays on a new thread, as a host's audio thread may be, so that what a thread sets
// up only on first use is counted too.

#include "Performing.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/InsertTypes.h"
#include "samples/sets/SetFile.h"
#include "support/AllocationGuard.h"
#include "support/Folders.h"
#include "support/SampleLibrary.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <thread>

namespace Kivo::test {
namespace {

using Message = juce::MidiMessage;
using enum OscillatorType;
using OSHelpers::FX::FXId;

constexpr int sustainPedal = 64;

struct Content {
    const char* name;
    OscillatorType type;
    const char* path; ///< none for the types that need no file
};

const Content contents[] = {
    {"virtual analog", virtualAnalog, nullptr},
    {"FM", fm, nullptr},
    {"bank sample", sample, "Pack/Tone"},
    {"user sample set", sample, "User Samples/Mine"},
    {"time stretch", timeStretch, "Pack/Tone"},
    {"stretched user set", timeStretch, "User Samples/Mine"},
    {"retro", retro, "Pack/Tone"},
    {"cloud", cloud, "Pack/Tone"},
    {"grain", grain, "Pack/Tone"},
    {"wavetable", wavetable, "Pack/&Sine"},
};

AudioFile loopedTone(double hertz) {
    const auto frames = toFrames(sine(hertz, 0.2, 0.5));
    return {{frames}, 69, {{0, uint32_t(frames.size())}}};
}

/// The library's samples and the user's set, in the test's home, where the bundle looks when its
/// settings name no other folders.
void writeContent() {
    const auto data = juce::File(juce::String::fromUTF8(std::getenv("XDG_DATA_HOME")));
    const auto library = data.getChildFile("Kivo/lumar-library/Samples");
    const auto room = data.getChildFile("Kivo/lumar-library/Impulses/Synth Verb 1.imp");
    ASSERT_TRUE(room.getParentDirectory().createDirectory());
    ASSERT_TRUE(product("library/Impulses/Synth Verb 1.imp").copyFileTo(room));
    writeAudio(library.getChildFile("Pack/wav/Tone/a.wav"), loopedTone(440));
    writeAudio(library.getChildFile("Pack/wav/&Sine.wav"),
               {{toFrames(sine(defaultRate / 441, 0.01, 0.5))}});
    const auto user = data.getChildFile("Kivo/lumar/User Samples/Mine");
    writeAudio(user.getChildFile("tone.wav"), loopedTone(330));
    const auto settings = std::make_unique<SAMPLE_SETTINGS>();
    settings->prop.numVariations = settings->variations[0].prop.numZones = 1;
    auto& zone = settings->variations[0].zones[0];
    zone = {.end = INT32_MAX, .loopOn = 1};
    zone.path = "tone.wav";
    zone.sampleRate = 44100;
    zone.rootKey = 69;
    ASSERT_TRUE(writeSampleSet(user.getChildFile("Mine.sample"), *settings).ok());
}

/// Blocks of 256 frames; the messages of each step come at the start of a block of their own.
struct Step {
    const char* name;
    std::vector<Message> messages;
    int blocksAfter = 8;
};

std::vector<Step> playing() {
    const auto on = [](int key) { return Message::noteOn(1, key, uint8_t{100}); };
    const auto off = [](int key) { return Message::noteOff(1, key); };
    return {
        {"note on", {on(60)}},
        {"note off", {off(60)}, 30},
        {"stealing", {on(48), on(52), on(55), on(60), on(64), on(67)}},
        {"pedal down",
         {Message::controllerEvent(1, sustainPedal, 127), off(48), off(52), off(55), off(60),
          off(64), off(67), on(62), off(62)}},
        {"pedal up", {Message::controllerEvent(1, sustainPedal, 0)}, 30},
        {"retrigger", {on(60), on(60), off(60)}, 30},
    };
}

constexpr int blockSize = 256;

/// Plays the steps on a new thread, and returns the heap calls of each, and the loudest block.
std::pair<std::vector<long>, float> heapCallsOf(hosting::HostedPlugin& plugin,
                                                const std::vector<Step>& steps) {
    std::vector<std::vector<juce::MidiBuffer>> blocks;
    for (const auto& step : steps) {
        auto& mine = blocks.emplace_back(step.messages.size() + size_t(step.blocksAfter));
        for (size_t i = 0; i < step.messages.size(); ++i)
            mine[i].addEvent(step.messages[i], 0);
    }
    std::vector<long> calls(steps.size());
    float loudest = 0.0f;
    std::thread audio([&] {
        juce::AudioBuffer<float> block(2, blockSize);
        for (size_t s = 0; s < steps.size(); ++s) {
            const AllocationGuard guard;
            for (auto& midi : blocks[s]) {
                block.clear();
                plugin.process(block, midi);
                loudest = std::max(loudest, block.getMagnitude(0, blockSize));
            }
            calls[s] = guard.count();
        }
    });
    audio.join();
    return {calls, loudest};
}

void expectNone(hosting::HostedPlugin& plugin, const std::string& sound) {
    const auto steps = playing();
    const auto [calls, loudest] = heapCallsOf(plugin, steps);
    EXPECT_GT(loudest, 0.01f) << sound << " sounds";
    for (size_t s = 0; s < steps.size(); ++s)
        EXPECT_EQ(calls[s], 0) << sound << ", " << steps[s].name;
}

/// Sets the sound and plays a little on the host's message thread, so that its loads finish. A
/// block of many messages first lets the host's own list of events grow, as a DAW's has, so that
/// only the bundle's heap calls are counted.
void load(hosting::HostedPlugin& plugin, const juce::MemoryBlock& state) {
    plugin.setChunk(state);
    juce::AudioBuffer<float> block(2, blockSize);
    juce::MidiBuffer many, none;
    for (int key = 0; key < 32; ++key)
        many.addEvent(Message::noteOff(1, key), 0);
    plugin.process(block, many);
    for (int i = 0; i < 40; ++i) {
        plugin.process(block, none);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
}

struct HeapCalls : testing::TestWithParam<const char*> {
    void SetUp() override { writeContent(); }
};

INSTANTIATE_TEST_SUITE_P(, HeapCalls, testing::Values("Lumar.vst3", "Lumar.so"),
                         [](const auto& info) { return info.index == 0 ? "VST3" : "VST2"; });

TEST_P(HeapCalls, NoOscillatorTypeWithItsContentCallsTheHeapOnTheAudioThread) {
    hosting::HostedPlugin plugin(product(GetParam()));
    plugin.prepare(defaultRate, blockSize);
    for (const auto& [name, type, path] : contents) {
        load(plugin, editedSound(plugin, [&](OS_PRESET& image) {
                 image.oscillators[0].type = type;
                 if (path)
                     image.oscillatorNames[0].path.assign(path);
                 image.properties.polyphony = 4; // so that the chord steals
             }));
        expectNone(plugin, name);
    }
}

TEST_P(HeapCalls, NoUnitOrInsertTypeCallsTheHeapOnTheAudioThread) {
    hosting::HostedPlugin plugin(product(GetParam()));
    plugin.prepare(defaultRate, blockSize);
    for (const auto id : OSHelpers::FX::getAllFXIds()) {
        const bool insert = OSHelpers::FX::getInsertIndex(id) >= 0;
        if (insert && id != FXId::insert1)
            continue;
        for (const auto type : OSHelpers::FX::getAllInsertTypes()) {
            load(plugin, editedSound(plugin, [&](OS_PRESET& image) {
                     auto& chain = image.mainGroup().chain;
                     chain.properties.count = 0;
                     chain.inserts[0].properties.type = type;
                     OSHelpers::FX::addToChain(chain, id);
                 }));
            expectNone(plugin,
                       insert ? OSHelpers::FX::getFXName(type) : OSHelpers::FX::getSlotId(id));
            if (!insert)
                break;
        }
    }
}

} // namespace
} // namespace Kivo::test
