// The loaded bundle's audio side makes no heap call on a host's audio thread, whatever it plays:
// every oscillator type with its content, from the library and from the user's own sample set, the
// main effects and every insert type, through note starts and ends, stolen voices, the pedal and an
// edit of the playing sample set. Each sound plays on a new thread, as a host's audio thread may
// be, so that what the C library sets up for a thread on its first use is counted too.

#include "Performing.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/InsertTypes.h"
#include "samples/sets/SetFile.h"
#include "support/AllocationGuard.h"
#include "support/Folders.h"
#include "support/SampleLibrary.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace Kivo::test {
namespace {

using Message = juce::MidiMessage;
using enum OscillatorType;
using OSHelpers::FX::FXId;

constexpr int sustainPedal = 64;
constexpr int blockSize = 256;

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

constexpr auto userSet = "User Samples/Mine";
constexpr double userToneHertz = 330.0;

AudioFile loopedTone(double hertz) {
    const auto frames = toFrames(sine(hertz, 0.2, 0.5));
    return {{frames}, 69, {{0, uint32_t(frames.size())}}};
}

juce::File dataHome() {
    return juce::File(juce::String::fromUTF8(std::getenv("XDG_DATA_HOME")));
}

juce::File userSetFile() {
    return dataHome().getChildFile("Kivo/lumar/User Samples/Mine/Mine.sample");
}

/// The user's set: one looped zone of the tone, sounding at its pitch on `rootKey`.
void writeUserSet(int rootKey) {
    const auto settings = std::make_unique<SAMPLE_SETTINGS>();
    settings->prop.numVariations = settings->variations[0].prop.numZones = 1;
    auto& zone = settings->variations[0].zones[0];
    zone = {.end = INT32_MAX, .loopOn = 1};
    zone.path = "tone.wav";
    zone.sampleRate = 44100;
    zone.rootKey = uint8_t(rootKey);
    ASSERT_TRUE(writeSampleSet(userSetFile(), *settings).ok());
}

/// The library's samples and the user's set, in the test's home, where the bundle looks when its
/// settings name no other folders.
void writeContent() {
    const auto data = dataHome();
    const auto library = data.getChildFile("Kivo/lumar-library/Samples");
    const auto room = data.getChildFile("Kivo/lumar-library/Impulses/Synth Verb 1.imp");
    ASSERT_TRUE(room.getParentDirectory().createDirectory());
    ASSERT_TRUE(product("library/Impulses/Synth Verb 1.imp").copyFileTo(room));
    writeAudio(library.getChildFile("Pack/wav/Tone/a.wav"), loopedTone(440));
    writeAudio(library.getChildFile("Pack/wav/&Sine.wav"),
               {{toFrames(sine(defaultRate / 441, 0.01, 0.5))}});
    writeAudio(userSetFile().getSiblingFile("tone.wav"), loopedTone(userToneHertz));
    writeUserSet(69);
}

/// Blocks of `blockSize` frames; the messages of each step come at the start of a block of their
/// own.
struct Step {
    const char* name;
    std::vector<Message> messages;
    int blocksAfter = 8;
};

std::vector<Step> playing() {
    const auto on = [](int key) { return Message::noteOn(1, key, uint8_t{100}); };
    const auto off = [](int key) { return Message::noteOff(1, key); };
    return {
        {"first block", {}, 0},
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

/// Plays the steps on a new thread, and returns the heap calls of each, and the loudest block.
std::pair<std::vector<long>, float> heapCallsOf(hosting::HostedPlugin& plugin,
                                                const std::vector<Step>& steps) {
    std::vector<std::vector<juce::MidiBuffer>> blocks;
    for (const auto& step : steps) {
        auto& mine = blocks.emplace_back(std::max<size_t>(step.messages.size(), 1) +
                                         size_t(step.blocksAfter));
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

void loadContent(hosting::HostedPlugin& plugin, const Content& content) {
    load(plugin, editedSound(plugin, [&](OS_PRESET& image) {
             image.oscillators[0].type = content.type;
             if (content.path)
                 image.oscillatorNames[0].path.assign(content.path);
             image.properties.polyphony = 4; // so that the chord steals
         }));
}

/// Holds a key on a new thread in real time, as a host plays, until it is told to stop; what
/// it plays is kept in room made beforehand, and its heap calls are counted.
class HeldKey {
public:
    HeldKey(hosting::HostedPlugin& plugin, int key, double maxSeconds)
        : played(size_t(maxSeconds * defaultRate) + blockSize),
          audio([this, &plugin, key] { play(plugin, key); }) {}

    ~HeldKey() { finish(); }

    long finish() {
        stopping = true;
        if (audio.joinable())
            audio.join();
        return calls;
    }

    double seconds() const { return double(frames.load()) / defaultRate; }

    /// Of the last tenth of a second.
    double hertz() const {
        const size_t end = frames.load(), length = size_t(defaultRate / 10);
        if (end < length)
            return 0.0;
        int crossings = 0;
        for (size_t i = end - length + 1; i < end; ++i)
            crossings += (played[i - 1] < 0.0f) != (played[i] < 0.0f);
        return crossings * 5.0;
    }

private:
    void play(hosting::HostedPlugin& plugin, int key) {
        juce::AudioBuffer<float> block(2, blockSize);
        juce::MidiBuffer first, none;
        first.addEvent(Message::noteOn(1, key, uint8_t{100}), 0);
        const AllocationGuard guard;
        auto next = std::chrono::steady_clock::now();
        const auto blockTime = std::chrono::duration<double>(blockSize / defaultRate);
        while (!stopping && frames + blockSize <= played.size()) {
            block.clear();
            plugin.process(block, frames == 0 ? first : none);
            std::copy_n(block.getReadPointer(0), blockSize, played.begin() + long(frames.load()));
            frames += blockSize;
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(blockTime);
            std::this_thread::sleep_until(next);
        }
        calls = guard.count();
    }

    std::vector<float> played;
    std::atomic<size_t> frames = 0;
    std::atomic<bool> stopping = false;
    long calls = 0;
    std::thread audio;
};

void waitOnMessageThread(const std::function<bool()>& until, double seconds) {
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    while (!until() && juce::Time::getMillisecondCounterHiRes() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
}

/// Set in the program that a test starts again.
constexpr auto aloneVariable = "LUMAR_TEST_ALONE";

/// Leaves a variable out of the environment while it lives, and puts it back as it was.
class WithoutVariable {
public:
    explicit WithoutVariable(const char* name) : name(name) {
        if (const char* value = std::getenv(name); value != nullptr)
            kept = value;
        unsetenv(name);
    }
    ~WithoutVariable() {
        if (kept)
            setenv(name, kept->c_str(), 1);
    }
    WithoutVariable(const WithoutVariable&) = delete;
    WithoutVariable& operator=(const WithoutVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> kept;
};

/// Runs the current test again in a program of its own, whose loader has reserved no thread-local
/// variables for bundles yet and follows these tunables, and says so; false in that program.
bool runsAloneIn(const char* tunables) {
    if (std::getenv(aloneVariable) != nullptr)
        return false;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const auto name = fmt::format("{}.{}", test->test_suite_name(), test->name());
    juce::ChildProcess child;
    bool started = false;
    {
        // A run of this program in parts hands each part its share through these; the program
        // started again runs the one test, whichever part this is.
        const WithoutVariable shardIndex("GTEST_SHARD_INDEX");
        const WithoutVariable shardCount("GTEST_TOTAL_SHARDS");
        setenv(aloneVariable, "1", 1);
        setenv("GLIBC_TUNABLES", tunables, 1);
        started = child.start(juce::StringArray{
            juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName(),
            juce::String("--gtest_filter=") + name.c_str()});
        unsetenv(aloneVariable);
        unsetenv("GLIBC_TUNABLES");
    }
    EXPECT_TRUE(started);
    if (started) {
        const auto output = child.readAllProcessOutput();
        EXPECT_EQ(child.getExitCode(), 0u) << output;
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output;
    }
    return true;
}

struct HeapCalls : testing::TestWithParam<const char*> {
    void SetUp() override { writeContent(); }
};

INSTANTIATE_TEST_SUITE_P(, HeapCalls, testing::Values("Lumar.vst3", "Lumar.so"),
                         [](const auto& info) { return info.index == 0 ? "VST3" : "VST2"; });

// The loader reserves the thread-local variables of the first few bundles that a process loads, as
// a host loads this one once.
TEST_P(HeapCalls, NothingThatTheBundlePlaysCallsTheHeapOnTheAudioThread) {
    if (runsAloneIn(""))
        return;
    hosting::HostedPlugin plugin(product(GetParam()));
    plugin.prepare(defaultRate, blockSize);
    const auto initSound = plugin.getChunk();

    for (const auto& content : contents) {
        loadContent(plugin, content);
        expectNone(plugin, content.name);
    }

    for (const auto id : OSHelpers::FX::getAllFXIds()) {
        const bool insert = OSHelpers::FX::getInsertIndex(id) >= 0;
        if (insert && id != FXId::insert1)
            continue;
        for (const auto type : OSHelpers::FX::getAllInsertTypes()) {
            plugin.setChunk(initSound);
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

    // The user changes the playing set's root key an octave down: the bundle reloads it while the
    // key is held, which then sounds an octave higher.
    loadContent(plugin, contents[3]);
    ASSERT_STREQ(contents[3].path, userSet);
    HeldKey held(plugin, 69, 20.0);
    waitOnMessageThread([&] { return held.seconds() > 0.3; }, 5.0);
    const double before = held.hertz();
    EXPECT_NEAR(before, userToneHertz, 30.0) << "the set sounds at its pitch";
    writeUserSet(57);
    waitOnMessageThread([&] { return held.hertz() > 1.5 * before; }, 10.0);
    waitOnMessageThread([] { return false; }, 0.3);
    const double after = held.hertz();
    EXPECT_EQ(held.finish(), 0) << "the edit of the playing set";
    EXPECT_NEAR(after, 2 * userToneHertz, 60.0) << "the edit was heard";
}

// A process that has loaded many bundles leaves the loader no room to reserve the thread-local
// variables of another: a host's new audio thread then has its share of them set up at its first
// block, before it reads any event, and makes no heap call after that.
TEST_P(HeapCalls, WithoutRoomForItsThreadLocalsANewAudioThreadSetsThemUpAtItsFirstBlock) {
    if (runsAloneIn("glibc.rtld.optional_static_tls=0"))
        return;
    hosting::HostedPlugin plugin(product(GetParam()));
    plugin.prepare(defaultRate, blockSize);
    loadContent(plugin, contents[3]);
    const auto steps = playing();
    for (const int thread : {1, 2}) {
        const auto [calls, loudest] = heapCallsOf(plugin, steps);
        EXPECT_GT(loudest, 0.01f);
        EXPECT_EQ(calls[0], 1) << "thread " << thread << ": its share, in the first block";
        for (size_t s = 1; s < steps.size(); ++s)
            EXPECT_EQ(calls[s], 0) << "thread " << thread << ", " << steps[s].name;
    }
}

} // namespace
} // namespace Kivo::test
