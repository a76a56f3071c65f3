// The sample editor's set reaching the oscillator that plays it while a key is held: a change of a
// zone is heard at once, without an allocation on the audio thread, a variation whose zones are all
// off falls silent without a click, a set that cannot be read leaves the sound as it was, and a
// load since the task began wins.

#include "engine/OS.h"
#include "engine/ProcessorFixture.h"
#include "engine/edits/LiveEdits.h"
#include "engine/edits/OscillatorEdits.h"
#include "engine/edits/SampleUpdateTask.h"
#include "samples/import/SetEditing.h"
#include "samples/sets/SetFile.h"
#include "support/AllocationGuard.h"
#include "support/SampleLibrary.h"
#include "support/Timing.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Kivo::test {
namespace {

constexpr int slot = 0;
constexpr double toneHertz = 1000.0;

struct SampleUpdate : testing::Test {
    SampleUpdate() {
        writeAudio(library.userSamples("Mine/tone.wav"),
                   {.channels = {toFrames(sine(toneHertz, 2.0, 0.5))}});
        auto& set = editor();
        set.setFile(library.userSamples("Mine/Mine.sample"));
        auto& settings = set.getSettings();
        settings.prop.numVariations = 1;
        settings.variations[0].prop.numZones = 1;
        zone() = {};
        zone().path.assign("tone.wav");
        zone().sampleRate = 44100;
        zone().end = 88200;
        zone().loopStart = 44100;
        zone().loopOn = 1;
        zone().rootKey = 69;
        EXPECT_TRUE(set.saveFile());
        OSHelpers::OSC::setOscillatorType(engine(), slot, int(OscillatorType::sample));
        engine().loadOscillatorSample(slot, "User Samples/Mine");
    }

    OS& engine() { return processor->getEngine(); }
    SampleEditorEngine& editor() { return engine().getSampleEditor(); }
    SAMPLE_PRESET& zone() { return editor().getSettings().variations[0].zones[0]; }
    const Multisample* playing() {
        return engine().getOscillatorSlots()[slot].getMultisample().get();
    }

    /// Plays on through an update, with the audio thread's allocations counted, and lets the
    /// message side finish: everything heard from the update on.
    Signal playThroughUpdate(double seconds) {
        OSHelpers::Samples::updateEngineSample(engine(), slot);
        constexpr int numBlocks = 8;
        juce::AudioBuffer<float> block(2, processorBlockSize);
        juce::MidiBuffer none;
        Signal heard(numBlocks * processorBlockSize);
        {
            const AllocationGuard allocations;
            for (int i = 0; i < numBlocks; ++i) {
                processor->processBlock(block, none);
                std::copy_n(block.getReadPointer(0), processorBlockSize,
                            heard.begin() + i * processorBlockSize);
            }
            EXPECT_EQ(allocations.count(), 0);
        }
        engine().runMessageTaskSteps();
        const auto rest = play(*processor, seconds);
        heard.insert(heard.end(), rest.begin(), rest.end());
        return heard;
    }

    double pitchAfterUpdate() {
        const auto heard = playThroughUpdate(0.3);
        return pitch(slice(heard, 0.1, 0.35));
    }

