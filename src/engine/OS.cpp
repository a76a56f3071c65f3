/*
 * Turns stored bytes and edits into playing sound for one plug-in instance. Loads and slot changes
 * write the preset image and the instance records, which are plain data, and a commit then brings
 * the sound engine in line with them. Loads, saves and commits share a recursive state mutex; the
 * engine lock is taken after it when the image is swapped. The audio side tries the critical
 * region rather than waiting for it, and falls back on its last known status. Counts of commits
 * and parameter writes, compared from block to block, tell it whether a block may be rested
 * through.
 */
#include "engine/OS.h"

#include "base/files/Paths.h"
#include "dsp/effects/units/gate/TranceGate.h"
#include "engine/Messages.h"
#include "engine/host/ModulationParameters.h"
#include "engine/host/ParameterBinding.h"
#include "engine/state/InstanceDefaults.h"
#include "engine/state/PresetNaming.h"
#include "framework/parameters/HostParameters.h"
#include "presets/ResetPreset.h"
#include "presets/StateLoading.h"
#include "samples/ContentPacks.h"
#include "services/Assets.h"
#include "services/DisplayTexts.h"

#include <thread>

using namespace Kivo;

namespace {

// The impulse folder is handed over as a function, so the path is looked up when it is called and
// not fixed at construction.
SoundAssets soundAssets() {
    return {.impulseFolder = [] { return Paths::folder(Paths::InLibrary::impulses); },
            .assetData = getAssetData};
}

StateKind kindOf(bool isPreset) {
    return isPreset ? StateKind::preset : StateKind::bank;
}

} // namespace

// The sound engine is handed the image and the records before either has its starting values, so
// the body fills both first and only then lets takeUpImage() build generators from them.
OS::OS(EngineHost& host, bool headless)
    : OSBase(lumarPluginInfo), host(host), sound(*this, preset, instance, soundAssets()) {
    // Another process may have changed them since this one read them.
    if (!headless)
        services->preferences->load();

    // The records come before the preset, because upgradePreset() works on both.
    instance = makeInstanceDefaults();
    instance.midiLearn = MidiLearn::getPreferredMap(*services->preferences);
    takeUpInstanceRecords();

    resetPreset(preset, true);
    upgradePreset(preset, instance);
    bindParameters(*this, preset);
    takeUpImage();
    resume();
    reset(false);
    // Undo is given the image's bytes only after the reset, upgrade and first commits, so its
    // starting point is the finished default preset.
    undoManager.setBlock(mutableBytesOf(preset));
    if (!headless)
        watchedSamples.emplace(*this);
    previewPlayer.setContentFolder(Paths::folder(Paths::InLibrary::nks).getFullPathName());
    previewPlayer.setUserFolder(Paths::folder(Paths::InUserFolder::presets).getFullPathName());
    // The sample editor exports into the packs that the catalogue has read.
    sampleEditor.setLibraryList([catalogue = std::weak_ptr(services->presetCatalogue)] {
        // The callback holds the catalogue weakly, so it does not prolong its life; once the
        // catalogue is gone the list is empty.
        std::vector<SampleEditorEngine::ExportLibrary> libraries;
        if (const auto live = catalogue.lock())
            for (const auto& pack : live->listPackSampleFolders())
                libraries.push_back({pack.name, pack.sampleFolder});
        return libraries;
    });
}

// Taking the state mutex first gives the same order as code that already holds it and then locks
// the engine. The reverse order in one place could deadlock two threads. A caller that holds the
// state mutex may still call this, as the mutex is recursive.
void OS::lock() {
    ThreadCheck::notAudio("OS::lock");
    stateMutex.lock();
    Mora::lock();
}

void OS::unlock() {
    Mora::unlock();
    stateMutex.unlock();
}

// Polls instead of blocking on the mutex, because a tool run may begin while the host waits and
// would then hold the mutex for its whole length. An empty result means that a run is active and
// its kept state must be used.
std::unique_lock<std::recursive_mutex> OS::holdStateForHost() const {
    // A run holds the state from before it keeps its bytes to after it has put them back, so
    // the state is either free, or soon free, or kept.
    constexpr auto poll = std::chrono::microseconds(200);
    for (;;) {
        if (toolRunState.isActive())
            return {};
        if (auto held = tryHoldState())
            return held;
        std::this_thread::sleep_for(poll);
    }
}

