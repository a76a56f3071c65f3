/// The engine's base. It cuts the host's blocks into control ticks at the internal rate, hands out
/// MIDI between the ticks and keeps edits away from rendering; a derived engine fills the stages.
#pragma once

#include "base/Result.h"
#include "base/codec/Bytes.h"
#include "dsp/core/FPUState.h"
#include "dsp/core/IDSPModule.h"
#include "dsp/core/IEffect.h"
#include "dsp/core/resampler/SampleRateHelper.h"
#include "framework/EngineLock.h"
#include "framework/OutputStage.h"
#include "framework/notes/EventQueue.h"
#include "framework/notes/TuningTable.h"
#include "framework/notes/VoicePool.h"
#include "framework/parameters/MoraAutomation.h"
#include "framework/parameters/MoraPluginInfo.h"

#include <juce_core/juce_core.h>

#include <span>
#include <vector>

namespace Kivo {

/// The host calls setSampleRate, setBlockSize and start; then processEvents and processBlock for
/// every block; and reset when it stops. Each block runs
///
///     preProcess, { render, due events, controlTick }..., postProcess, output gain, endProcess
///
/// or, while nothing sounds or changes and the derived engine says it `canRestThrough`, only
/// endProcess over silence: the ticks are then counted, and the clocks that keep time catch up
/// at the next tick that runs.
///
/// What is not marked otherwise belongs to the audio thread and to holders of the engine lock.
class Mora : public MoraAutomation {
public:
    explicit Mora(const MoraPluginInfo& info);

    const MoraPluginInfo& getPluginInfo() const { return info; }

    // The host's calls ----------------------------------------------------------------------------

    /// Both ignore a value that is not positive. Until both were called the output is silent.
    void setSampleRate(float hostRate);
    void setBlockSize(int hostFrames);
    virtual void resume() { setSampleRate(referenceRate); }
    virtual void start();
    void reset();

    /// The transport for the blocks that follow. Audio thread only.
    void setHostTime(const HostTimeInfo& time) { hostTime = time; }
    /// Queues the coming block's MIDI, in order of time. Audio thread only.
    void processEvents(std::span<const HostMidiEvent> messages);
    void playNote(int note, int velocity, int time);
    /// Two channels of any length. `inputs` may be null, and an instrument ignores it.
    void processBlock(const float* const* inputs, float* const* outputs, int numFrames);

    // State; any thread but the audio thread ------------------------------------------------------

    /// The current preset, or the whole bank. Empty when there is nothing to give.
    virtual Bytes getChunk(bool /*isPreset*/) { return {}; }
    /// True when the engine took the chunk.
    virtual bool setChunk(ByteSpan /*chunk*/, bool /*isPreset*/) { return true; }

    /// The modulation wheel drives its parameter whatever this says.
    virtual bool isControllerMappingEnabled() const { return true; }

    // MIDI learn, for the editor's controls; message thread. A controller byte holds 0 to 127, or
    // 130 for none.

    /// The next eligible controller message is written to this byte.
    virtual void setMidiLearnTarget(uint8_t* /*controllerByte*/) {}
    /// The controller that the byte holds in a fresh instance.
    virtual int getDefaultController(const uint8_t* /*controllerByte*/) const { return 0; }
    /// Points the controllers at what the bytes now say; with `remember`, new instances start so.
    virtual void applyMidiLearnMap(bool /*remember*/) {}

    bool saveFxpFile(const juce::File& file) { return saveProgramFile(file, true); }
    bool saveFxbFile(const juce::File& file) { return saveProgramFile(file, false); }
    /// Both take a program or a bank, as its header says; a refused one never reaches setChunk.
    Result<> loadFxpFile(const juce::File& file);
    Result<> loadFxpMemory(ByteSpan bytes);

    // The engine lock; any thread but the audio thread --------------------------------------------

    /// For long work, as `const std::scoped_lock held(engine);`. While the engine runs, this waits
    /// for the output to fade, and blocks are silent until unlock().
    virtual void lock();
    virtual void unlock() { engineLock.exitLong(); }