    std::unique_ptr<LumarAudioProcessor> processor = makeProcessor();
    SampleLibrary library; ///< after the processor, which sets the folders from its settings
};

TEST_F(SampleUpdate, AnEditedRootIsHeardWhileTheKeyIsHeld) {
    ASSERT_NE(playing(), nullptr) << int(engine().getOscillatorSlots()[slot].getSample().status);
    const auto before = play(*processor, 0.3, {keyDown(69)});
    ASSERT_GT(peak(before), 0.01);
    EXPECT_NEAR(pitch(slice(before, 0.1, 0.3)), toneHertz, 5.0);

    zone().rootKey = 57;
    EXPECT_NEAR(pitchAfterUpdate(), 2.0 * toneHertz, 10.0);
    zone().rootKey = 81;
    EXPECT_NEAR(pitchAfterUpdate(), 0.5 * toneHertz, 3.0);
}

TEST_F(SampleUpdate, AVariationWithoutAZoneOnFallsSilent) {
    const SAMPLE_PRESET kept = zone();
    struct Case {
        const char* name;
        std::function<void(SAMPLE_SETTINGS&)> silence, restore;
    };
    const Case cases[] = {
        {"switched off", [](SAMPLE_SETTINGS& set) { set.variations[0].zones[0].power = 0; },
         [](SAMPLE_SETTINGS& set) { set.variations[0].zones[0].power = 1; }},
        {"removed", [](SAMPLE_SETTINGS& set) { OSHelpers::Samples::removeZone(set, 0, 0); },
         [&](SAMPLE_SETTINGS& set) {
             set.variations[0].zones[0] = kept;
             set.variations[0].prop.numZones = 1;
         }},
    };
    auto& settings = editor().getSettings();
    for (const auto& [name, silence, restore] : cases) {
        SCOPED_TRACE(name);
        const auto heard = play(*processor, 0.3, {keyDown(69)});
        ASSERT_GT(rms(slice(heard, 0.1, 0.3)), 0.05);

        silence(settings);
        const auto silent = playThroughUpdate(0.3);
        EXPECT_LT(peak(slice(silent, 0.1, 0.35)), 1e-4) << "the emptied variation still sounds";
        // It fades out of the zone that it lost, and the zone is let go of only then.
        Signal around(heard.end() - ptrdiff_t(0.1 * defaultRate), heard.end());
        around.insert(around.end(), silent.begin(), silent.end());
        EXPECT_LT(worstClick(around, defaultRate, 0.05, 0.2).decibels, clickDecibels);
        EXPECT_LT(steepestFall(around, defaultRate, 0.05, 0.2).decibels, cutDecibels);
        EXPECT_GT(peak(slice(silent, 0.0, 0.002)), 0.1) << "not cut";

        restore(settings);
        playThroughUpdate(0.05);
        play(*processor, 0.5, {keyUp(69)});
        const auto again = play(*processor, 0.3, {keyDown(69)});
        EXPECT_GT(rms(slice(again, 0.1, 0.3)), 0.05) << "the set sounds again";
        EXPECT_NEAR(pitch(slice(again, 0.1, 0.3)), toneHertz, 5.0);
        play(*processor, 0.5, {keyUp(69)});
    }
}

TEST_F(SampleUpdate, AVoiceFadingOutOfItsZoneWhenTheHostStopsEndsAndLetsTheZoneGo) {
    play(*processor, 0.3, {keyDown(69)});
    zone().power = 0;
    OSHelpers::Samples::updateEngineSample(engine(), slot);
    juce::AudioBuffer<float> block(2, 64);
    juce::MidiBuffer none;
    processor->processBlock(block, none); // the swap, and the fade's first frames

    // No block comes. The next task waits for the update's last step, which can come only once
    // the watchdog has taken over the audio side's steps and ended the fade that no block plays.
    const auto start = std::chrono::steady_clock::now();
    OSHelpers::Samples::endEngineSampleEdit(engine());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    const auto after = play(*processor, 0.1);
    EXPECT_TRUE(allFinite(after));
    EXPECT_LT(peak(slice(after, 0.05, 0.1)), 1e-4);
}

TEST_F(SampleUpdate, ASetThatCannotBeReadLeavesTheSoundAsItWas) {
    play(*processor, 0.2, {keyDown(69)});
    const auto* before = playing();
    zone().path.assign("gone.wav");
    EXPECT_NEAR(pitchAfterUpdate(), toneHertz, 5.0);
    EXPECT_EQ(playing(), before);
}

TEST_F(SampleUpdate, ALoadBeforeTheSwapWins) {
    zone().rootKey = 57;
    OSHelpers::Samples::updateEngineSample(engine(), slot);
    OSHelpers::OSC::setOscillatorType(engine(), slot, int(OscillatorType::virtualAnalog));
    engine().loadOscillatorSample(slot, engine().image().oscillatorNames[slot].path.toString());
    play(*processor, 0.1);
    engine().runMessageTaskSteps();
    EXPECT_EQ(engine().image().oscillators[slot].type, OscillatorType::virtualAnalog);
    EXPECT_EQ(playing(), nullptr);
}

/// One step of a walk through every state of a set: zones added, removed and switched, a variation
/// emptied, the selection moved.
void editAtRandom(SAMPLE_SETTINGS& settings, juce::Random& random, const SAMPLE_PRESET& model) {
    const int variation = random.nextInt(3);
    auto& zones = settings.variations[size_t(variation)];
    switch (random.nextInt(5)) {
    case 0: // a zone added
        if (zones.prop.numZones < 8) {
            auto& added = zones.zones[zones.prop.numZones++];
            added = model;
            added.rootKey = random.nextInt(128);
            added.start = random.nextInt(80'000);
            added.end = added.start + random.nextInt(20'000);
            added.loopStart = added.start + random.nextInt(1000);
            settings.prop.numVariations =
                uint8_t(std::max<int>(settings.prop.numVariations, variation + 1));
        }
        break;
    case 1: // one removed
        OSHelpers::Samples::removeZone(settings, variation, random.nextInt(4));
        break;
    case 2: // one switched
        if (zones.prop.numZones > 0)
            zones.zones[size_t(random.nextInt(zones.prop.numZones))].power ^= 1;
        break;
    case 3: // a variation emptied
        zones.prop.numZones = 0;
        break;
    default: // the selection moved
        settings.prop.currentVariation = uint8_t(random.nextInt(3));
        settings.prop.currentZone = uint16_t(random.nextInt(6));
    }
}

TEST_F(SampleUpdate, ARandomWalkOfEditsKeepsTheSoundSane) {
    play(*processor, 0.1, {keyDown(69), keyDown(76)});
    auto& settings = editor().getSettings();
    const auto model = zone();
    juce::Random random(11);
    for (int step = 0; step < 150; ++step) {
        editAtRandom(settings, random, model);
        OSHelpers::Samples::updateEngineSample(engine(), slot);
        const auto sound = play(*processor, 0.01);
        engine().runMessageTaskSteps();
        ASSERT_TRUE(allFinite(sound)) << step;
        ASSERT_LT(peak(sound), 4.0) << step;
    }
    OSHelpers::Samples::endEngineSampleEdit(engine());
    play(*processor, 0.02);
    engine().runMessageTaskSteps();
}

TEST_F(SampleUpdate, ARandomWalkWhileTheAudioThreadPlaysOnIsSane) {
    // As a host has it: the audio thread renders without pause, the message thread edits the set
    // and runs the task's steps. Under the thread sanitizer this is where a race would show.
    play(*processor, 0.1, {keyDown(69), keyDown(76)});
    std::atomic<bool> stop = false, sane = true;
    std::atomic<int> blocks = 0;
    std::thread audio([&] {
        juce::AudioBuffer<float> block(2, processorBlockSize);
        juce::MidiBuffer none;
        while (!stop) {
            processor->processBlock(block, none);
            for (int channel = 0; channel < block.getNumChannels(); ++channel)
                for (const float sample :
                     std::span(block.getReadPointer(channel), size_t(block.getNumSamples())))
                    if (!std::isfinite(sample) || std::abs(sample) >= 4.0f)
                        sane = false;
            ++blocks;
        }
    });
    const auto renderSome = [&] {
        const int from = blocks;
        const auto end = std::chrono::steady_clock::now() + eventLimit;
        while (blocks < from + 2 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };

    auto& settings = editor().getSettings();
    const auto model = zone();
    juce::Random random(23);
    for (int step = 0; step < 150 && sane; ++step) {
        editAtRandom(settings, random, model);
        OSHelpers::Samples::updateEngineSample(engine(), slot);
        renderSome(); // the audio step installs the set
        engine().runMessageTaskSteps();
    }
    OSHelpers::Samples::endEngineSampleEdit(engine());
    renderSome();
    engine().runMessageTaskSteps();
    stop = true;
    audio.join();
    EXPECT_TRUE(sane) << "a block held a sample that is not finite or above 4";
    EXPECT_GT(blocks, 300);
}

TEST_F(SampleUpdate, AnotherSlotOfTheSetKeepsItsSound) {
    constexpr int other = 1;
    OSHelpers::OSC::setOscillatorMembership(engine(), 0, other, true);
    OSHelpers::OSC::setOscillatorType(engine(), other, int(OscillatorType::sample));
    engine().loadOscillatorSample(other, "User Samples/Mine");
    const auto kept = engine().getOscillatorSlots()[other].getMultisample();
    ASSERT_NE(kept, nullptr);
    play(*processor, 0.2, {keyDown(69)});

    zone().rootKey = 57;
    pitchAfterUpdate();
    const auto& slots = engine().getOscillatorSlots();
    EXPECT_EQ(slots[other].getMultisample(), kept);
    EXPECT_EQ(slots[other].getMultisample()->zoneForKey(0, 69)->rootKey, 69);
    EXPECT_EQ(slots[slot].getMultisample()->zoneForKey(0, 69)->rootKey, 57);
}

TEST_F(SampleUpdate, ASlotThatPlaysNothingGetsNoTask) {
    OSHelpers::OSC::clearOscillator(engine(), 5);
    OSHelpers::Samples::updateEngineSample(engine(), 5);
    OSHelpers::Samples::updateEngineSample(engine(), 99);
    OSHelpers::Samples::endEngineSampleEdit(engine());
    play(*processor, 0.05);
    engine().runMessageTaskSteps();
    EXPECT_EQ(engine().getOscillatorSlots()[5].getMultisample(), nullptr);
}

TEST_F(SampleUpdate, AnUpdateFromAnotherThreadAndTheEditorsTickTakeTheLocksInOneOrder) {
    // The audio thread plays on, a thread submits updates, and the message thread steps the queue
    // as the editor's timer does: under the state, which it only tries. Taken in two orders, the
    // state and the queue's own lock would hang the two of them.
    zone().rootKey = 57;
    std::atomic<bool> stop = false, submitted = false;
    std::thread audio([&] {
        juce::AudioBuffer<float> block(2, processorBlockSize);
        juce::MidiBuffer midi;
        midi.addEvent(keyDown(69), 0);
        while (!stop) {
            processor->processBlock(block, midi);
            midi.clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::thread submitter([&] {
        for (int update = 0; update < 40; ++update)
            OSHelpers::Samples::updateEngineSample(engine(), slot);
        submitted = true;
    });

    // Two threads that wait for each other never come back; the test ends rather than hang.
    std::atomic<bool> finished = false;
    std::thread guard([&] {
        const auto end = std::chrono::steady_clock::now() + eventLimit;
        while (!finished && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!finished) {
            std::fputs("the tick and the update wait for each other\n", stderr);
            std::abort();
        }
    });
    while (!submitted) {
        if (const auto held = engine().tryHoldState())
            engine().runMessageTaskSteps();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    submitter.join();
    for (int tick = 0; tick < 50; ++tick) {
        if (const auto held = engine().tryHoldState())
            engine().runMessageTaskSteps();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    stop = true;
    audio.join();
    finished = true;
    guard.join();
    EXPECT_EQ(playing()->zoneForKey(0, 69)->rootKey, 57) << "the updates are in place";
}

} // namespace
} // namespace Kivo::test
