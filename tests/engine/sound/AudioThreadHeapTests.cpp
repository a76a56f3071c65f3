// The audio thread makes no heap call, whatever plays: every oscillator type with its content
// loaded, every effect unit and insert type, through note starts and ends, stolen voices, the
// pedal and an edit of the user's sample set while its notes sound.

#include "engine/ProcessorFixture.h"
#include "engine/edits/ChainEdits.h"
#include "engine/edits/OscillatorEdits.h"
#include "engine/edits/SampleUpdateTask.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/InsertTypes.h"
#include "presets/ResetPreset.h"
#include "samples/sets/SetFile.h"
#include "support/AllocationGuard.h"
#include "support/SampleLibrary.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;
using enum OscillatorType;

/// What an oscillator plays, and where it comes from.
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

/// Whole cycles of a sine, looped.
AudioFile loopedTone(double hertz) {
    const auto frames = toFrames(sine(hertz, 0.2, 0.5));
    return {{frames}, 69, {{0, uint32_t(frames.size())}}};
}

/// One layer plays the first oscillator; the host's blocks are played on this thread, so that
/// its heap calls are counted.
struct AudioThreadHeap : ProcessorTest {
    AudioThreadHeap() {
        writeAudio(library.samples("Pack/wav/Tone/a.wav"), loopedTone(440));
        writeAudio(library.samples("Pack/wav/&Sine.wav"),
                   {{toFrames(sine(defaultRate / 441, 0.01, 0.5))}});
        writeAudio(library.userSamples("Mine/tone.wav"), loopedTone(330));
        EXPECT_TRUE(library.addBuiltRoom("Synth Verb 1"));
        auto& set = engine.getSampleEditor();
        set.setFile(library.userSamples("Mine/Mine.sample"));
        auto& settings = set.getSettings();
        settings.prop.numVariations = 1;
        settings.variations[0].prop.numZones = 1;
        auto& zone = settings.variations[0].zones[0];
        zone = {.end = INT32_MAX, .loopOn = 1};
        zone.path.assign("tone.wav");
        zone.sampleRate = 44100;
        zone.rootKey = 69;
        EXPECT_TRUE(set.saveFile());

        const std::scoped_lock held(engine);
        resetPreset(image, false);
        image.modSlots = {};
        image.layers[0].properties.enabled = 1;
        image.layers[0].sources.plays[0] = 1;
        image.layers[0].amp.release = 10;
        image.properties.polyphony = 4; // so that a chord of six steals
    }

    void load(const Content& content) {
        OSHelpers::OSC::setOscillatorType(engine, 0, int(content.type));
        if (content.path)
            engine.loadOscillatorSample(0, content.path);
        play(0.2); // loads finish, and the output fades in
    }

    /// Blocks with these messages at their start, counted; each message is a block of its own.
    long heapCallsOver(std::initializer_list<juce::MidiMessage> messages, int blocksAfter = 8) {
        juce::AudioBuffer<float> block(2, processorBlockSize);
        std::vector<juce::MidiBuffer> blocks(messages.size() + size_t(blocksAfter));
        for (size_t i = 0; i < messages.size(); ++i)
            blocks[i].addEvent(messages.begin()[i], 0);
        const AllocationGuard guard;
        for (auto& midi : blocks)
            processor->processBlock(block, midi);
        return guard.count();
    }

    /// A chord that steals, the pedal holding and letting go, a key again while it sounds.
    void expectNoHeapCallWhilePlaying(const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(heapCallsOver({keyDown(60)}), 0) << "note on";
        EXPECT_EQ(heapCallsOver({keyUp(60)}, 30), 0) << "note off";
        EXPECT_EQ(heapCallsOver({keyDown(48), keyDown(52), keyDown(55), keyDown(60), keyDown(64),
                                 keyDown(67)}),
                  0)
            << "stealing";
        EXPECT_EQ(heapCallsOver({controller(64, 127), keyUp(48), keyUp(52), keyUp(55), keyUp(60),
                                 keyUp(64), keyUp(67), keyDown(62), keyUp(62)}),
                  0)
            << "pedal down";
        EXPECT_EQ(heapCallsOver({controller(64, 0)}, 30), 0) << "pedal up";
        EXPECT_EQ(heapCallsOver({keyDown(60), keyDown(60), keyUp(60)}, 30), 0) << "retrigger";
    }

    SampleLibrary library; ///< after the processor, which sets the folders from its settings
};

TEST_F(AudioThreadHeap, NoOscillatorTypeCallsTheHeapWithItsContentPlaying) {
    for (const auto& content : contents) {
        load(content);
        ASSERT_GT(peak(play(0.2, {keyDown(69)})), 0.01) << content.name << " sounds";
        play(0.2, {keyUp(69)});
        expectNoHeapCallWhilePlaying(content.name);
    }
}

TEST_F(AudioThreadHeap, AnEditOfThePlayingSampleSetCallsNoHeap) {
    load(contents[3]);
    ASSERT_NE(engine.getOscillatorSlots()[0].getMultisample(), nullptr);
    play(0.1, {keyDown(69)});
    engine.getSampleEditor().getSettings().variations[0].zones[0].rootKey = 57;
    OSHelpers::Samples::updateEngineSample(engine, 0);
    EXPECT_EQ(heapCallsOver({}, 8), 0) << "the update";
    engine.runMessageTaskSteps();
    EXPECT_EQ(heapCallsOver({keyUp(69), keyDown(64)}, 8), 0) << "notes after it";
    play(0.1, {keyUp(64)});
}

TEST_F(AudioThreadHeap, NoUnitOrInsertTypeCallsTheHeap) {
    load(contents[0]);
    auto& chain = image.mainGroup().chain;
    for (const auto id : OSHelpers::FX::getAllFXIds()) {
        const bool insert = OSHelpers::FX::getInsertIndex(id) >= 0;
        if (insert && id != FXId::insert1)
            continue;
        for (const auto type : OSHelpers::FX::getAllInsertTypes()) {
            if (insert)
                chain.inserts[0].properties.type = type;
            OSHelpers::FX::addToChain(engine, mainFxGroup, id, -1);
            play(0.05);
            expectNoHeapCallWhilePlaying(insert ? OSHelpers::FX::getFXName(type)
                                                : OSHelpers::FX::getSlotId(id));
            OSHelpers::FX::removeEffect(engine, mainFxGroup, id);
            if (!insert)
                break;
        }
    }
}

} // namespace
} // namespace Kivo::test