// The mutex is held across both encodings, so the kept bank and preset describe the same moment;
// getChunk() takes it again, which the recursive mutex allows. An empty bank ends the attempt
// before the run state is begun.
bool OS::keepStateForToolRun() {
    const std::scoped_lock held(stateMutex);
    auto bank = getChunk(false);
    if (bank.empty())
        return false;
    toolRunState.begin(std::move(bank), getChunk(true), makeInstanceDefaults(),
                       host.getUnreadState());
    return true;
}

void OS::keepUnreadHostState(StateKind call, ByteSpan state) {
    const std::scoped_lock held(stateMutex);
    host.keepUnreadState(call, state);
}

void OS::start() {
    reset(false);
    Mora::start();
    previewPlayer.setSampleRate(getSampleRate());
}

// If the critical region is busy the flag stays set, so a later block tries again.
void OS::runRequestedReset() {
    if (!hostResetRequested || !tryEnterCriticalRegion())
        return;
    // Reading and clearing in one step keeps a request that arrives during the reset: it sets the
    // flag anew for the next block. Requests made before this point merge into one reset.
    if (hostResetRequested.exchange(false))
        sound.resetHeld();
    exitCriticalRegion();
}

void OS::resume() {
    Mora::resume();
    commit(&SoundEngine::resume);
}

void OS::updateFxUnit(int group, OSHelpers::FX::FXId unit) {
    commit([=](SoundEngine& engine) { engine.fxGroups[group].effects.switchUnit(unit); });
}

void OS::prepareGroupImpulse(int group) {
    commit([=](SoundEngine& engine) { engine.fxGroups[group].effects.prepareImpulse(); });
}

void OS::loadGroupImpulse(int group) {
    commit([=](SoundEngine& engine) { engine.fxGroups[group].effects.loadImpulse(); });
}

void OS::updateGroupInserts(int group) {
    commit([=](SoundEngine& engine) { engine.fxGroups[group].effects.switchInserts(); });
}

void OS::runAudioTaskStep() {
    ThreadCheck::audio("OS::runAudioTaskStep");
    watchdog.noteAlive(CoopTask::Side::audio);
    // The result is kept for canRestThrough(): a block before which a task step ran has to play in
    // full.
    audioStepRan = coopTasks.runStep(CoopTask::Side::audio);
}

// Runs steps until none is due on this side, and deletes finished tasks before each attempt, so a
// task that ends in the last step is gone too. With no step run, the result is still true while
// the turn is the audio side's.
bool OS::runMessageTaskSteps() {
    ThreadCheck::message("OS::runMessageTaskSteps");
    watchdog.noteAlive(CoopTask::Side::message);
    bool ran = false;
    for (;;) {
        coopTasks.removeFinished();
        if (!coopTasks.runStep(CoopTask::Side::message))
            break;
        ran = true;
    }
    return ran || coopTasks.getTurn() == CoopTask::Side::audio;
}

bool OS::submitCoopTask(std::unique_ptr<CoopTask> task, bool replaceSameType) {
    ThreadCheck::notAudio("OS::submitCoopTask");
    watchdog.noteAlive(CoopTask::Side::message);
    coopTasks.add(std::move(task), replaceSameType);
    coopTasks.runStepBlocking();
    return true;
}

// Loading and saving ------------------------------------------------------------------------------

Bytes OS::getChunk(bool isPreset) {
    ThreadCheck::notAudio("OS::getChunk");
    const std::scoped_lock held(stateMutex);
    // The host parameters live outside the instance records, so they are copied in just before
    // encoding; otherwise the chunk would carry the values of the last load or save.
    instance.hostParams = readModulationParameters(*this);
    return encodeState(kindOf(isPreset), preset, instance);
}

bool OS::setChunk(ByteSpan chunk, bool isPreset) {
    ThreadCheck::notAudio("OS::setChunk");
    return loadChunk(chunk, isPreset, nullptr);
}

bool OS::setChunkFromFile(ByteSpan chunk, bool isPreset, const juce::String& presetName) {
    ThreadCheck::notAudio("OS::setChunkFromFile");
    const auto name = presetName.toStdString();
    // The origin lives on this stack frame and is passed by pointer, which suffices because
    // loadChunk() copies it before it returns.
    const PresetOrigin origin{name, services->layerNames->find(name)};
    return loadChunk(chunk, isPreset, &origin);
}

