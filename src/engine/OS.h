/// The engine of one plug-in instance: the preset image, and the members that play, load and edit
/// it. What is not marked otherwise is for any thread but the audio thread.
#pragma once

#include "base/ThreadCheck.h"
#include "engine/EngineHost.h"
#include "engine/PresetHistory.h"
#include "engine/RestReport.h"
#include "engine/RestWake.h"
#include "engine/WatchedSamples.h"
#include "engine/midi/MidiLearn.h"
#include "engine/services/ProcessServices.h"
#include "engine/sound/LiveReadout.h"
#include "engine/sound/SoundEngine.h"
#include "engine/state/ToolRunState.h"
#include "engine/tasks/CoopWatchdog.h"
#include "engine/tasks/ToolJobs.h"
#include "framework/OSBase.h"
#include "library/previews/PreviewPlayer.h"
#include "modulation/RouteQueries.h"
#include "presets/StateChunk.h"
#include "samples/import/ImportRunner.h"
#include "samples/sets/SampleEditorEngine.h"

namespace Kivo {
struct PresetOrigin;
}

/// There are three ways to change the sound:
///
///  - write a single control in `preset` and call update(), which costs no block;
///  - hold `std::scoped_lock(engine)` for anything larger, which fades the output out meanwhile;
///  - submit a task that takes its turn between two blocks.
///
/// The state mutex comes before the engine lock. lock() takes both, so do not call anything here
/// from inside a bare critical region.
class OS final : public Kivo::OSBase {
public:
    /// A `headless` engine renders presets off-line: it neither reads the preferences afresh nor
    /// follows its sample files.
    OS(Kivo::EngineHost& host, bool headless);

    void lock() override;
    void unlock() override;

    // The commit ----------------------------------------------------------------------------------

    /// Brings the sound in line with the image.
    void update() { commit(&Kivo::SoundEngine::update); }

    /// The pieces of that which an edit of one part of the image needs.
    void updateOscillatorGenerators(int slot) {
        commit(&Kivo::SoundEngine::updateOscillatorGenerators, slot);
    }
    void updateLayerFilters(int layer) { commit(&Kivo::SoundEngine::updateLayerFilters, layer); }
    void rebuildLayerModMatrix(int layer) {
        commit(&Kivo::SoundEngine::rebuildLayerModMatrix, layer);
    }
    void updateArpeggiators() { commit(&Kivo::SoundEngine::updateArpeggiators); }
    void updateFxGroupLfos(int group) { commit(&Kivo::SoundEngine::updateFxGroupLfos, group); }
    void rebuildFxGroupModulation(int group) {
        commit(&Kivo::SoundEngine::rebuildFxGroupModulation, group);
    }
    void updatePresetLfos() { commit(&Kivo::SoundEngine::updatePresetLfos); }
    /// Fades out the voices of a layer that was switched off.
    void releaseLayerVoices(int layer) { commit(&Kivo::SoundEngine::releaseLayerVoices, layer); }
    /// The convolution reverb of effect group 0..16 readies the impulse that its record names, or
    /// takes up the one readied.
    void prepareGroupImpulse(int group);
    void loadGroupImpulse(int group);
    /// Effect group 0..16 takes up its insert slots' types and order; a slot whose type changed
    /// while it plays glides over. Not under the engine lock.
    void updateGroupInserts(int group);

    /// Runs one piece of that, as in `commit(&SoundEngine::updateLayerFilters, layer)`.
    template <typename... Args>
    void commit(auto&& piece, Args... args) {
        Kivo::ThreadCheck::notAudio("OS::commit");
        const std::scoped_lock held(stateMutex);
        std::invoke(piece, sound, args...);
        commits.fetch_add(1, std::memory_order_relaxed);
        restWake.stir();
    }

    void updateFxGroupFilter(int group) { updateFxUnit(group, OSHelpers::FX::FXId::filter); }
    void updateFxGroupDelay(int group) { updateFxUnit(group, OSHelpers::FX::FXId::delay); }
    void updateFxGroupReverb(int group) { updateFxUnit(group, OSHelpers::FX::FXId::reverb); }
    /// After an edit of one unit's record that the engine must take up: its switch, type, mode,
    /// model or a time that sizes a buffer; a unit switched off or replaced while it plays glides
    /// out first. Group 0..16. Not under the engine lock.
    void updateFxUnit(int group, OSHelpers::FX::FXId unit);