    /// For work of well under a millisecond, which then costs no block and no fade.
    void enterCriticalRegion() { engineLock.enter(); }
    [[nodiscard]] bool tryEnterCriticalRegion() { return engineLock.tryEnter(); }
    void exitCriticalRegion() { engineLock.exit(); }
    /// The same lock, for DSP code that knows nothing of the engine.
    CriticalRegion& getCriticalRegion() { return engineLock.getRegion(); }
    /// The thread in the critical region by `enterCriticalRegion`, or none.
    std::thread::id criticalRegionHolder() const { return engineLock.holder(); }
    /// How the host's blocks come, for a thread that waits for a glide of the audio side.
    const AudioPace& getAudioPace() const { return engineLock.getPace(); }
    /// Whether a long holder keeps the audio thread out, so that no glide of the audio side runs.
    bool isSilenced() const { return engineLock.wantsSilence(); }

    /// Holds the critical region for a scope.
    class ShortLock {
    public:
        explicit ShortLock(Mora& engine) : engine(engine) { engine.enterCriticalRegion(); }
        ~ShortLock() { engine.exitCriticalRegion(); }

    private:
        Mora& engine;
        JUCE_DECLARE_NON_COPYABLE(ShortLock)
    };

    // Modules, voices and MIDI --------------------------------------------------------------------

    /// What is registered follows the engine's rates and is reset with it. Nothing is owned: a
    /// module that goes before the engine does is removed first.
    void addModule(IDSPModule& module);
    void removeModule(IDSPModule& module) { std::erase(modules, &module); }
    void addEffect(IEffect& effect);

    /// Frees every voice and empties every channel. Unless `keepState`, also resets all that is
    /// registered and forgets the waiting events.
    void resetAllModules(bool keepState);
    virtual void initVoices() { voicePool.reset(); }
    /// Fades every voice out and resets every channel.
    void allNotesOff();

    /// Stops all notes and takes 128 pitches in semitones, or none for equal temperament. Takes the
    /// engine lock itself.
    void setTuningTable(std::span<const float> semitones);
    TunedPitch getTunedPitch(int note, int cents) const {
        return tuning.getTunedPitch(note, cents);
    }

    VoicePool& voices() { return voicePool; }
    const VoicePool& voices() const { return voicePool; }
    MidiChannel& channel(int index) { return channels[index]; }
    const MidiChannel& channel(int index) const { return channels[index]; }
    EventQueue& events() { return eventQueue; }

    // Time and level ------------------------------------------------------------------------------

    const MoraHostSync& getHostSync() const { return hostSync; }
    float getSampleRate() const { return internalRate; }
    float getHostSampleRate() const { return hostRate; } ///< 0 until the host has set one
    float getTickRate() const { return tickRate; }       ///< control ticks per second
    float getTempo() const { return tempo; }             ///< beats per minute; any thread
    /// Internal samples since the sample rate last changed.
    uint64_t getRenderedSamples() const { return renderedSamples; }

    /// Above 10 this is the tempo; below -0.1 its magnitude multiplies the host's; else it is off.
    void setTempoOverride(double value) { tempoOverride = value; }
    void setOutputGain(Stereo gain) { output.setGain(gain); }

    // For displays, from any thread.
    void setMetering(bool on) { metering = on; }
    bool isMetering() const { return info.metering && metering; }
    Stereo getOutputPeak() const { return output.getLevel(); }
    double getCpuLoad() const { return cpuLoad; } ///< a smoothed fraction of real time
    /// How many stretches of blocks were rested through so far; for tests and measurements.
    uint32_t getRestedSlices() const { return restedSlices; }

protected:
    /// Whether the coming stretch of a block may be rested through: what the last one ran left
    /// nothing but clocks in closed form moving, and nothing has come in since. The framework
    /// has checked its own part (no event, no MIDI light, no lock that waited, no reset, no
    /// change of tempo, the output's gain settled).
    virtual bool canRestThrough() const { return false; }
    /// Whether the stretch that endProcess ends was rested through.
    bool isResting() const { return resting; }

