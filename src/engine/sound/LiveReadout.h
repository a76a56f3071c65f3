/// What the editor's live displays may know of the playing engine: where the voices of a layer
/// are in its envelopes, and the phases and playheads of its modulators. Read without the engine
/// lock, for drawing only; the values may be a control tick old. Made by `OS::getLiveReadout`,
/// which holds the state mutex for the read-out's life, so that none is made while a load runs.
/// For the message thread.
#pragma once

#include "dsp/generators/OscillatorGenerators.h"
#include "dsp/modulators/DAHDSR.h"
#include "engine/sound/voices/FedControls.h"

#include <mutex>
#include <optional>
#include <vector>

namespace Kivo {

class SoundEngine;

/// The envelopes of a layer that `GUI_ADSRVisualizer` marks.
enum class LayerEnvelope { amp, filter1, filter2 };

class LiveReadout {
public:
    LiveReadout(const SoundEngine& engine, std::unique_lock<std::recursive_mutex> held)
        : engine(engine), held(std::move(held)) {}

    /// A voice that is heard now, and where it is in one envelope.
    struct EnvelopeVoice {
        DahdsrStage stage = DahdsrStage::idle;
        float progress = 0.0f;           ///< in the stage, 0..1
        float left = 0.0f, right = 0.0f; ///< its output gains
    };
    /// The layer's voices that are heard (none that a strum or an arpeggio still holds back).
    std::vector<EnvelopeVoice> envelopeVoices(int layer, LayerEnvelope which) const;

    /// The times of one of a layer's envelopes as its module plays them now, modifiers
    /// included, in units of 15 s, and its sustain level 0..1.
    struct EnvelopeShape {
        float attack = 0.0f, decay = 0.0f, sustain = 0.0f, release = 0.0f;
    };
    /// All zeros for a layer out of range.
    EnvelopeShape envelopeShape(int layer, LayerEnvelope which) const;

    struct LfoState {
        int voice = 0;      ///< the module's voice slot that the values come from
        float phase = 0.0f; ///< cycles, 0..1
        float value = 0.0f; ///< bipolar output
    };
    /// The LFO of the layer's display voice, or of the shared slot while the arpeggiator
    /// restarts it; none while the layer sounds no voice.
    std::optional<LfoState> layerLfo(int layer, int lfo) const;

    /// Of the display voice, in the envelope's time units (0..1 of its points' times).
    std::optional<float> envelopePosition(int layer, int envelope) const;
    /// Of the display voice, in steps.
    std::optional<float> stepPosition(int layer, int stepModulator) const;

    /// What an oscillator's display reads of a slot: its generators, a counted hold of its
    /// sample, and the newest voice that sounds it in the layer (in any layer for -1).
    struct OscillatorState {
        const OscillatorGenerators& generators;
        Multisample::Ptr multisample; ///< null for a slot that plays no sample
        std::optional<int> voice;
    };
    /// None for a slot or layer out of range.
    std::optional<OscillatorState> oscillator(int layer, int slot) const;

    /// The controls, of the class of the slot's first generator, that the engine last gave one
    /// of its voices. The generator's own copy is the audio thread's; this one can be read at any
    /// time. Nothing for a slot out of range, and for a tick or so after a display first asks
    /// for the voice.
    template <typename Controls>
    std::optional<FedControls::Reading<Controls>> fedControls(int slot, int voice) const {
        if (slot < 0 || slot >= numOscillators)
            return std::nullopt;
        return fedControlsOf(slot).template read<Controls>(voice);
    }

private:
    FedControls& fedControlsOf(int slot) const;

    const SoundEngine& engine;
    std::unique_lock<std::recursive_mutex> held;
};

} // namespace Kivo
