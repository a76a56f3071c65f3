#include "engine/LumarAudioProcessor.h"

#include "base/Logging.h"
#include "base/ThreadCheck.h"
#include "base/files/Paths.h"
#include "base/product/Product.h"
#include "base/product/Version.h"
#include "engine/Messages.h"
#include "engine/midi/ScaleTuning.h"
#include "framework/parameters/HostParameters.h"
#include "framework/parameters/MoraAutoParameter.h"

using namespace Kivo;

namespace {

constexpr int relayHz = 30;
constexpr double defaultTempo = 120.0; ///< beats per minute

/// Room for the host's messages and as many again from the on-screen keyboard.
constexpr int bytesPerMidiMessage = 9;
constexpr size_t midiBufferBytes = 2 * HeldNotes::maxMessagesPerBlock * bytesPerMidiMessage;

constexpr auto programDetails = juce::AudioProcessorListener::ChangeDetails{
    .parameterInfoChanged = true, .programChanged = true};

ByteSpan hostBytes(const void* data, int size) {
    return data != nullptr && size > 0 ? asBytes(data, static_cast<size_t>(size)) : ByteSpan();
}

/// The framework's keyboard state makes room for its listeners' calls at its first call to them
/// with a listener in place; made here, the audio thread's first note under an open editor's
/// keyboards is no heap call.
void prepareListenerCalls(juce::MidiKeyboardState& state) {
    struct Silent final : juce::MidiKeyboardState::Listener {
        void handleNoteOn(juce::MidiKeyboardState*, int, int, float) override {}
        void handleNoteOff(juce::MidiKeyboardState*, int, int, float) override {}
    } silent;
    state.addListener(&silent);
    state.noteOn(1, 0, 1.0f);
    state.reset();
    state.removeListener(&silent);
}

} // namespace

LumarAudioProcessor::LumarAudioProcessor(bool headless, EditorFactory makeEditor)
    : AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo())),
      headless(headless),
      updateHostDisplayFunc(hostUpdate(programDetails.withLatencyChanged(true))),
      updateHostProgramFunc(hostUpdate(programDetails)), makeEditor(std::move(makeEditor)) {
    mergedMidi.ensureSize(midiBufferBytes);
    prepareListenerCalls(keyboardState);
    for (int index = 0; index < engine.getNumParameters(); ++index)
        addParameter(new MoraAutoParameter(engine, index));

    // What a headless instance renders is nobody's playing.
    if (!headless) {
        engine.getStatistics().addInstance(&usage);
        // Another process may have changed them since the first instance read them.
        engine.getPreferences().setFile(Paths::userFolder());
        loadStartupPreset();
        engine.getRestWake().addListener(this, [this] { wakeRelay(); });
        relay.startTimerHz(relayHz);
    }
}

LumarAudioProcessor::~LumarAudioProcessor() {
    relay.stopTimer();
    engine.getRestWake().removeListener(this);
    // A content tool reaches the whole engine and its host: it ends before either goes.
    engine.getToolJobs().stop();
    if (!headless)
        engine.getStatistics().removeInstance(&usage);
}

void LumarAudioProcessor::relayNews() {
    engine.relayAudioThreadNews();
    const auto report = engine.getRestReport();
    const bool quiet = report.still || report.blocks == blocksAtLastRelay;
    blocksAtLastRelay = report.blocks;
    quietRelays = quiet ? quietRelays + 1 : 0;
    auto& wake = engine.getRestWake();
    if (quietRelays < relayHz || !wake.canWake())
        return;
    relay.stopTimer();
    wake.arm();
    // A block that stirred since the report found the wake not yet armed.
    if (const auto now = engine.getRestReport(); now.blocks != report.blocks && !now.still)
        wakeRelay();
}

void LumarAudioProcessor::wakeRelay() {
    quietRelays = 0;
    if (relay.isTimerRunning())
        return;
    relay.startTimerHz(relayHz);
    // What woke it, a value that the host or a controller moved or an event of the audio thread,
    // is handed on now, as a display that wakes steps at once, and not a tick of the relay later.
    relayNews();
}

std::function<void()> LumarAudioProcessor::hostUpdate(ChangeDetails details) {
    if (headless)
        return {};
    return [this, details] { updateHostDisplay(details); };
}

