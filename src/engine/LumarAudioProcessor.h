/// The one object that every plug-in format talks to. It turns the host's calls into the engine's
/// and keeps what must outlive the editor. Several megabytes large: never put it on a stack.
#pragma once

#include "base/LambdaTimer.h"
#include "engine/AsyncPresetIO.h"
#include "engine/EngineHost.h"
#include "engine/OS.h"
#include "engine/StartupNotice.h"
#include "engine/host/PendingState.h"
#include "engine/host/SafeAsyncLambda.h"
#include "engine/midi/HeldNotes.h"
#include "framework/HostDetection.h"
#include "library/history/LibrarianHistory.h"

#include <juce_audio_processors/juce_audio_processors.h>

/// Broadcasts the processor's share of `Kivo::Message`.
class LumarAudioProcessor final : public juce::AudioProcessor,
                                  public juce::ActionBroadcaster,
                                  public Kivo::HostDetection,
                                  private Kivo::EngineHost {
public:
    using EditorFactory = std::function<juce::AudioProcessorEditor*(LumarAudioProcessor&)>;

    /// A `headless` instance renders presets off-line: it has no host to inform and no start-up
    /// preset, and any thread may make and delete it.
    explicit LumarAudioProcessor(bool headless, EditorFactory makeEditor = {});
    ~LumarAudioProcessor() override;

    const juce::String getName() const override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isBusesLayoutSupported(const BusesLayout& layout) const override;
    juce::AAXClientExtensions& getAAXClientExtensions() override { return aaxExtensions; }
    juce::VST3ClientExtensions* getVST3ClientExtensions() override { return &vst3Extensions; }

    bool hasEditor() const override { return makeEditor != nullptr; }
    juce::AudioProcessorEditor* createEditor() override {
        return hasEditor() ? makeEditor(*this) : nullptr;
    }

    void prepareToPlay(double sampleRate, int maximumBlockSize) override;
    void releaseResources() override { engine.reset(); }
    /// Hosts call this on any thread, the audio thread among them, to end what still sounds.
    void reset() override { engine.requestHostReset(); }
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using AudioProcessor::processBlock;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override;
    void changeProgramName(int, const juce::String& name) override;

    void getStateInformation(juce::MemoryBlock& state) override;
    void setStateInformation(const void* data, int size) override;
    void getCurrentProgramStateInformation(juce::MemoryBlock& state) override;
    void setCurrentProgramStateInformation(const void* data, int size) override;

    // For the editor.

    /// The engine of this instance, which lives as long as the processor.
    OS& getEngine() { return engine; }
    const OS& getEngine() const { return engine; }
    /// The preset worker, which loads and saves files and announces on its own broadcaster.
    AsyncPresetIO& getPresetIO() { return presetIO; }
    /// Whether the relay of the audio thread's news rests; for tests and measurements.
    bool isRelayResting() const { return !relay.isTimerRunning(); }

    StartupNotice getStartupNotices() { return notices.next(engine); }

    /// Takes the lines of a Scala file; none restore equal temperament. A scale that makes no sense
    /// is logged and leaves the tuning as it is.
    bool setTuningFromScale(const juce::String& name, bool fromUserFile,
                            const juce::StringArray& lines, int rootNote);

    const bool headless;
    Kivo::SafeAsyncLambda updateHostDisplayFunc, updateHostProgramFunc;
    juce::MidiKeyboardState keyboardState;
    Kivo::UsageCounters usage;
    /// The librarian's back and forward history, which outlives the editor.
    Kivo::GUI_Lib_History librarianHistory{librarianHistoryLength};

private:
    static constexpr int librarianHistoryLength = 100;

    struct AAXExt final : juce::AAXClientExtensions {
        juce::int32 getPluginIDForMainBusConfig(const juce::AudioChannelSet&,
                                                const juce::AudioChannelSet&, bool) const override;
    };

    /// Lets a host put the VST3 plug-in in the place of the VST2 one.
    struct VST3Ext final : juce::VST3ClientExtensions {
        std::vector<InterfaceId> getCompatibleClasses() const override;
        std::map<uint32_t, juce::String>
        getCompatibleParameterIds(const InterfaceId&) const override;
    };

    // What the engine asks of its owner.
    juce::String getPresetName() const override { return presetIO.getPresetName(); }
    void stateSettled(StateChange change) override;
    Kivo::UnreadState getUnreadState() const override;
    void keepUnreadState(Kivo::StateKind call, Kivo::ByteSpan state) override;
    void hostStateTaken(Kivo::StateKind kind) override;
    void resendHeldNotes() override { heldNotes.requestResend(); }
    bool isPresetWorkerBusy() const override { return presetIO.isBusy(); }
    void undoPresetLoad() override { presetIO.undo(); }
    void announce(const juce::String& message) override { sendActionMessage(message); }

    /// The preset worker has put another preset in place.
    void presetReplaced();
    std::function<void()> hostUpdate(ChangeDetails details);
    void loadStartupPreset();
    void mergeKeyboard(const juce::MidiBuffer& midi, int numSamples);
    void readTransport();
    void getState(Kivo::StateKind kind, juce::MemoryBlock& state);
    void setState(Kivo::StateKind call, Kivo::ByteSpan state);

    const EditorFactory makeEditor;
    AAXExt aaxExtensions;
    VST3Ext vst3Extensions;
    Kivo::StartupNotices notices;
    Kivo::PendingState pendingState;
    juce::MidiBuffer mergedMidi;
    HeldNotes heldNotes;

    std::mutex programNameMutex;
    juce::String programName; ///< the answer for a host that asks while a preset loads

    // Last, so that their threads end before anything above goes.
    OS engine{*this, headless};
    AsyncPresetIO presetIO{engine, [this] { presetReplaced(); }};

    /// Delivers what the audio thread has to tell but must not post. It rests once a second has
    /// passed in which no block stirred, since only such a block has news; the next one wakes it.
    void relayNews();
    void wakeRelay();
    Kivo::LambdaTimer relay{[this] { relayNews(); }};
    int quietRelays = 0;
    uint32_t blocksAtLastRelay = 0;
};
