/*
 * Writes small audio files into a sample library, has the engine load them, and judges the result
 * by the pitch, level or smoothness of what is then played. A test usually sets fields of the
 * preset image first, then calls load() or reloadState(), then plays notes and measures a slice of
 * the sound. That order matters, since the load is what brings a new type or mode into play. Tests
 * of reloading and undo also wait for messages, and two of them run an audio thread beside the
 * change to hear what happens meanwhile.
 */
#include "engine/ProcessorFixture.h"
#include "engine/edits/OscillatorEdits.h"
#include "presets/ResetPreset.h"
#include "samples/sets/SetFile.h"
#include "samples/sources/Converter.h"
#include "support/AllocationGuard.h"
#include "support/LogCapture.h"
#include "support/SampleLibrary.h"
#include "support/Starvation.h"
#include "support/Timing.h"

#include <algorithm>
#include <thread>

using namespace Kivo;
using namespace Kivo::test;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Whole cycles of a sine, looped, that claim to be at `root`.
AudioFile loopedTone(double hertz, uint32_t root = 69) {
    // The tone lasts 0.2 s, so the cycles are whole only when a fifth of the frequency is a whole
    // number: 440 Hz gives 88 cycles, 660 Hz gives 132. Another frequency would click where the
    // loop wraps and disturb the pitch that is measured.
    const auto frames = toFrames(sine(hertz, 0.2, 0.5));
    return {{frames}, root, {{0, uint32_t(frames.size())}}};
}

/// One layer plays the first oscillator, with nothing after it but a gain.
struct PlayedSamples : ProcessorTest {
    PlayedSamples() {
        // The engine is held while its preset is rewritten, so that no other thread that takes
        // this lock sees it half reset.
        const std::scoped_lock held(engine);
        resetPreset(image, false);
        image.modSlots = {};
        image.layers[0].properties.enabled = 1;
        image.layers[0].sources.plays[0] = 1;
        image.layers[0].amp.release = 0;
    }

    void load(const juce::String& name, OscillatorType type = OscillatorType::sample) {
        image.oscillators[0].type = type;
        engine.loadOscillatorSample(0, name);
        play(0.1); // the output fades in
    }

    /// Through the host, as when a project is opened.
    void reloadState() {
        // The sample is found again by the name in the saved state, so this also tests what was
        // saved.
        setState(*processor, stateOf(*processor));
        play(0.1);
    }

    Signal playNote(int note, double seconds = 0.2) {
        auto heard = play(seconds, {keyDown(note)});
        // The tail after the key is released is played but not returned. With the release set to 0
        // in the constructor, it lets this note end before the next one is measured.
        play(0.05, {keyUp(note)});
        return heard;
    }

    // Skips the first 0.05 s, so the attack does not colour the measurement.
    double hertzOf(int note) { return pitch(slice(playNote(note), 0.05, 0.2)); }

    // Saves a set with one variation and one zone. The path, sample rate and root key given in
    // `zone` are overwritten; its loop, end and crossfade are kept. The default end lies far
    // beyond any file written here, so it stands for playing to the end.
    void saveSet(const AudioFile& audio, SAMPLE_PRESET zone = {.end = INT32_MAX, .loopOn = 1}) {
        const auto settings = std::make_unique<SAMPLE_SETTINGS>();
        settings->prop.numVariations = settings->variations[0].prop.numZones = 1;
        zone.path = "audio.wav";
        zone.sampleRate = audio.rate;
        zone.rootKey = 69;
        settings->variations[0].zones[0] = zone;
        writeAudio(library.userSamples("Mine/audio.wav"), audio);
        ASSERT_TRUE(writeSampleSet(library.userSamples("Mine/Mine.sample"), *settings));
    }

    void watchFolders() {
        for (const auto& folder : {library.samples(), library.userSamples()})
            engine.getFolderWatcher().addFolder(folder);
    }

    SampleLibrary library;
    LogCapture log;
};