// Works in three stages: the image is replaced and taken up under the engine lock, then a bank's
// modulation parameters are applied with that lock released, and last the preset is named and the
// host told. The state mutex spans all three, so no save or commit can see a half-finished load.
bool OS::loadChunk(ByteSpan chunk, bool isPreset, const PresetOrigin* file) {
    const std::scoped_lock state(stateMutex);
    // A batch run's presets are the pack's own, not the user's.
    const bool batch = batchRun;
    std::optional<PresetOrigin> origin;
    if (file != nullptr && !batch)
        origin = *file;
    // A bank that does not hold them leaves them where they are.
    auto defaults = makeInstanceDefaults();
    defaults.hostParams = readModulationParameters(*this);
    {
        const std::scoped_lock held(*this);
        // Voices are ended before loadState() overwrites the image that they play from.
        initVoices();
        lastLoad = loadState(chunk, kindOf(isPreset), preset, instance, defaults, origin,
                             batch ? LockedSections::none : LockedSections::fromPrevious);
        // Only a bank takes up tuning, import options and the MIDI map again.
        if (!isPreset)
            takeUpInstanceRecords();
        takeUpImage();
        update();
        reset(false);
    }
    if (!isPreset)
        applyModulationParameters(*this, instance.hostParams);

    // A batch run stops here: it neither names the preset nor tells the host that its state was
    // replaced.
    if (batch)
        return lastLoad.ok();
    // A folder that the chunk already names is kept; an empty one is filled in only while an
    // editor is open.
    if (auto& properties = preset.properties; properties.folder.empty() && editorOpen) {
        nameAfterExpansion(properties, sound.slots.getSampleContentFolder(),
                           properties.name.toString(), {}, services->library);
        services->library.announceProperties();
    }
    host.stateSettled(EngineHost::StateChange::replaced);
    return lastLoad.ok();
}

// Holding the mutex over both halves keeps another thread's commit from slipping in between
// writing and reading, where its edit would be lost.
bool OS::reloadPreset() {
    const std::scoped_lock held(stateMutex);
    // An undo step puts back what a load of the current file gave, unused layers' names included.
    return setChunkFromFile(getChunk(false), false, host.getPresetName());
}

InstanceRecords OS::makeInstanceDefaults() const {
    return Kivo::makeInstanceDefaults(*services->preferences, *framework->settings);
}

void OS::takeUpInstanceRecords() {
    limitToRanges(instance.importOptions);
    const auto& tuning = instance.tuning;
    // A tuning without a name passes an empty table, whatever its pitches hold.
    setTuningTable(tuning.name.empty() ? std::span<const float>() : tuning.pitches);
    midiLearn.applyMidiLearnMap(false);
}

// The calling thread is looked up here and captured, because the same query made on a worker would
// find the worker itself. On a thread that JUCE does not manage it is null, and the load is never
// told to stop. The context points at members, so it must not outlive the engine.
LoadContext OS::makeLoadContext() {
    // The workers give up when the thread that waits for them is told to end.
    const auto* caller = juce::Thread::getCurrentThread();
    return {.shouldStop = [caller] { return caller != nullptr && caller->threadShouldExit(); },
            .getNoteName = [this](int note) { return getNoteName(note); },
            .presetName = preset.properties.name.toString(),
            .progress = &loadProgress,
            .expected = &samplesInLoad};
}

void OS::takeUpImage() {
    // Generators are created in batch mode too, since that call is evaluated first. Files are read
    // only if it returns 0 and batch mode is off; the same flag governs the impulses below.
    const bool loadsFiles = sound.slots.createGenerators() == 0 && !batchMode;
    if (loadsFiles)
        sound.slots.loadSamples(makeLoadContext());

    sound.clearModulation();
    for (int group = 0; group < numFxGroups; ++group) {
        auto& effects = sound.fxGroups[group].effects;
        // Needed for every group even when no files are loaded, because the tables follow the
        // curves in the image, which may just have been replaced.
        effects.refreshGlitchCurveTables();
        if (loadsFiles && preset.fxGroups[group].chain.impulse.enabled)
            effects.loadImpulse();
    }
}

void OS::loadOscillatorSample(int slot, const juce::String& name) {
    loadOscillator(slot, {name.toRawUTF8()});
}

// The mutex is held from reading the name to the end of the load, so the name cannot change in
// between.
void OS::reloadOscillator(int slot) {
    const std::scoped_lock state(stateMutex);
    loadOscillator(slot, preset.oscillatorNames[size_t(slot)]);
}

void OS::switchOscillator(int slot, const OSC_PRESET& record, const OSC_NAME_PRESET& name) {
    loadOscillator(slot, name, &record);
}

