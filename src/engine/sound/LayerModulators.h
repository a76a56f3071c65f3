/// A layer's modulation sources, and the routes that carry them into the modulation table. Audio
/// thread, and holders of the engine lock; displays may read the modules at any time.
#pragma once

#include "dsp/modulators/DAHDSR.h"
#include "dsp/modulators/LFO.h"
#include "dsp/modulators/MultistageEnvelope.h"
#include "dsp/modulators/ParamBuffer.h"
#include "dsp/modulators/ParamBuffer1.h"
#include "dsp/modulators/StepSequencer.h"
#include "engine/sound/SoundContext.h"
#include "framework/routes/RouteBuilding.h"

namespace Kivo {

/// All that modulates one voice: its layer's own routes plus the preset's.
class VoiceModulation {
public:
    VoiceModulation(const ModulationTable& table, int layer, int voice)
        : own(table.layer(layer, voice)), shared(table.layer(layer)) {}

    float operator[](LayerDest dest) const { return own[dest] + shared[dest]; }

private:
    DestValues<LayerDest> own, shared;
};

/// An LFO with the two envelopes that fade its speed and its depth. Each voice runs its own cycle;
/// `sharedVoice` is the one that all voices follow when the arpeggiator is the trigger.
struct LayerLfo {
    void applySettings(const LFO_PRESET& record);
    void noteOn(int voice, double renderedSamples);
    void tick(int voice, const LFO_PRESET& record, float speedOffset, float depthOffset);

    CModSource_LFO oscillator;
    CModSource_DAHDSR speedEnvelope, depthEnvelope;
    ParamBuffer1 output; ///< of the voice that was ticked last
};

class LayerModulators {
public:
    LayerModulators(SoundContext& context, int layer);

    /// Takes over the LFOs' settings and turns the layer's rows into routes.
    void rebuild();

    // The states that belong to no voice.
    void startPhrase();
    void endPhrase() { releaseVoice(sharedVoice); }
    /// With the first step of an arpeggio or a sequence.
    void restartArpeggiatorLfos();
    void tickShared(bool arpeggiated);
    /// Whether the last `tickShared` left every envelope that the layer uses as it found them, so
    /// that ticks that do the same can be rested through (the step modulators keep time).
    bool sharedShapesStand() const { return shapesStood; }

    /// Envelopes and step modulators that do not retrigger join the layer's.
    void startVoice(int voice);
    void retriggerVoice(int voice);
    void releaseVoice(int voice);
    /// Moves the voice's sources on and writes its routes into the table.
    void tickVoice(const MoraVoice& voice, float random, float alternate, bool arpeggiated);

    std::array<LayerLfo, LAY_PRESET::numLfos> lfos;
    std::array<CModSource_MultistageEnvelope, LAY_PRESET::numEnvelopes> envelopes;
    std::array<CModSource_StepSequencer, LAY_PRESET::numStepModulators> stepModulators;
    std::array<ParamBuffer, LAY_PRESET::numFunctions> functionResults;
    MoraModMatrix routes;

private:
    std::array<IDSPModule*, numLayerSources> sourceModules();
    void startLfos(int voice);
    void tickVoiceModSources(int voice, bool arpeggiated);
    void tickLfo(int index, int voice, const auto& modulation);
    /// Calls `visit(module, record)` for each envelope and step modulator.
    void forEachShape(auto visit);

    SoundContext& context;
    const int layer;
    LAY_PRESET& record;
    ParamBuffer1 velocitySource, keySource, randomSource, alternateSource;
    MoraFuncMatrix functions;
    UsedLayerSources used;
    bool shapesStood = false;
};

/// Runs `rebuild` on the routes, and zeroes each destination that it leaves without one.
void rebuildWithoutResidue(const MoraModMatrix& routes, ModulationTable& table, auto rebuild) {
    const MoraModMatrix before = routes;
    rebuild();
    for (const auto& old : before.routes())
        if (std::ranges::count(routes.routes(), old.destination,
                               &MoraModMatrix::Route::destination) == 0)
            table.clear(old.destination);
}

} // namespace Kivo