TEST_F(PlayedSamples, ARebuiltStretcherPlaysTheNewModeOnTheSampleItHad) {
    // Noise keeps its level through the cheap stretchers and loses a tenth of it in "Pro" mode.
    writeAudio(library.samples("Pack/wav/Loop/beat.wav"), {{toFrames(noise(0.5, 0.5, 3))}, 60});
    const auto level = [&] { return rms(slice(playNote(60, 0.3), 0.1, 0.3)); };
    image.oscillators[0].stretchMode = TimeStretchMode::pro;
    load("Pack/Loop", OscillatorType::timeStretch);
    const double withPro = level();
    image.oscillators[0].stretchMode = TimeStretchMode::efficient;
    load("Pack/Loop", OscillatorType::timeStretch);
    const double efficient = level();
    // Losing a tenth makes the other mode about 1 / 0.9 = 1.11 times as loud, so a factor of 1.05
    // separates the two without demanding the exact ratio.
    ASSERT_GT(efficient, withPro * 1.05);

    // The file is not read again: it is gone, and the slot still plays it.
    ASSERT_TRUE(library.samples("Pack/wav/Loop/beat.wav").deleteFile());
    image.oscillators[0].stretchMode = TimeStretchMode::pro;
    OSHelpers::OSC::rebuildGenerators(engine, 0);
    EXPECT_NEAR(level(), withPro, withPro * 0.01);
}

} // namespace