    /// Ends all notes and effect tails. Unless `soft`, also brings every module to rest.
    void reset(bool soft) { commit(&Kivo::SoundEngine::reset, soft); }
    using Mora::reset;
    /// A host's reset, from any thread and without waiting: every note, tail and delay line is
    /// empty before the next block plays.
    void requestHostReset() { hostResetRequested = true; }
    /// The audio thread's share of that, before the block's events are queued. While an editor
    /// thread holds the engine the reset waits for a later block.
    void runRequestedReset();
    void start() override;
    void resume() override;
    void initVoices() override { sound.initVoices(); }

    /// Queues the task and runs the next step that is due on this thread. Not under any lock.
    bool submitCoopTask(std::unique_ptr<CoopTask> task, bool replaceSameType);

    // Loading and saving --------------------------------------------------------------------------

    /// Waits for a load that is under way.
    Kivo::Bytes getChunk(bool isPreset) override;
    /// A chunk that cannot be read leaves the engine silent until the next one that can. A state
    /// reads back as it was stored: the names of its layers are its own.
    bool setChunk(Kivo::ByteSpan chunk, bool isPreset) override;
    /// The same for a chunk read from the preset file of that name ("folder/name"): its layers
    /// that still carry the name of their slot are named after the names stored for the file, or
    /// after its category.
    bool setChunkFromFile(Kivo::ByteSpan chunk, bool isPreset, const juce::String& presetName);
    /// Writes the bank and reads it back, which loads its samples and impulses afresh, as from
    /// the current preset file.
    bool reloadPreset();

    /// Names the slot's sample or waveform, gives it the generators of its type, loads the sample
    /// and commits. The sound plays on while the sample is read; then all notes end.
    void loadOscillatorSample(int slot, const juce::String& name);
    /// The same for the name that the image holds.
    void reloadOscillator(int slot);
    /// The same with a new record for the slot, written together with the name, as when its type
    /// changes.
    void switchOscillator(int slot, const OSC_PRESET& record, const OSC_NAME_PRESET& name);
    /// A slot's sample, read before the engine lock is taken to swap it in.
    struct PreparedSample {
        std::optional<Kivo::SampleRequest> request; ///< none for a slot that plays no file
        Kivo::LoadedSample sample;
    };
    /// Reads what the slot will play with this type and name. Takes the state mutex, not the
    /// engine lock.
    PreparedSample prepareOscillator(int slot, Kivo::OscillatorType type,
                                     const OSC_NAME_PRESET& name);
    /// Gives the slot the generators that its record and name in the image ask for, with the
    /// prepared sample. Under the engine lock; the caller commits.
    void installOscillator(int slot, const PreparedSample& prepared);
    /// The top folders of the names that an oscillator can have, but for the user's own.
    static juce::StringArray getSampleSourceNames();

    /// Falls silent over a state of a later version, without touching the image.
    void refuseFutureState();
    /// How the last load went. Both need the state mutex or the engine lock.
    const Kivo::DecodedState& getLastLoad() const { return lastLoad; }
    bool hasPresetLoadErrors() const;

    // The image and the instance records ---------------------------------------------------------

    /// The preset image: the whole sound, as a plain value. The binder, the host and the files
    /// write its fields; a commit brings the sound in line.
    OS_PRESET& image() { return preset; }
    const OS_PRESET& image() const { return preset; }
    /// What the instance keeps beside the preset: its own settings, locks and MIDI map.
    Kivo::InstanceRecords& instanceRecords() { return instance; }
    const Kivo::InstanceRecords& instanceRecords() const { return instance; }
    /// The tool of every glitch editor of the instance: 0 pencil, 1 lasso, 2 eraser. Not stored;
    /// a byte, so that the editors can watch it.
    uint8_t& glitchTool() { return glitchEditorTool; }
    /// The sample browser opens on all sources rather than on the slot's own. Not stored.
    bool isSampleBrowserShowingAll() const { return sampleBrowserShowsAll; }
    void setSampleBrowserShowingAll(bool all) { sampleBrowserShowsAll = all; }

    // What every instance of the process shares --------------------------------------------------

