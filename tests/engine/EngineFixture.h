/// A sound engine on the bare framework, to be played and listened to. It needs no files, threads
/// or services, so it is made in milliseconds.
#pragma once

#include "engine/sound/SoundEngine.h"
#include "modulation/Sources.h"
#include "support/Audio.h"

#include <gtest/gtest.h>

namespace Kivo::test {

/// A note as it was heard. Times are in milliseconds from the start of the recording.
struct HeardNote {
    int note;
    double start, end;
    double level; ///< the peak of its first 20 ms
};

/// It starts with a test tone: one layer plays a sine at the key's own pitch, unfiltered, with
/// instant attack and release and no modulation.
class PlayedEngine : public Mora {
public:
    static constexpr int blockSize = 147; ///< three of these are 10 ms

    PlayedEngine();

    /// Builds the generators of the image as it is now, commits and resets.
    void load();
    /// Gives a further layer the test tone, from the slot of the same number. `load` afterwards.
    LAY_PRESET& addLayer(int index);
    /// Makes a slot of a sample-based type play this sample, and commits.
    void loadSample(int slot, OscillatorType type, Multisample::Ptr sample);
    /// Fills a row of the preset's matrix.
    void route(int row, GlobalSource source, int destination, int8_t amount);
    void setTempo(double beatsPerMinute) {
        setHostTime({.tempo = beatsPerMinute, .tempoValid = true});
    }

    // These arrive at the start of the next block.
    void press(int note, int velocity = 127);
    void press(std::initializer_list<int> notes);
    void release(int note);
    void release(std::initializer_list<int> notes);
    void controller(int number, int value);
    void bend(int position); ///< 0..16383

    StereoSignal playStereo(double seconds);
    Signal play(double seconds) { return playStereo(seconds).left; }
    /// The MIDI pitch that is heard after a short while; 0 for silence.
    double listenToPitch();
    /// The peak that is heard after a short while.
    double listenToLevel();

    int countVoices() const { return int(voices().active().size()); }
    /// The notes of the voices that a key or step holds, in ascending order.
    std::vector<int> heldNotes() const;

    void initVoices() override { sound.initVoices(); }

    const std::unique_ptr<OS_PRESET> image = std::make_unique<OS_PRESET>();
    OS_PRESET& preset = *image;
    LAY_PRESET& layer = preset.layers.front();
    OSC_PRESET& oscillator = preset.oscillators.front();
    InstanceRecords instance;
    SoundEngine sound{*this, preset, instance};
    bool followsVolumeAndExpression = false;

private:
    void send(MidiStatus status, int data1, int data2);

    /// The engine rests as the plug-in's does: once a block that ran left silence and nothing
    /// moving but clocks in closed form, until something comes in.
    bool canRestThrough() const override { return restsNext && sound.staysAtRest(); }
    void endRest(uint64_t renderedSamples) override { sound.catchUpRest(renderedSamples); }
    void endProcess(StereoBlock block) override;
    bool restsNext = false;

    void render(StereoBlock block) override { sound.render(block); }
    void controlTick() override { sound.controlTick(); }
    void postProcess(StereoBlock block) override {
        sound.postProcess(block.size(), followsVolumeAndExpression);
    }
    void noteOn(int, int note, int velocity, int cents, int offset) override {
        sound.noteOn(note, velocity, cents, offset);
    }
    void noteOff(int, int note, int velocity, int cents, int) override {
        sound.noteOff(note, velocity, cents);
    }
    void sustainPedal(int, bool down) override { sound.sustainPedal(down); }
    void pitchBend(int channel, float value) override;
    void controlChange(int channel, int number, float value) override;
};

/// A test that is an engine: `press(60); EXPECT_NEAR(listenToPitch(), 60, 0.02);`
class EngineTest : public testing::Test, public PlayedEngine {};

/// For tables of cases, each of which needs a fresh engine.
inline auto makeEngine() {
    return std::make_unique<PlayedEngine>();
}

/// The pitch of a periodic signal as a MIDI note; 0 when there is none.
double midiPitch(Samples signal);

/// The notes of a monophonic line of test tones, with silence between them.
std::vector<HeardNote> transcribe(Samples signal);
std::vector<int> notesOf(const std::vector<HeardNote>& line);

/// A zone that holds a sine at the pitch of `note`; a looped one holds whole cycles.
Zone sineZone(double note, ZoneInfo info, double seconds = 0.2);

} // namespace Kivo::test
