/// The half of the engine that makes sound: it plays the preset image. `OS` owns one and forwards
/// the framework's stages and events to it. Each section below names its thread.
#pragma once

#include "engine/sound/ChangeCounters.h"
#include "engine/sound/GlobalModulation.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/notes/NoteRouter.h"
#include "engine/sound/notes/PreviewNotes.h"
#include "engine/sound/voices/VoiceRenderer.h"

namespace Kivo {

/// Where the effects find their files; see `FXGroupSetup`.
struct SoundAssets {
    std::function<juce::File()> impulseFolder = [] { return juce::File(); };
    std::function<ByteSpan(const juce::String&)> assetData = [](const juce::String&) {
        return ByteSpan();
    };
};

/// Too large for a stack. To play an image: `slots.createGenerators()`, load their samples,
/// `update()`, `reset(false)`.
class SoundEngine {
public:
    /// Registers its modules with `framework`. All three outlive it.
    SoundEngine(Mora& framework, OS_PRESET& preset, const InstanceRecords& instance,
                const SoundAssets& assets = {});

    // The framework's stages and events; audio thread ---------------------------------------------

    /// Adds one sub-block to what `output` holds, and runs the main effects over the sum.
    void render(StereoBlock output);
    void controlTick();
    /// Sets the master gain; on request it includes the volume and expression controllers.
    void postProcess(int numFrames, bool followsVolumeAndExpression);

    void noteOn(int note, int velocity, int cents, int offset) {
        notes.noteOn(note, velocity, cents, offset);
    }
    void noteOff(int note, int velocity, int cents) { notes.noteOff(note, velocity, cents); }
    void sustainPedal(bool down) { notes.sustainPedal(down); }
    /// These two come after the framework's own handling.
    void pitchBend(int channel, float value);
    void controlChange(int channel, int controller);

    // The commit; any other thread, one at a time -------------------------------------------------
    // Each enters the critical region by itself, briefly. What is slow (a new filter model, an
    // impulse file) is prepared outside it, so a caller that holds no lock costs no block.

    /// Derives everything from the image. Allocates nothing when only values have changed.
    void update();

    /// The pieces of `update`, for an edit that touches only one of them.
    void updateOscillatorGenerators(int slot);
    void updateOscillatorSamples();
    void updateLayerActivity();
    void updateLayerFilters(int layer);
    void rebuildLayerModMatrix(int layer);
    void updateArpeggiators();
    void updateFxGroupLfos(int group);
    void rebuildFxGroupModulation(int group);
    void updatePresetLfos();

    /// Ends all notes and effect tails. Unless `soft`, also brings every module to rest.
    void reset(bool soft);
    /// The same as `reset(false)` for a caller that holds the engine's critical region already,
    /// the audio thread among them: it waits for nothing and allocates nothing. The editor's
    /// preview notes stay queued.
    void resetHeld();
    /// Reseeds the random numbers, ends all voices and commits.
    void resume();
    /// Ends all voices at once: the body of the framework's `initVoices`.
    void initVoices();
    /// Forgets what the routes of an earlier preset have left behind. Needs the engine lock.
    void clearModulation() { context.modulation.clear(); }
    /// The same for one destination.
    void clearModulation(int dest) { context.modulation.clear(dest); }
    /// Fades the voices of a layer out.
    void releaseLayerVoices(int layer);

    // For displays; any thread --------------------------------------------------------------------

    const ModulationTable& modulation() const { return context.modulation; }
    const ActivityLights& activity() const { return context.activity; }
    /// The generators that the last sub-block ran.
    int getVoiceCount() const { return renderer.getGeneratorCount(); }
    /// After the last tick no voice sounds, no key is down and nothing runs by itself: no row of
    /// the preset's matrix changed what it adds and no group's LFO or trance gate moved. Audio
    /// thread.
    bool isStill() const;
    /// Whether, beyond that, the last tick moved nothing but clocks that keep time in closed form,
    /// so that the ticks that follow can be rested through until something comes in: every group
    /// sleeps, no filter glides, no arpeggio, sequence, envelope or step modulator runs, the bend
    /// has settled, no preview note waits, and the LFOs that run have no random shape and no
    /// fade-in. Audio thread, once the block is played.
    bool restsWholly() const;
    /// Whether a rest may go on: nothing came in since the last block that ran that the ticks
    /// would take up by themselves. Audio thread, before each block.
    bool staysAtRest() const { return previewNotes.isIdle(); }
    /// After ticks that were rested through: brings every clock that kept time to where the last
    /// of them would have left it, which handed `renderedSamples` to the groups. Audio thread.
    void catchUpRest(uint64_t renderedSamples);
    /// The number of the newest voice, of that layer and sounding that slot where one is given.
    std::optional<int> findDisplayVoice(int layer = Voices::any, int slot = Voices::any) const {
        return voices.findDisplayVoice(layer, slot);
    }
    template <typename Visit>
    void forEachHeardVoice(int layer, Visit visit) const {
        voices.forEachHeardVoice(layer, visit);
    }
    /// In steps, or -1 while nothing plays; the first is for the preset's own arpeggiator.
    float getArpPlayPosition() const { return getLayerArpPlayPosition(firstArpLayer); }
    float getLayerArpPlayPosition(int layer) const {
        return arpeggiators[size_t(layer)].getPlayPosition();
    }

private:
    SoundContext context;

public:
    /// While nothing sounds, work that only keeps time takes its shortcuts. Switched off, every
    /// tick does all of its work, against which the shortcuts are tested and timed.
    bool restsCheaply = true;
    ChangeCounters counters;
    OscillatorSlots slots{context};
    Layers layers;
    FXGroups fxGroups;
    GlobalModulation globalModulation{context, fxGroups};
    Mixer mixer{context, layers, fxGroups};

private:
    /// The body of both resets; the caller holds the critical region.
    void endEverySound(bool soft);
    void tickLayers(const SectionModifiers& sections);
    void updateMidiSettings();
    [[nodiscard]] auto enterRegion() { return context.framework.getCriticalRegion().scopedEnter(); }

    Voices voices{context, slots};
    VoiceRenderer renderer{context, slots, voices};
    Arpeggiators arpeggiators;
    NoteRouter notes{context, layers, arpeggiators, voices, fxGroups, globalModulation};
    Relaxed<int> firstArpLayer = 0;
    /// Some layer filter's change of type warms up, glides or waits; under the engine lock.
    bool filtersChanging = true;

public:
    PreviewNotes previewNotes{context, layers, voices};
};

} // namespace Kivo