TEST_F(PlayedSamples, AFolderPlaysAtOnceAndTheBankThatTheWatcherMakesPlaysTheSame) {
    watchFolders();
    const AudioFile hit{{toFrames(noise(0.05, 0.5, 1)), toFrames(noise(0.05, 0.5, 2))}};
    writeAudio(library.samples("Pack/wav/Kit/tone.wav"), loopedTone(440, 48));
    writeAudio(library.samples("Pack/wav/Kit/hit C3.aif"), hit);
    const auto listen = [&] {
        reloadState();
        auto heard = playNote(55, 0.4);
        std::ranges::copy(playNote(72, 0.1), std::back_inserter(heard));
        return heard;
    };

    load("Pack/Kit");
    const auto fromFolder = listen();
    // The tone has its root at 48 and is played at 55: seven semitones up, or 700 cents above 440
    // Hz.
    EXPECT_NEAR(centsBetween(pitch(slice(fromFolder, 0.1, 0.4)), 440), 700, 1);

    ASSERT_TRUE(pumpUntil([&] { return library.samples("Pack/Kit.lmr").exists(); }));
    // With the folder gone, the reload inside listen() has the bank to read from instead, so the
    // comparison is really between the two forms.
    library.samples("Pack/wav").deleteRecursively();
    EXPECT_LT(largestDifference(listen(), fromFolder), 1e-4);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(PlayedSamples, AtItsRootKeyASampleIsItsOwnDataTimesOneGain) {
    // Far above the subsonic cut, and after the shortest attack.
    auto data = sine(9000, 0.1, 0.4);
    // Adds a second partial to the first. At 0.4 each they peak at no more than 0.8, so the
    // written file does not clip.
    for (size_t i = 0; const float partial : sine(13700, 0.1, 0.4))
        data[i++] += partial;
    writeAudio(library.samples("Pack/wav/Data/a.wav"), {{toFrames(data)}, 60});
    load("Pack/Data");

    const auto heard = playNote(60);
    const auto expected = slice(data, 0.02, 0.09);
    double leastError = 1.0;
    // The output may lag the file by a few samples and differ by a constant gain. Each delay from
    // 0 to 63 is tried, the slice is scaled to the expected level, and the smallest error counts.
    // One gain for the whole slice means that a change of shape still shows up as an error.
    for (size_t delay = 0; delay < 64; ++delay) {
        const auto part = slice(Samples(heard).subspan(delay), 0.02, 0.09);
        Signal scaled(part.begin(), part.end());
        for (const auto gain = float(rms(expected) / rms(part)); float& sample : scaled)
            sample *= gain;
        leastError = std::min(leastError, largestDifference(scaled, expected));
    }
    EXPECT_LT(leastError, 0.005);
    // The file lasts 0.1 s and has no loop, so the sound must have stopped by 0.11 s although the
    // key is held until 0.2 s.
    EXPECT_LT(peak(slice(heard, 0.11, 0.2)), 1e-3);
}

TEST_F(PlayedSamples, KeysChooseZonesAndNotesTakeVariationsInTurn) {
    writeAudio(library.samples("Pack/wav/+Keys/1/low.wav"), loopedTone(200, 48));
    writeAudio(library.samples("Pack/wav/+Keys/1/high.wav"), loopedTone(1000, 72));
    writeAudio(library.samples("Pack/wav/+Keys/2/low.wav"), loopedTone(300, 48));
    convertWavToLmr("Pack", std::atomic(false));
    library.samples("Pack/wav").deleteRecursively();

    image.oscillators[0].variationMode = VariationMode::first;
    load("Pack/+Keys");
    // Key 59 is 11 semitones above the low zone's root of 48, hence 1100 cents. Key 60 is 12 below
    // the high zone's root of 72, hence -1200. Key 60 is equally far from both roots, so this also
    // pins the tie to the upper zone.
    EXPECT_NEAR(centsBetween(hertzOf(59), 200), 1100, 1);
    EXPECT_NEAR(centsBetween(hertzOf(60), 1000), -1200, 1);

    image.oscillators[0].variationMode = VariationMode::cycle;
    load("Pack/+Keys");
    // The third note is there to show that the turn goes back to the first variation after the
    // second.
    for (const double hertz : {200, 300, 200})
        EXPECT_NEAR(hertzOf(48), hertz, 0.5);
}

TEST_F(PlayedSamples, EveryTypePlaysItsFileInAPresetWithoutAllocating) {
    writeAudio(library.samples("Pack/wav/Tone/a.wav"), loopedTone(440));
    // Dividing the rate by 441 makes one cycle exactly 441 frames long, whatever the rate is.
    writeAudio(library.samples("Pack/wav/&Sine.wav"),
               {{toFrames(sine(defaultRate / 441, 0.01, 0.5))}});

    using enum OscillatorType;
    for (const auto type : {sample, timeStretch, retro, cloud, grain, wavetable}) {
        SCOPED_TRACE(int(type));
        image.oscillators[0].type = type;
        image.oscillatorNames[0].path = type == wavetable ? "Pack/&Sine" : "Pack/Tone";
        image.cloud[0].octaveChance = 0;
        reloadState();
        EXPECT_GT(engine.getSampleMemory(), 0u);

        // Grains overlap at random phases, which blurs their pitch.
        const Spectrum spectrum(slice(playNote(69, 0.6), 0.1, 0.6));
        // The remainder folds the distance into -600 to 600 cents, so a sound one or more octaves
        // off still passes: 880 Hz is 1200 cents away and folds to 0. What is left may be a
        // semitone out.
        EXPECT_NEAR(std::remainder(centsBetween(spectrum.strongest().hertz, 440), 1200), 0, 100);
        EXPECT_GT(spectrum.strongest().amplitude, 0.002);

        juce::AudioBuffer<float> block(2, processorBlockSize);
        juce::MidiBuffer midi;
        midi.addEvent(keyDown(60), 0);
        // The audio and MIDI buffers are filled before this point, because building them
        // allocates. The blocks go straight to the processor for the same reason, as play()
        // gathers its sound into a new Signal.
        const AllocationGuard allocations;
        for (int i = 0; i < 20; ++i)
            processor->processBlock(block, midi);
        EXPECT_EQ(allocations.count(), 0);
        play(0.05, {keyUp(60)});
    }
}

TEST_F(PlayedSamples, ASetsCrossfadeTakesTheClickOutOfItsLoop) {
    // The loop is half a cycle too long, and jumps from a trough to a crest.
    const AudioFile audio{{toFrames(sine(100, 0.2, 0.5))}};
    // At 44100 frames a second a cycle takes 441 frames. The loop is 4300 - 2315 = 1985 frames, or
    // 4.5 cycles.
    SAMPLE_PRESET zone{.end = 4300, .loopStart = 2315, .crossfade = 1000, .loopOn = 1};
    // Captures `zone` by reference, so a change made to it between calls is saved and loaded by
    // the next one. The result is the largest jump between samples relative to the peak; a leap
    // from trough to crest comes near 2.
    const auto roughness = [&] {
        saveSet(audio, zone);
        load("User Samples/Mine");
        const auto heard = playNote(69, 0.4);
        // The file is 0.2 s long, so sound after 0.3 s proves that the loop is running. Without
        // this check a silent loop could pass as a smooth one.
        EXPECT_GT(peak(slice(heard, 0.3, 0.4)), 0.01);
        return largestStep(slice(heard, 0.05, 0.4)) / peak(heard);
    };

    EXPECT_GT(roughness(), 1.0);
    zone.crossfadeOn = 1;
    EXPECT_LT(roughness(), 0.02); // a plain sine of this pitch has 0.014
}

TEST_F(PlayedSamples, AVariationWhoseZonesAreAllSwitchedOffIsLeftOut) {
    const auto tone = loopedTone(440);
    writeAudio(library.userSamples("Mine/audio.wav"), tone);
    const auto settings = std::make_unique<SAMPLE_SETTINGS>();
    settings->prop.numVariations = 2;
    for (auto& [prop, zones] : std::span(settings->variations).first(2)) {
        prop.numZones = 1;
        zones[0] = {.path = "audio.wav", .end = INT32_MAX, .sampleRate = tone.rate, .rootKey = 69};
    }
    settings->variations[0].zones[0].power = 0;
    ASSERT_TRUE(writeSampleSet(library.userSamples("Mine/Mine.sample"), *settings));

    image.oscillators[0].variationMode = VariationMode::cycle;
    load("User Samples/Mine");
    // Three notes are enough to go through two variations and start again, so a silent first
    // variation left in the cycle would be met at least once.
    for (int note = 0; note < 3; ++note)
        EXPECT_NEAR(hertzOf(69), 440, 0.5) << note;
}

TEST_F(PlayedSamples, AFileThatChangesIsReloadedWhileNotesSound) {
    saveSet(loopedTone(440));
    writeAudio(library.samples("Pack/wav/Tone/a.wav"), loopedTone(440));
    watchFolders();

    const std::pair<std::string, std::function<void()>> changes[] = {
        {"User Samples/Mine", [&] { saveSet(loopedTone(660)); }},
        {"Pack/Tone",
         [&] { writeAudio(library.samples("Pack/wav/Tone/a.wav"), loopedTone(660)); }}};
    for (const auto& [name, change] : changes) {
        load(name);
        EXPECT_NEAR(hertzOf(69), 440, 0.5);
        {
            // Leaving this scope asks the thread to stop and joins it, so the play() calls that
            // follow do not run beside it.
            const std::jthread audioThread([&](std::stop_token stop) {
                while (!stop.stop_requested()) {
                    EXPECT_TRUE(allFinite(play(0.02, {keyUp(69), keyDown(69)})));
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
            change();
            EXPECT_THAT(waitFor("lmrSampleChanged:" + name), Contains("lmrFolderChanged"));
        }
        // The thread's last event was a key down, so the key is released before the new pitch is
        // measured.
        play(0.1, {keyUp(69)});
        EXPECT_NEAR(hertzOf(69), 660, 0.5) << name;
    }
    EXPECT_TRUE(pumpUntil([&] { return library.samples("Pack/Tone.lmr").exists(); }));
}

TEST_F(PlayedSamples, SlotsShareASampleUntilTheLastLetsGo) {
    writeAudio(library.samples("Pack/wav/Tone/a.wav"), loopedTone(440));
    const auto& slots = engine.getOscillatorSlots();
    image.oscillators[5].type = OscillatorType::retro;
    load("Pack/Tone");
    const auto memory = engine.getSampleMemory();

    // The name differs from the first slot's in case alone, and must still find the same sample.
    engine.loadOscillatorSample(5, "pack/tone");
    // A weak pointer watches the sample without keeping it alive, so it expires when the last slot
    // drops it.
    const std::weak_ptr shared = slots[5].getMultisample();
    EXPECT_EQ(slots[5].getMultisample(), slots[0].getMultisample());
    EXPECT_EQ(engine.getSampleMemory(), memory);

    // Names no sample, which makes the first slot let go while slot 5 still holds on.
    load("Pack/");
    EXPECT_FALSE(shared.expired());
    engine.loadOscillatorSample(5, "ROM/XP1");
    EXPECT_TRUE(shared.expired());
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(PlayedSamples, ASampleThatFailsKeepsItsNameAndStopsNoOther) {
    writeAudio(library.samples("Pack/wav/Tone/a.wav"), loopedTone(440));
    writeBytes(library.samples("Pack/Zeros.lmr"), Bytes(100));
    const std::pair<const char*, LoadStatus> slots[] = {{"Gone/Tone", LoadStatus::unknownExpansion},
                                                        {"Pack/../../Tone", LoadStatus::missing},
                                                        {"Pack/Zeros", LoadStatus::corrupt},
                                                        {"Pack/Tone", LoadStatus::loaded}};
    for (size_t slot = 0; slot < std::size(slots); ++slot) {
        image.oscillators[slot].type = OscillatorType::sample;
        image.oscillatorNames[slot].path = slots[slot].first;
        image.layers[0].sources.plays[slot] = 1;
    }

    reloadState();
    // Exactly two lines are expected: the corrupt bank is reported through its slot's status
    // below, not through this log.
    EXPECT_THAT(log.errors(), ElementsAre("Osc1 = Unknown expansion:Gone/Tone",
                                          "Missing: Can't load \"Pack/../../Tone\""));
    // Saves and restores once more, now from slots that failed to load, so a name lost at the
    // first failure would be missing here.
    reloadState();
    for (size_t slot = 0; slot < std::size(slots); ++slot) {
        EXPECT_EQ(image.oscillatorNames[slot].path.view(), slots[slot].first);
        EXPECT_EQ(engine.getOscillatorSlots()[int(slot)].getSample().status, slots[slot].second);
    }
    EXPECT_TRUE(engine.hasPresetLoadErrors());

    // Once the others have been given something to play, the preset sounds.
    for (const int slot : {0, 1, 2})
        engine.loadOscillatorSample(slot, "Pack/Tone");
    EXPECT_FALSE(engine.hasPresetLoadErrors());
    play(0.1);
    EXPECT_NEAR(hertzOf(69), 440, 0.5);
}

TEST_F(PlayedSamples, TheSampleEditorsPreviewIsHeardDuringALiveUpdate) {
    saveSet(loopedTone(500));
    engine.update();
    auto& editor = engine.getSampleEditor();
    editor.setFile(library.userSamples("Mine/Mine.sample"));
    ASSERT_TRUE(editor.loadFile(true));
    editor.startPreview(editor.getSettings().variations[0].zones[0]);

    // The preview has already been started, yet nothing may be heard until the next call lets it
    // through.
    EXPECT_EQ(peak(play(0.1)), 0);
    engine.setSampleEditorPreviewHeard(true);
    EXPECT_NEAR(pitch(slice(play(0.15), 0.05, 0.15)), 500, 0.5);
}

TEST_F(PlayedSamples, ImportOptionsFromTheHostAreBroughtIntoRange) {
    auto& options = engine.instanceRecords().importOptions;
    options.rootStep = -1;
    // Comparisons with NaN are false, so a plain clamp would let it pass. The value expected below
    // is a finite 30, not a bound derived from the input.
    options.loopAttack = NAN;
    reloadState();
    EXPECT_EQ(options.rootStep, 0);
    EXPECT_EQ(options.loopAttack, 30.0f);
}

namespace {

/// The longest run of silent blocks, in milliseconds, that an audio thread hears while `change`
/// runs on this thread. It plays the held key on and on, a block whenever one is due, as a host
/// does.
double longestSilenceWhile(LumarAudioProcessor& processor, const std::function<void()>& change) {
    using Clock = std::chrono::steady_clock;
    constexpr double audible = 1e-3;
    const auto blockTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(processorBlockSize / defaultRate));
    std::atomic<bool> changed = false;
    // Needs no atomic: the audio thread alone writes it, and it is read here after the join.
    int longest = 0;
    std::jthread audio([&] {
        test::playInRealTime();
        juce::AudioBuffer<float> block(2, processorBlockSize);
        juce::MidiBuffer none;
        int silent = 0;
        // The due time advances by a fixed step, not from the current time. After a late block the
        // next waits are shorter or return at once, so the thread catches up as a host would.
        for (auto due = Clock::now();; due += blockTime) {
            std::this_thread::sleep_until(due);
            processor.processBlock(block, none);
            if (block.getMagnitude(0, processorBlockSize) < audible) {
                longest = std::max(longest, ++silent);
            } else {
                silent = 0;
                // Checked on an audible block, so a silence that outlasts the change is counted to
                // its end.
                if (changed)
                    return;
            }
        }
    });
    // Gives the audio thread time to start and play before the change begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    change();
    changed = true;
    audio.join();
    // Converts blocks to milliseconds: 3 silent blocks of 512 frames at 44100 Hz would be about
    // 34.8 ms.
    return longest * 1000.0 * processorBlockSize / defaultRate;
}

} // namespace

TEST_F(PlayedSamples, UndoingAnotherMultisampleIsSilentNoLongerThanALockedEdit) {
    // Many seconds of audio, so that reading them takes long enough to be heard.
    for (const auto* pack : {"A", "B"})
        for (int key = 36; key < 96; key += 5)
            writeAudio(library.samples(juce::String("Pack/wav/") + pack + "/tone " +
                                       juce::String(key) + ".wav"),
                       {{toFrames(sine(220, 8.0, 0.4)), toFrames(sine(220, 8.0, 0.4))},
                        uint32_t(key),
                        {{0, 8 * 44100}}});
    load("Pack/A");
    engine.pushUndoStep(false);
    load("Pack/B");
    engine.pushUndoStep(false);
    // The key goes down here and is not released, which gives the timing function the steady sound
    // it listens for.
    play(0.1, {keyDown(60)});

    // A machine busy with other work can only lengthen a silence, by keeping the thread that holds
    // the engine off the cores; so the longest of a few locked edits stands against the shortest
    // of a few steps through the history, each of which brings in the other multisample.
    constexpr int tries = 3;
    double edit = 0.0, undo = 1e9;
    for (int i = 0; i < tries; ++i)
        edit = std::max(edit, longestSilenceWhile(*processor, [&] {
                            const std::scoped_lock held(engine);
                            // Toggles the filter, so each try is a real change and not a repeat of
                            // the last one.
                            image.layers[0].filters[0].enabled ^= 1;
                            engine.update();
                        }));
    // The steps run undo, redo, undo, redo, undo. Each finds the other multisample loaded, and the
    // last one leaves "Pack/A" in place for the check below.
    for (int i = 0; i < tries; ++i) {
        if (i > 0)
            undo = std::min(undo, longestSilenceWhile(*processor, [&] { engine.redo(); }));
        undo = std::min(undo, longestSilenceWhile(*processor, [&] { engine.undo(); }));
    }
    EXPECT_EQ(image.oscillatorNames[0].path.view(), "Pack/A");
    std::printf("longest silence: %.1f ms for a locked edit, %.1f ms for the undo\n", edit, undo);
    // Under a sanitizer the threads' timing says nothing about where the files are read.
    if (test::timedBuild)
        EXPECT_LE(undo, edit + 1000.0 * processorBlockSize / defaultRate); // one block of slack
}

TEST_F(PlayedSamples, UndoingAStretchSettingBuildsTheFormerStretcherAgain) {
    // Noise keeps its level through the cheap stretchers and loses a tenth of it in "Pro" mode,
    // whichever tick the note starts on.
    writeAudio(library.samples("Pack/wav/Loop/beat.wav"), {{toFrames(noise(0.5, 0.5, 3))}, 60});
    const auto level = [&] { return rms(slice(playNote(60, 0.3), 0.1, 0.3)); };
    image.oscillators[0].stretchMode = TimeStretchMode::pro;
    load("Pack/Loop", OscillatorType::timeStretch);
    engine.pushUndoStep(false);
    const double withPro = level();

    // What a paste does that brings only another mode: the same file, loaded again.
    image.oscillators[0].stretchMode = TimeStretchMode::efficient;
    load("Pack/Loop", OscillatorType::timeStretch);
    engine.pushUndoStep(false);
    ASSERT_GT(level(), withPro * 1.05);

    engine.undo();
    // The stretcher is measured after this message has arrived, not straight after the call to
    // undo().
    waitFor("undo");
    EXPECT_EQ(image.oscillators[0].stretchMode, TimeStretchMode::pro);
    EXPECT_NEAR(level(), withPro, withPro * 0.01);
}

TEST_F(PlayedSamples, ALoadCountsTheSamplesThatItReadsTwiceEach) {
    writeAudio(library.samples("Pack/wav/A/tone.wav"), loopedTone(440));
    writeAudio(library.samples("Pack/wav/B/tone.wav"), loopedTone(220));
    load("Pack/A");
    image.oscillators[1].type = OscillatorType::sample;
    engine.loadOscillatorSample(1, "Pack/B");
    // Clears what the two loads above have counted, so the fraction below comes from the reload
    // alone.
    engine.resetLoadProgress();
    EXPECT_EQ(engine.getLoadFraction(), 0.0f);

    reloadState();
    EXPECT_FLOAT_EQ(engine.getLoadFraction(), 1.0f) << "two samples, two steps each";
}
