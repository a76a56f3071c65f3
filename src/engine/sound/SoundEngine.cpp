/*
 * Runs the sound in two rhythms: `render` fills audio blocks from the voices through the layer
 * filters to the mixer, and `controlTick` moves modulation, layers, voices and effect groups on.
 * The update methods carry preset changes into these parts, mostly inside the critical region, and
 * raise counters as they go. `isStill` and `restsWholly` tell how far the engine has come to rest,
 * and `catchUpRest` brings the time-keeping parts up to date after a rest.
 */
#include "engine/sound/SoundEngine.h"

#include "dsp/core/Random.h"
#include "engine/sound/voices/VoiceControl.h"

#include <algorithm>

namespace Kivo {
namespace {

/// An array of things that cannot move, each made in place from its index.
template <typename Array>
Array makeEach(auto make) {
    // The list of indices expands to one `make` call per element, run from left to right. Each
    // result is built directly in its place, so the element type needs no move constructor.
    return [&]<size_t... index>(std::index_sequence<index...>) {
        return Array{make(int(index))...};
    }(std::make_index_sequence<std::tuple_size_v<Array>>());
}

} // namespace

SoundEngine::SoundEngine(Mora& framework, OS_PRESET& preset, const InstanceRecords& instance,
                         const SoundAssets& assets)
    : context{framework, preset, instance},
      layers(makeEach<Layers>([&](int layer) { return Layer(context, layer); })),
      fxGroups(makeEach<FXGroups>([&](int group) {
          // The callbacks hold `this` and the framework by reference, so the engine must stay at
          // its address and the framework must outlive the groups.
          return FXGroup({.group = group,
                          .preset = preset.fxGroups[size_t(group)],
                          .instance = instance.sound,
                          .modulation = context.modulation,
                          .criticalRegion = framework.getCriticalRegion(),
                          .pace = framework.getAudioPace(),
                          .ticks = &framework.getHostSync(),
                          .impulseFolder = assets.impulseFolder,
                          .assetData = assets.assetData,
                          .silenced = [&framework] { return framework.isSilenced(); },
                          .restsCheaply = [this] { return restsCheaply; },
                          .onUpdate = [this, group] { ++counters.fxGroups[size_t(group)]; }});
      })),
      arpeggiators(makeEach<Arpeggiators>(
          [&](int layer) { return Arpeggiator(context, layers[size_t(layer)], voices); })) {
    for (auto& group : fxGroups)
        for (auto& lfo : group.lfos)
            framework.addModule(lfo);
    // All filters report to one flag, which spares `render` a walk through them while none is
    // changing.
    for (auto& layer : layers)
        for (auto& filter : layer.filters)
            filter.module.reportChangesTo(filtersChanging);
}

// The stages and events ---------------------------------------------------------------------------

void SoundEngine::render(StereoBlock output) {
    renderer.render(output.size());
    // The flag is cleared before the walk and gathered anew from `isChanging`, so it stays set
    // only while some filter is still moving. Without `restsCheaply` the filters advance in every
    // block.
    if (std::exchange(filtersChanging, false) || !restsCheaply)
        for (auto& layer : layers)
            for (auto& filter : layer.filters) {
                filter.module.advance(output.size());
                filtersChanging = filtersChanging || filter.module.isChanging();
            }
    mixer.process(output);
}

void SoundEngine::controlTick() {
    // The order matters from here on: the sections read the modulation that the global matrix has
    // just worked out, and voices are controlled after their layers and the global modulators have
    // ticked.
    previewNotes.dispatchPreviewNotes();
    context.activity.tick();
    globalModulation.processGlobalModMatrix();

    const SectionModifiers sections(context);
    tickLayers(sections);
    globalModulation.tick();

    const VoiceControl control(context, slots, sections, globalModulation.pitchOffset());
    for (auto* voice : context.framework.voices().active()) {
        control.tick(*voice, voices.recordOf(*voice));
        voices.publish(*voice);
    }

    // Judged after the voices have been ticked, so the groups learn of silence in the same tick.
    const float tempo = context.framework.getTempo();
    const bool nothingPlays =
        restsCheaply && context.framework.voices().active().empty() && notes.isSilent();
    for (auto& group : fxGroups)
        group.tick(tempo, double(context.framework.getRenderedSamples()), nothingPlays);
}

bool SoundEngine::isStill() const {
    if (!context.framework.voices().active().empty() || !notes.isSilent() ||
        globalModulation.moved())
        return false;
    return std::ranges::none_of(fxGroups, [](const FXGroup& group) { return group.runsFreely(); });
}

// Stricter than `isStill`: filters, preview notes, the legato window and shared modulators must
// have settled too. An inactive layer's arpeggiator does not count, since `tickLayers` does not
// tick it either.
bool SoundEngine::restsWholly() const {
    if (!restsCheaply || filtersChanging || context.legatoWindow.isOpen() ||
        !previewNotes.isIdle() || !isStill() || !globalModulation.restsWholly())
        return false;
    for (const auto& layer : layers)
        if (!layer.modulators.sharedShapesStand() ||
            (layer.isActive() && !arpeggiators[size_t(layer.index)].keepsTimeInClosedForm()))
            return false;
    return std::ranges::all_of(fxGroups, &FXGroup::restsWholly);
}

// Layers need no call here, because `restsWholly` asks that their shared shapes stand and that
// active arpeggiators keep time in closed form.
void SoundEngine::catchUpRest(uint64_t renderedSamples) {
    globalModulation.catchUpRest();
    for (auto& group : fxGroups)
        group.catchUpRest(double(renderedSamples));
}

void SoundEngine::tickLayers(const SectionModifiers& sections) {
    bool anyArpeggiated = false;
    for (auto& layer : layers) {
        bool arpeggiated = false;
        if (layer.isActive()) {
            layer.applyControls(sections);
            arpeggiated = arpeggiators[size_t(layer.index)].tick();
        }
        // Only the first arpeggiated layer gets past the exchange: with layers 1 and 3
        // arpeggiated, `firstArpLayer` becomes 1. With none, it keeps its last value.
        if (arpeggiated && !std::exchange(anyArpeggiated, true))
            firstArpLayer = layer.index;
        // Inactive layers are ticked here as well, as not arpeggiated.
        layer.modulators.tickShared(arpeggiated);
    }
}

void SoundEngine::postProcess(int numFrames, bool followsVolumeAndExpression) {
    context.framework.setOutputGain(mixer.masterGain(followsVolumeAndExpression));
    // Counts the window down in audio time: blocks of 512 frames at 48000 Hz take about 0.0107 s
    // each, so a window of 0.25 s closes with the 24th.
    context.legatoWindow.pass(float(numFrames) / context.framework.getSampleRate());
}

void SoundEngine::pitchBend(int channel, float value) {
    if (channel == 0)
        context.preset.pitchWheel = value;
}

void SoundEngine::controlChange(int channel, int controller) {
    if (channel == 0 && Controller::stopsAllNotes(controller)) {
        notes.allNotesOff();
        globalModulation.clearPitchBend();
    }
}

// The commit --------------------------------------------------------------------------------------

void SoundEngine::update() {
    // Runs before the region is entered, and `updateLayerFilters` does not enter it either, unlike
    // the other update steps.
    for (int layer = 0; layer < numLayers; ++layer)
        updateLayerFilters(layer);

    {
        // Several steps below enter the region again, so it has to allow nesting. Holding it
        // across all of them keeps a half-updated state from showing between two steps.
        const auto held = enterRegion();
        ++counters.engine;
        // Settles the slots and their mute and solo state before `updateLayerActivity`, which
        // reads them. This step and `updateArpeggiators` raise the engine counter as well, so it
        // shows that something changed, not how many commits there were.
        updateOscillatorSamples();
        updateLayerActivity();
        for (int layer = 0; layer < numLayers; ++layer)
            rebuildLayerModMatrix(layer);
        updateArpeggiators();
        for (int group = 0; group < numFxGroups; ++group) {
            updateFxGroupLfos(group);
            rebuildFxGroupModulation(group);
        }
        updatePresetLfos();
        updateMidiSettings();

        // A note may come before the next tick, and must find the new values.
        globalModulation.processGlobalModMatrix();
        // Must follow the matrix, whose values the sections take in when they are constructed.
        const SectionModifiers sections(context);
        for (auto& layer : layers) {
            layer.applyControls(sections);
            layer.updateKeyRange();
            ++counters.layers[size_t(layer.index)];
        }
    }

    // `held` ended with the block above, so this step no longer has the region from here.
    for (auto& group : fxGroups)
        group.effects.syncWithPreset();
}

void SoundEngine::updateOscillatorGenerators(int slot) {
    const auto held = enterRegion();
    slots.applySettings(slot);
    ++counters.oscillators[size_t(slot)];
}

void SoundEngine::updateOscillatorSamples() {
    const auto held = enterRegion();
    for (int slot = 0; slot < numOscillators; ++slot)
        updateOscillatorGenerators(slot);
    slots.updateMuteAndSolo();
    ++counters.engine;
}

void SoundEngine::updateLayerActivity() {
    const auto held = enterRegion();
    for (auto& layer : layers)
        layer.updateActivity(slots);
}

void SoundEngine::updateLayerFilters(int layer) {
    layers[size_t(layer)].updateFilters();
}

void SoundEngine::rebuildLayerModMatrix(int layer) {
    const auto held = enterRegion();
    layers[size_t(layer)].modulators.rebuild();
}

void SoundEngine::updateArpeggiators() {
    const auto held = enterRegion();
    for (auto& arpeggiator : arpeggiators)
        arpeggiator.update();
    ++counters.engine;
}

void SoundEngine::updateFxGroupLfos(int group) {
    const auto held = enterRegion();
    fxGroups[size_t(group)].updateLfos();
    ++counters.fxGroups[size_t(group)];
}

void SoundEngine::rebuildFxGroupModulation(int index) {
    const auto held = enterRegion();
    auto& group = fxGroups[size_t(index)];
    rebuildWithoutResidue(group.routes, context.modulation, [&] { group.rebuildModulation(); });
    ++counters.fxGroups[size_t(index)];
}

void SoundEngine::updatePresetLfos() {
    const auto held = enterRegion();
    globalModulation.updatePresetLfos();
    ++counters.presetLfos;
}

void SoundEngine::updateMidiSettings() {
    constexpr std::array tempoOverrides{-0.5, 0.0, -2.0}; // by `TempoMode`
    constexpr float curvePerStep = 0.1f;

    // The curve is stored in tenths, so 5 becomes 0.5, and the transposition in octaves, so 2
    // becomes 24 semitones. The clamp keeps a stored tempo mode beyond either end inside the
    // table.
    const auto& sound = context.instance.sound;
    auto& framework = context.framework;
    framework.events().setVelocityCurve(0, float(sound.velocityCurve) * curvePerStep);
    framework.events().setTranspose(0, sound.transpose * semitonesPerOctave);
    framework.setTempoOverride(
        tempoOverrides[size_t(std::clamp(sound.tempoMode, TempoMode::half, TempoMode::twice))]);
}

void SoundEngine::reset(bool soft) {
    const auto held = enterRegion();
    endEverySound(soft);
    if (!soft)
        previewNotes.clear();
}

// Enters no region, so the caller must already hold it. Unlike a hard `reset`, it leaves the
// preview notes alone.
void SoundEngine::resetHeld() {
    endEverySound(false);
    mixer.dropSubsonicTail();
}

// Shared by both resets and run under the region. `soft` matters only to the framework's modules;
// voices, notes, slot cycles and effects are reset either way.
void SoundEngine::endEverySound(bool soft) {
    voices.clear();
    context.framework.resetAllModules(soft);
    notes.reset();
    for (auto& layer : layers)
        layer.restartSlotCycle();
    for (auto& group : fxGroups)
        group.effects.reset();
    globalModulation.snapPitchBend();
}

void SoundEngine::resume() {
    // The fixed seed makes the random sequence start the same after each resume.
    setRandomSeed(0);
    firstArpLayer = 0;
    // The old voices go before `update` rebuilds what they play from. Each of the two enters the
    // region by itself, so it is free for a moment in between.
    initVoices();
    update();
}

void SoundEngine::initVoices() {
    const auto held = enterRegion();
    voices.clear();
}

void SoundEngine::releaseLayerVoices(int layer) {
    const auto held = enterRegion();
    // Fades this layer's voices instead of clearing them as `initVoices` does, and leaves those of
    // other layers alone.
    voices.fadeLayerVoices(layers[size_t(layer)]);
}

} // namespace Kivo