// Reads the sample under the state mutex alone, then takes the engine lock just for the swap. The
// name comes by value, as reloadOscillator() passes the very field that is written here.
void OS::loadOscillator(int slot, OSC_NAME_PRESET name, const OSC_PRESET* record) {
    const std::scoped_lock state(stateMutex);
    // The image still holds the old type at this point, so a new record has to supply its own for
    // the file search.
    const auto type = record ? record->type : preset.oscillators[size_t(slot)].type;
    const auto prepared = prepareOscillator(slot, type, name);

    const std::scoped_lock held(*this);
    initVoices();
    if (record)
        preset.oscillators[size_t(slot)] = *record;
    // Record and name must be in the image before installOscillator(), which gets only the slot
    // number and builds from what the image holds.
    preset.oscillatorNames[size_t(slot)] = name;
    installOscillator(slot, prepared);
    update();
}

OS::PreparedSample OS::prepareOscillator(int slot, OscillatorType type,
                                         const OSC_NAME_PRESET& name) {
    const std::scoped_lock state(stateMutex);
    // A slot that plays no file gives no request; the prepared sample then stays empty and
    // installOscillator() skips it.
    PreparedSample prepared{.request = sound.slots.findSampleFile(slot, type, name)};
    if (prepared.request)
        prepared.sample = sound.slots.fetchSample(*prepared.request, makeLoadContext());
    return prepared;
}

void OS::installOscillator(int slot, const PreparedSample& prepared) {
    auto& slots = sound.slots;
    // The generator is created whether or not there is a request; the sample is shared only when
    // creation succeeded and a file was asked for.
    if (slots.createGenerator(slot) && prepared.request)
        slots.shareLoadedSample(*prepared.request, prepared.sample);
    slots.resetOscillatorStates();
}

juce::StringArray OS::getSampleSourceNames() {
    auto names = getContentPackNames();
    names.insert(0, SampleNameCache::oscillatorCategory);
    return names;
}

// Only the outcome of the last load changes, and hasPresetLoadErrors() reads it for the next block
// status. Both locks are taken because readers may hold either one.
void OS::refuseFutureState() {
    const std::scoped_lock state(stateMutex);
    const ShortLock held(*this);
    lastLoad.outcome = DecodedState::Outcome::futureFormat;
}

bool OS::hasPresetLoadErrors() const {
    return !lastLoad.ok() || sound.slots.anyLoadFailed();
}

// The audio thread --------------------------------------------------------------------------------

OS::BlockStatus OS::getBlockStatus() {
    ThreadCheck::audio("OS::getBlockStatus");
    // While another thread has the region, the records and the load result may be half written, so
    // the copy from an earlier block is returned instead.
    if (const auto held = getCriticalRegion().scopedTryEnter())
        blockStatus = {.hold = instance.sound.hold != 0, .loadErrors = hasPresetLoadErrors()};
    return blockStatus;
}

void OS::render(StereoBlock block) {
    if (userSampleLiveUpdate)
        sampleEditor.processPreview(block);
    sound.render(block);
}

void OS::postProcess(StereoBlock block) {
    sound.postProcess(block.size(), services->preferences->midiVolumeExpression);
}

void OS::endProcess(StereoBlock block) {
    // The preview is mixed in first so that noteRest() judges the block as it will be heard.
    mixPreview(block);
    noteRest(block);
}

// A block may be skipped only if the last one that ran left everything at rest and nothing has
// happened since. The counters show that without a lock: with 12 commits noted then and 13 now,
// the block has to run.
bool OS::canRestThrough() const {
    return restsWholly && !audioStepRan && !userSampleLiveUpdate && !previewPlayer.isPlaying() &&
           commits.load(std::memory_order_relaxed) == commitsAtLastTicks &&
           getParameterWrites() == writesAtLastBlock && sound.staysAtRest();
}

void OS::noteRest(StereoBlock block) {
    // A block rested through changes nothing of what the last one that ran left.
    if (isResting()) {
        blocksPlayed = blocksPlayed + 1;
        return;
    }
    // Below the floor of every meter and scope of the editor (-100 dB).
    constexpr float restFloor = 1.0e-5f;
    // Takes both channels through their peak: 0.00002, about -94 dB, counts as sound, while
    // 0.000005, about -106 dB, counts as quiet.
    const auto quiet = [](Stereo level) { return level.peak() < restFloor; };
    bool still = outputLevel <= 0.0f && !previewPlayer.isPlaying() && sound.isStill() &&
                 (!isMetering() || quiet(getOutputPeak()));
    // The scan runs only if the cheaper tests passed, and ends at the first frame that is not
    // quiet.
    for (int i = 0; still && i < block.size(); ++i)
        still = quiet(block.frame(i));
    atRest = still;
    blocksPlayed = blocksPlayed + 1;
    // Read once, so that the value compared is the value stored; a write that lands later differs
    // at the next block and stirs the editor then.
    const auto writes = getParameterWrites();
    if (!still || writes != writesAtLastBlock)
        restWake.stir();
    writesAtLastBlock = writes;
    // A rest plays exact silence, so it waits until the last tails have fallen to nothing, as
    // they do soon after they pass below the floor.
    restsWholly = still && block.isSilent() && sound.restsWholly();
    commitsAtLastTicks = commits.load(std::memory_order_relaxed);
}