void LumarAudioProcessor::loadStartupPreset() {
    const auto id = engine.getPreferences().defaultPreset.get();
    if (id.isEmpty())
        return;
    if (const auto file = engine.getLibraryLink().findPresetFile(id); file.existsAsFile())
        presetIO.loadPresetNow(file);
}

const juce::String LumarAudioProcessor::getName() const {
    return Product::name;
}

bool LumarAudioProcessor::isBusesLayoutSupported(const BusesLayout& layout) const {
    return layout.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

juce::int32 LumarAudioProcessor::AAXExt::getPluginIDForMainBusConfig(const juce::AudioChannelSet&,
                                                                     const juce::AudioChannelSet&,
                                                                     bool) const {
    return static_cast<juce::int32>(Product::pluginCode);
}

auto LumarAudioProcessor::VST3Ext::getCompatibleClasses() const -> std::vector<InterfaceId> {
    return {toInterfaceId(getCompatibleClassIdText(Product::pluginCode, Product::family, false))};
}

// Each parameter keeps its number.
auto LumarAudioProcessor::VST3Ext::getCompatibleParameterIds(const InterfaceId&) const
    -> std::map<uint32_t, juce::String> {
    std::map<uint32_t, juce::String> ids;
    for (const auto& parameter : hostParameters())
        ids[uint32_t(parameter.index)] = MoraAutoParameter::idOf(parameter.index);
    return ids;
}

// Audio -------------------------------------------------------------------------------------------

void LumarAudioProcessor::prepareToPlay(double sampleRate, int maximumBlockSize) {
    engine.setSampleRate(static_cast<float>(sampleRate));
    engine.setBlockSize(maximumBlockSize);
    engine.start();
}

void LumarAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
    const ThreadCheck::AudioBlock audioThread;
    const int numSamples = buffer.getNumSamples();
    const auto status = engine.getBlockStatus();

    engine.runRequestedReset();
    mergeKeyboard(midi, numSamples);
    const auto messages = heldNotes.updateHeldNotes(mergedMidi, status.hold);
    readTransport();
    // A content tool that holds the engine plays notes of its own into the same queue.
    if (!engine.isBatchRunning()) {
        engine.processEvents(messages);
        engine.runAudioTaskStep();
    }

    if (status.loadErrors || buffer.getNumChannels() < 2)
        buffer.clear();
    else
        engine.processBlock(nullptr, buffer.getArrayOfWritePointers(), numSamples);

    usage.notes += static_cast<uint64_t>(std::ranges::count_if(messages, &HostMidiEvent::isNoteOn));
    usage.samples += static_cast<uint64_t>(numSamples);
    midi.clear();
}

void LumarAudioProcessor::mergeKeyboard(const juce::MidiBuffer& midi, int numSamples) {
    // In a buffer of our own and without system messages: the keyboard state would allocate, both
    // to grow the host's buffer and to look at a long message.
    mergedMidi.clear();
    size_t count = 0;
    for (const auto message : midi)
        if (message.data[0] < uint8_t(MidiStatus::system) &&
            count++ < HeldNotes::maxMessagesPerBlock)
            mergedMidi.addEvent(message.data, message.numBytes, message.samplePosition);
    keyboardState.processNextMidiBuffer(mergedMidi, 0, std::max(1, numSamples), true);
}

void LumarAudioProcessor::readTransport() {
    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
            engine.setHostTime({.quarterNotes = position->getPpqPosition().orFallback(0.0),
                                .tempo = position->getBpm().orFallback(defaultTempo),
                                .tempoValid = true});
}

// State -------------------------------------------------------------------------------------------

const juce::String LumarAudioProcessor::getProgramName(int) {
    if (getHostName() == mainStage)
        return {};

    const std::scoped_lock held(programNameMutex);
    if (const auto state = engine.tryHoldState(); state)
        programName = engine.image().properties.name.toString();
    return programName;
}

void LumarAudioProcessor::changeProgramName(int, const juce::String& name) {
    const auto held = engine.holdState();
    engine.image().properties.name.assign(name);
}

void LumarAudioProcessor::getStateInformation(juce::MemoryBlock& state) {
    getState(StateKind::bank, state);
}