    /// Before the first stretch that runs after a rest: the clocks that kept time catch up to
    /// the rest's last tick, which would have been handed `renderedSamples`.
    virtual void endRest(uint64_t /*renderedSamples*/) {}

    virtual void preProcess(StereoBlock) {}
    /// At most `maxSubBlock` frames, which hold the input, or silence in an instrument.
    virtual void render(StereoBlock) {}
    virtual void controlTick() {}
    virtual void postProcess(StereoBlock) {}
    /// Comes after the output gain, before the block goes back to the host's rate.
    virtual void endProcess(StereoBlock) {}

    /// `offset` is the event's place in the coming sub-block, in internal samples.
    virtual void noteOn(int /*channel*/, int /*note*/, int /*velocity*/, int /*cents*/,
                        int /*offset*/) {}
    virtual void noteOff(int /*channel*/, int /*note*/, int /*velocity*/, int /*cents*/,
                         int /*offset*/) {}
    virtual void sustainPedal(int index, bool down) { channels[index].pedalDown = down; }
    virtual void channelPressure(int index, float value);
    virtual void pitchBend(int index, float value);
    virtual void controlChange(int index, int controller, float value);
    /// `level` falls from 1 to 0 in the half second after a channel's last event.
    virtual void setMidiActivity(int /*channel*/, float /*level*/) {}

private:
    /// A stretch of a host block that is no longer than the announced size.
    struct Slice {
        int hostFrames = 0;
        int internalFrames = 0;
        bool last = true;
    };

    void configure();
    void passThrough(const float* const* inputs, StereoBlock outputs) const;
    void processSlice(const float* const* inputs, StereoBlock outputs, int start, Slice slice);
    void updateHostSync(int internalFrames);
    bool mayRest() const;
    void runTicks(StereoBlock block, const Slice& slice);
    /// Counts the ticks of a stretch rested through, as `runTicks` would have run them.
    void restTicks(int frames, bool wasResting);
    void renderSubBlock(StereoBlock block);
    void dispatchEvents(const Slice& slice, int base, int end);
    void dispatch(const MoraEvent& event, int offset);
    void decayMidiActivity(int frames);
    bool saveProgramFile(const juce::File& file, bool isPreset);

    const MoraPluginInfo& info;
    EngineLock engineLock;
    FPUState fpu;
    std::atomic<bool> running{false};

    Relaxed<float> hostRate = 0.0f;
    int blockSize = 0;
    bool prepared = false;
    Relaxed<float> internalRate = referenceRate;
    Relaxed<int> blockCapacity = 0;
    std::array<CSampleRateHelper, 2> converters;

    HostTimeInfo hostTime;
    MoraHostSync hostSync;
    double hostQuarterNotes = 0.0; ///< the last position that the host gave
    double tempoOverride = 0.0;
    Relaxed<float> tempo = 120.0f;
    float tickRate;
    float tickCountdown = 0.0f; ///< internal samples until the next tick
    uint64_t renderedSamples = 0;
    /// Of the rest: whether this stretch rests, whether something since the last stretch that ran
    /// forbids it, the tempo of that stretch, and the engine lock's waited entries as the last
    /// block left it.
    bool resting = false;
    bool restBarred = true;
    Relaxed<uint32_t> restedSlices = 0;
    uint64_t samplesAtRestedTick = 0; ///< what the last tick rested through would have seen
    double tempoOfLastTicks = 0.0;
    uint32_t entriesSeen = 0;

    std::vector<IDSPModule*> modules;
    std::vector<IEffect*> effects;
    VoicePool voicePool;
    EventQueue eventQueue;
    TuningTable tuning;
    std::array<MidiChannel, numMidiChannels> channels;
    std::array<int, numMidiChannels> midiActivity{}; ///< samples for which it still shows

    OutputStage output;
    Relaxed<bool> metering = false;
    Relaxed<double> cpuLoad = 0.0;
};

} // namespace Kivo