    Preferences& getPreferences() const;
    Kivo::Settings& getSharedSettings() const;
    Kivo::FolderWatcher& getFolderWatcher() const;
    const Kivo::ContentCaches& getContentCaches() const;
    Kivo::PresetNameCache& getPresetCatalogue() const;
    /// The content library's folders, expansions and preset files.
    Kivo::LibraryLink& getLibraryLink() const;
    /// The preview clips beside the presets, rendered as each preset is saved.
    Kivo::PresetPreviews& getPresetPreviews() const;
    LayerClipboard& getLayerClipboard() const;
    GeneratorClipboard& getGeneratorClipboard() const;
    /// The shared file lists that the preset browsers filter.
    Kivo::FilenameCachePool& getFilenameCachePool() const;
    Kivo::Statistics& getStatistics() const;
    SamplesWatcher& getSamplesWatcher() const;
    /// Kept for the process, so that an upload outlives the editor that started it.
    std::unique_ptr<Kivo::CrashReporter>& getCrashReporterSlot() const;
    /// Adds the user's folders to the library's lists and scans them; only the first call of the
    /// process does anything.
    void initLibraryCaches() const;
    /// True only the first time that any instance of the process asks, so that the hint that a
    /// later version is installed comes once.
    bool claimOutOfDateHint() const;

    // For displays --------------------------------------------------------------------------------

    /// The live effects of group 0..16, for the meters, visualizers and switches that show them.
    FXGroupEffects& getFxGroupForDisplay(int group) { return getGroupEffects(group); }

    juce::String getNoteName(int note) const;
    /// Before the audio thread runs: off, every tick does its whole work while nothing sounds, as
    /// the benchmark's yardstick for the shortcuts of rest.
    void setRestsCheaply(bool on) { sound.restsCheaply = on; }
    Kivo::LiveModulation getLiveModulation() const;
    /// None while a load runs.
    std::optional<Kivo::LiveReadout> getLiveReadout() const;
    /// In bytes, of the loaded samples and impulses; nothing while a load is under way.
    std::optional<uint64_t> getSampleMemory() const;
    /// How far the running load has read its samples, 0..1; 0 while it reads none.
    float getLoadFraction() const {
        const auto total = samplesInLoad.load();
        return total == 0 ? 0.0f : float(loadProgress) / float(2 * total);
    }
    /// Falls from 1 to 0 after each MIDI message.
    float getOutputLevel() const { return outputLevel; }

    /// What lets the editor's live displays rest, read without a lock. Any thread.
    Kivo::RestReport getRestReport() const {
        return {atRest, blocksPlayed,
                commits.load(std::memory_order_relaxed) + getParameterWrites()};
    }
    /// Wakes what rests on the message thread at the first block that stirs after it was armed.
    Kivo::RestWake& getRestWake() { return restWake; }
    /// The voices that the last sub-block played, the sample editor's open or not: its notes sound
    /// through the same voices.
    int getVoiceCount() const { return sound.getVoiceCount(); }
    /// The lights of the layers, oscillators and their connections that notes have lit.
    const Kivo::ActivityLights& getActivity() const { return sound.activity(); }
    /// In steps, or -1 while nothing plays.
    float getLayerArpPlayPosition(int layer) const { return sound.getLayerArpPlayPosition(layer); }
    /// Where the trance gate of group 0..16 is in its pattern, in steps; -1 while the gate is off
    /// or its group is bypassed. Whether sound reaches it is for the caller to judge.
    float getTranceGatePlayPosition(int group) const;
    /// False while the modulation matrix is being written; displays read it only while this holds.
    bool isModulationSettled() const { return sound.globalModulation.isSettled(); }
    /// What a row of the preset's own matrix adds now, -1..1.
    float getGlobalRouteOutput(int row) const { return sound.globalModulation.getRouteOutput(row); }
    /// What the layer's route of that place in its route list adds now; 0 past the list's end.
    float getLayerRouteOutput(int layer, int route) const {
        const auto routes = sound.layers[size_t(layer)].modulators.routes.routes();
        return route >= 0 && size_t(route) < routes.size() ? routes[size_t(route)].lastValue.get()
                                                           : 0.0f;
    }
    /// One of the preset's four LFOs, for its phase and output.
    const Kivo::CModSource_LFO& getPresetLfo(int index) const {
        return sound.globalModulation.lfo(index);
    }
    /// One of the two LFOs of group 0..16, for its phase and output.
    const Kivo::CModSource_LFO& getFxGroupLfo(int group, int lfo) const {
        return sound.fxGroups[size_t(group)].lfos[size_t(lfo)];
    }
    /// What route k of group 0..16 adds now; 0 for a route beyond the group's list.
    float getFxGroupRouteOutput(int group, size_t route) const {
        const auto routes = sound.fxGroups[size_t(group)].routes.routes();
        return route < routes.size() ? routes[route].lastValue.get() : 0.0f;
    }
    /// Whether the layers' level meters are fed, which costs the audio thread a little.
    void setLayerMetering(bool on) { sound.mixer.metering = on; }
    bool isLayerMetering() const { return sound.mixer.metering; }
    /// A layer's output peaks, which the audio thread raises and a meter lowers again once read,
    /// and what its scope shows; both are fed only while layer metering is on.
    Kivo::LevelPair& getLayerPeaks(int layer) { return sound.layers[size_t(layer)].peaks; }
    Kivo::ScopeFifo& getLayerScope(int layer) { return sound.layers[size_t(layer)].scope; }
    /// The content pack whose samples the oscillators play; empty when they play none of one.
    juce::String getSampleContentFolder() const { return sound.slots.getSampleContentFolder(); }