void LumarAudioProcessor::getCurrentProgramStateInformation(juce::MemoryBlock& state) {
    getState(StateKind::preset, state);
}

void LumarAudioProcessor::setStateInformation(const void* data, int size) {
    setState(StateKind::bank, hostBytes(data, size));
}

void LumarAudioProcessor::setCurrentProgramStateInformation(const void* data, int size) {
    setState(StateKind::preset, hostBytes(data, size));
}

// The state replaces what the block held: a caller that hands the same block in again gets a state
// that loads, not two states one after the other.
void LumarAudioProcessor::getState(StateKind kind, juce::MemoryBlock& state) {
    for (;;) {
        if (const auto held = engine.holdStateForHost()) {
            if (const auto pending = pendingState.get(kind); !pending.empty()) {
                state.replaceAll(pending.data(), pending.size());
            } else {
                const auto chunk = engine.getChunk(kind == StateKind::preset);
                state.replaceAll(chunk.data(), chunk.size());
            }
            return;
        }
        // A content tool holds the engine: the state as it was at the run's start, or as the
        // host set it since. A run that has just ended leaves the engine to ask.
        if (const auto kept = engine.getToolRunState().get(kind)) {
            state.replaceAll(kept->data(), kept->size());
            return;
        }
    }
}

void LumarAudioProcessor::setState(StateKind call, ByteSpan state) {
    const bool isPreset = OSHelpers::isPresetTag(state), isBank = OSHelpers::isBankTag(state);
    auto held = engine.holdStateForHost();
    // During a content tool's run the state is kept for the run to put back at its end, whatever
    // it holds.
    while (!held) {
        auto& kept = engine.getToolRunState();
        if (isPreset || isBank ? kept.replace(isPreset ? StateKind::preset : StateKind::bank, state)
                               : kept.keepUnread(call, state))
            return;
        held = engine.holdStateForHost();
    }

    if (isPreset || isBank) {
        engine.setChunk(state, isPreset);
        hostStateTaken(isBank ? StateKind::bank : StateKind::preset);
        return;
    }
    keepUnreadState(call, state);
}

UnreadState LumarAudioProcessor::getUnreadState() const {
    const auto bytes = pendingState.getBytes();
    return {.kind = pendingState.getKind(), .bytes = Bytes(bytes.begin(), bytes.end())};
}

void LumarAudioProcessor::hostStateTaken(StateKind kind) {
    // The sound comes from the host, not from the file that was loaded before: an undo step that
    // brings it back reads it as it was stored, and a save or a reload does not take it for that
    // file.
    presetIO.setPresetFile({});
    engine.pushUndoStep(true);
    sendActionMessage(kind == StateKind::bank ? Message::bankLoaded : Message::presetLoaded);
}

void LumarAudioProcessor::keepUnreadState(StateKind call, ByteSpan state) {
    pendingState.keep(call, state);
    if (OSHelpers::isUnknownVersionTag(state))
        engine.refuseFutureState();
    else if (call == StateKind::bank && !state.empty())
        engine.pushUndoStep(true);
}

void LumarAudioProcessor::stateSettled(StateChange change) {
    pendingState.drop();
    if (change == StateChange::replaced)
        updateHostDisplayFunc();
}

void LumarAudioProcessor::presetReplaced() {
    updateHostProgramFunc();
    resendHeldNotes();
    ++usage.presets;
}

bool LumarAudioProcessor::setTuningFromScale(const juce::String& name, bool fromUserFile,
                                             const juce::StringArray& lines, int rootNote) {
    const auto pitches = pitchesFromScale(lines, rootNote);
    if (!pitches) {
        Logging::log("The scale " + name.quoted() + " was not loaded: " + pitches.error(),
                     LogLevel::error);
        return false;
    }

    MICROTUNING_PRESET tuning;
    if (!pitches->empty()) {
        tuning.name.assign(name);
        tuning.fromUserFile = fromUserFile;
        std::ranges::copy(*pitches, tuning.pitches.begin());
    }

    const auto held = engine.holdState();
    engine.instanceRecords().tuning = tuning;
    engine.setTuningTable(*pitches);
    return true;
}