// Has three states: enabled follows the volume, disabled with gain left keeps mixing towards zero,
// and disabled at zero gain stops the player and mixes nothing. Stopping at once would cut the
// clip off with a click.
void OS::mixPreview(StereoBlock block) {
    // The preview volume runs from 0 to 127; 127 doubles the preview's level.
    constexpr float previewGainPerStep = 0.015748031f;
    if (instance.sound.previewEnabled != 0) {
        // A volume of 64 gives 64 * 0.015748031, about 1.008, which leaves the clip nearly at its
        // own level; 0 silences it.
        previewPlayer.setTargetGain(instance.sound.previewVolume * previewGainPerStep);
    } else if (previewPlayer.getCurrentGain() > 0.0f) {
        previewPlayer.setTargetGain(0.0f); // fades out
    } else {
        if (previewPlayer.isPlaying())
            previewPlayer.stopFromAudioThread();
        return;
    }
    previewPlayer.mixInto(block);
}

void OS::pitchBend(int channel, float value) {
    Mora::pitchBend(channel, value);
    sound.pitchBend(channel, value);
}

void OS::controlChange(int channel, int controller, float value) {
    // The base class takes the value first, since the sound engine is told only the channel and
    // the controller number. MIDI learn hears channel 0 alone, and only while the preference for
    // controller mapping is on.
    Mora::controlChange(channel, controller, value);
    if (channel == 0 && isControllerMappingEnabled())
        midiLearn.handleController(controller);
    sound.controlChange(channel, controller);
}

// For displays ------------------------------------------------------------------------------------

void OS::relayAudioThreadNews() {
    ThreadCheck::message("OS::relayAudioThreadNews");
    announceParameterChanges();
    eventFifo.announce();
    // The editor is told to leave learn mode only when a learnt controller was in fact saved.
    if (midiLearn.saveLearntController())
        announce(Message::clearMidiLearn);
}

juce::String OS::getNoteName(int note) const {
    return Kivo::getNoteName(note, services->preferences->middleCOctave);
}

// The voice lookup captures this engine, so the result must not outlive it.
LiveModulation OS::getLiveModulation() const {
    return {preset, sound.modulation(),
            [this](int layer) { return sound.findDisplayVoice(layer); }};
}

std::optional<LiveReadout> OS::getLiveReadout() const {
    // While a task's step is the audio side's, that step may put another sample in a slot, which a
    // read-out would copy as it changes. Only this thread gives the audio side its turn, so the
    // turn stays with this side for as long as the read-out lives.
    if (coopTasks.getTurn() == CoopTask::Side::audio)
        return std::nullopt;
    // Tries only, so a display skips a frame rather than stalling behind a load. The lock then
    // moves into the read-out, and loads, saves and commits wait until that is destroyed, so keep
    // it briefly.
    std::unique_lock held(stateMutex, std::try_to_lock);
    if (!held)
        return std::nullopt;
    return LiveReadout(sound, std::move(held));
}

// The image decides first whether the gate is on and its group not bypassed; the live effect is
// asked only after that. A group out of range or an effect that is not there also gives -1.
float OS::getTranceGatePlayPosition(int group) const {
    constexpr float notPlaying = -1.0f;
    if (group < 0 || group >= Kivo::numFxGroups)
        return notPlaying;
    const auto& chain = preset.fxGroups[size_t(group)].chain;
    if (chain.tranceGate.enabled == 0 || chain.properties.bypass != 0)
        return notPlaying;
    const auto* gate = sound.fxGroups[size_t(group)].effects.effect<Kivo::TranceGate>(
        OSHelpers::FX::FXId::tranceGate);
    return gate != nullptr ? gate->getPlayPosition() : notPlaying;
}

std::optional<uint64_t> OS::getSampleMemory() const {
    const std::unique_lock held(stateMutex, std::try_to_lock);
    if (!held)
        return std::nullopt;

    uint64_t bytes = sound.slots.getSampleMemory();
    // A group without an impulse adds nothing.
    for (const auto& group : sound.fxGroups)
        if (const auto impulse = group.effects.impulseSamples())
            bytes += impulse->left.size() * sizeof(float);
    return bytes;
}