    /// Holds the state mutex for a scope, as in `const auto held = engine.holdState();`.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> holdState() const {
        return std::unique_lock(stateMutex);
    }
    /// The same, but empty at once while a load, save or commit holds it.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> tryHoldState() const {
        return {stateMutex, std::try_to_lock};
    }
    /// The state mutex for a call of the host, which must not wait for a content tool's run:
    /// empty while one holds the engine, whose kept state then stands in (`getToolRunState`).
    /// Otherwise waits as `holdState` does.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> holdStateForHost() const;
    /// What the host sees of the state during a content tool's run.
    Kivo::ToolRunState& getToolRunState() { return toolRunState; }
    /// Keeps the state of both kinds for the host at the start of a content tool's run, which
    /// holds the engine; false when the engine gives none.
    bool keepStateForToolRun();
    /// Takes a state without a preset or bank tag that the host set during a content tool's run,
    /// as its call would have outside one.
    void keepUnreadHostState(Kivo::StateKind call, Kivo::ByteSpan state);

    // For the processor ---------------------------------------------------------------------------

    struct BlockStatus {
        bool hold = false;       ///< the instance's Hold switch
        bool loadErrors = false; ///< nothing is to be rendered
    };

    /// What held when the engine lock was last free. Audio thread.
    BlockStatus getBlockStatus();
    /// Posts what the audio thread has only noted. Message thread.
    void relayAudioThreadNews();

    /// Runs the task step that is due on the audio side, and tells the watchdog that the audio
    /// thread is alive. Audio thread.
    void runAudioTaskStep();

    // For the editor ------------------------------------------------------------------------------

    /// Sends one of `Kivo::Message` to the editor; it arrives on the message thread.
    void announce(const juce::String& message) { host.announce(message); }
    /// The host's state with a tag is in the image; see `EngineHost::hostStateTaken`.
    void hostStateTaken(Kivo::StateKind kind) { host.hostStateTaken(kind); }
    /// Keys that are down or latched sound again, after an edit that has ended all voices.
    void resendHeldNotes() { host.resendHeldNotes(); }

    /// Whether an editor shows this engine; a load then names the preset after its expansion.
    void setEditorOpen(bool open) { editorOpen = open; }
    bool isEditorOpen() const { return editorOpen; }
    /// The engine's news for the editor, as four-character codes. Message thread.
    EventFIFO& getEditorEvents() { return eventFifo; }
    /// Asks the editor for an operation of its own, such as the next preset. Message thread.
    void postEditorEvent(Kivo::EngineEvent event) { eventFifo.push(event); }
    /// Runs the message side's task steps that are due, after deleting the finished tasks, and
    /// tells the watchdog that the message thread is alive. Message thread, under the state mutex.
    /// True while a task is under way: a step ran, or one waits for the audio side.
    bool runMessageTaskSteps();

    /// In steps, or -1 while nothing plays: the preset's own arpeggiator.
    float getArpPlayPosition() const { return sound.getArpPlayPosition(); }
    /// A note that a pattern editor plays for listening, on layer 0..15 or on every layer
    /// (`PreviewNotes::everyLayer`); heard only while a page of pattern editors shows.
    void queuePreviewNote(int layer, int note) {
        sound.previewNotes.queuePreviewNote(layer, note, 0);
    }
    void stopPreviewNotes() { sound.previewNotes.stopPreviewNotes(); }
    void setPatternPreviewsHeard(bool heard) { sound.previewNotes.setActive(heard); }

    /// Plays a preview of a preset ("folder/name" below the content or user folder) into the
    /// output, in place of one that plays.
    void playPreview(const juce::String& presetPath) { previewPlayer.play(presetPath); }
    void stopPreview() { previewPlayer.stop(); }
    bool isPreviewPlaying() const { return previewPlayer.isPlaying(); }

    /// The controllers that MIDI learn has assigned, the map files and the learning itself.
    /// Message thread.
    Kivo::MidiLearn& getMidiLearn() { return midiLearn; }
    /// The sample editor's engine, and whether its preview is heard in the output.
    SampleEditorEngine& getSampleEditor() { return sampleEditor; }
    void setSampleEditorPreviewHeard(bool heard) { userSampleLiveUpdate = heard; }
    bool isSampleEditorPreviewHeard() const { return userSampleLiveUpdate; }
    /// Runs the imports of audio files into user sample sets.
    OSHelpers::Samples::ImportRunner& getImportRunner() { return importRunner; }

    // Undo ----------------------------------------------------------------------------------------

    /// Stores what has changed in the image since the last step. `wholePreset` marks a load.
    void pushUndoStep(bool wholePreset) { history.pushState(wholePreset); }
    /// Both are ignored while the preset worker is busy.
    void undo() { history.undo(); }
    void redo() { history.redo(); }
    bool canUndo() const { return history.canUndo(); }
    bool canRedo() const { return history.canRedo(); }
    /// Whether the history keeps the byte at this address, which lies in the image or not.
    bool isUndoable(const void* address) const { return history.containsAddress(address); }
    /// What an open editor adds to each step, and how it hears of single controls put back.
    void setUndoEditorHooks(Kivo::PresetHistory::EditorHooks hooks) {
        history.setEditorHooks(std::move(hooks));
    }
    /// What the editor gave for the state before the step that undo would take back.
    Kivo::Bytes getCurrentUndoExtra() const { return history.getCurrentExtra(); }
    /// What the editor gave with the state that the last undo or redo put back.
    Kivo::Bytes getRestoredUndoExtra() const { return history.getRestoredExtra(); }

    // For the preset worker -----------------------------------------------------------------------

    /// The preset worker's share in undoing a load: samples and generators are loaded afresh.
    void reloadRestoredPreset() { history.reloadRestoredPreset(); }
    /// Starts the count of the running load's finished samples afresh.
    void resetLoadProgress() {
        loadProgress = 0;
        samplesInLoad = 0;
    }

    // For the content tools -----------------------------------------------------------------------

    /// While set, loads take up no samples and impulses. Written by the holder of the engine lock.
    void setBatchMode(bool on) { batchMode = on; }
    /// While a content tool holds the engine for a run over preset files: a load takes nothing
    /// from the sound before it and names nothing after the user's preset, and the processor
    /// neither queues MIDI nor steps tasks. Set and cleared under the engine lock.
    void setBatchRun(bool on) { batchRun = on; }
    bool isBatchRunning() const { return batchRun; }
    /// The one content tool that may run at a time.
    Kivo::ToolJobs& getToolJobs() { return toolJobs; }

    // For the engine's own rooms ------------------------------------------------------------------

    /// The effects of group 0..16, for edits that rebuild a group's processing.
    FXGroupEffects& getGroupEffects(int group) { return sound.fxGroups[size_t(group)].effects; }
    /// The oscillator slots with their generators and samples.
    Kivo::OscillatorSlots& getOscillatorSlots() { return sound.slots; }
    const Kivo::OscillatorSlots& getOscillatorSlots() const { return sound.slots; }
    /// What the pages poll to see that something has changed.
    Kivo::ChangeCounters& getChangeCounters() { return sound.counters; }
    /// Forgets what the routes have left on a destination of the global numbering.
    void clearModulation(int dest) { sound.clearModulation(dest); }

    // The members ---------------------------------------------------------------------------------

private:
    /// `origin` names the file that the chunk comes from; none for a state that is restored.
    bool loadChunk(Kivo::ByteSpan chunk, bool isPreset, const Kivo::PresetOrigin* origin);

    Kivo::EngineHost& host; ///< first, for the members that call it
    /// Keeps loads, saves, commits and undo steps apart. The audio thread never takes it.
    mutable std::recursive_mutex stateMutex;
    /// Active only while a run holds `stateMutex`.
    Kivo::ToolRunState toolRunState;

    const Kivo::ProcessShare<Kivo::ProcessServices> services;
    std::atomic<bool> sampleBrowserShowsAll = false;

    OS_PRESET preset;
    Kivo::InstanceRecords instance;
    uint8_t glitchEditorTool = 0;

    Kivo::SoundEngine sound;
    Kivo::PresetHistory history{*this, host, undoManager};
    EventFIFO eventFifo;
    Kivo::MidiLearn midiLearn{*this, instance.midiLearn, eventFifo, *services->preferences};

    SampleEditorEngine sampleEditor{[this](int note) { return getNoteName(note); }};
    OSHelpers::Samples::ImportRunner importRunner; ///< its jobs touch no other member
    /// Plays the librarian's previews into the output.
    Kivo::MoraNSKpreviewPlayer previewPlayer;

    std::atomic<bool> editorOpen = false;
    std::atomic<bool> hostResetRequested = false;
    std::atomic<bool> userSampleLiveUpdate = false; ///< the sample editor's preview is heard
    std::atomic<bool> batchMode = false; ///< presets load without their samples and impulses
    std::atomic<bool> batchRun = false;  ///< a content tool holds the engine
    std::atomic<uint32_t> loadProgress =
        0; ///< two for each sample that the running load has finished
    std::atomic<uint32_t> samplesInLoad = 0; ///< how many samples the running load asks for

    CoopTaskQueue coopTasks{*this};
    CoopWatchdog watchdog{coopTasks}; ///< last, so that it stops before all that a task may touch

    void render(Kivo::StereoBlock block) override;
    void controlTick() override { sound.controlTick(); }
    void postProcess(Kivo::StereoBlock block) override;
    void endProcess(Kivo::StereoBlock block) override;
    bool canRestThrough() const override;
    void endRest(uint64_t renderedSamples) override { sound.catchUpRest(renderedSamples); }

    void noteOn(int, int note, int velocity, int cents, int offset) override {
        sound.noteOn(note, velocity, cents, offset);
    }
    void noteOff(int, int note, int velocity, int cents, int) override {
        sound.noteOff(note, velocity, cents);
    }
    void sustainPedal(int, bool down) override { sound.sustainPedal(down); }
    void pitchBend(int channel, float value) override;
    void controlChange(int channel, int controller, float value) override;
    bool isControllerMappingEnabled() const override { return services->preferences->midiCC; }
    void setMidiLearnTarget(uint8_t* controllerByte) override {
        midiLearn.setMidiLearnTarget(controllerByte);
    }
    int getDefaultController(const uint8_t* controllerByte) const override {
        return midiLearn.getDefaultController(controllerByte);
    }
    void applyMidiLearnMap(bool remember) override { midiLearn.applyMidiLearnMap(remember); }
    void setMidiActivity(int, float level) override { outputLevel = level; }

    Kivo::InstanceRecords makeInstanceDefaults() const;
    Kivo::LoadContext makeLoadContext();
    void loadOscillator(int slot, OSC_NAME_PRESET name, const OSC_PRESET* record = nullptr);
    void takeUpImage();
    void takeUpInstanceRecords();

    Kivo::DecodedState lastLoad;
    BlockStatus blockStatus;
    Kivo::Relaxed<float> outputLevel = 0.0f;
    Kivo::Relaxed<bool> atRest = false;
    Kivo::Relaxed<uint32_t> blocksPlayed = 0;
    std::atomic<uint32_t> commits = 0;
    uint32_t writesAtLastBlock = 0; ///< the audio thread's own
    /// Of the block that ran last: whether it left nothing but clocks in closed form moving, and
    /// the commits so far. The audio thread's own.
    bool restsWholly = false;
    uint32_t commitsAtLastTicks = 0;
    bool audioStepRan = false; ///< in this block, before it plays
    Kivo::RestWake restWake;
    /// Notes in the report whether `block`, the last of a slice, left everything at rest.
    void noteRest(Kivo::StereoBlock block);
    void mixPreview(Kivo::StereoBlock block);
    std::optional<Kivo::WatchedSamples> watchedSamples; ///< so that no reload meets a part gone
    /// Last, so that a running tool, which reaches every other member, stops first.
    Kivo::ToolJobs toolJobs;
};
