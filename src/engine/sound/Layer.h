/// One of the 16 layers as it plays: the modules that its voices run through, its keys and its bus.
/// Audio thread, and holders of the engine lock; displays may read envelopes and meters at any
/// time.
#pragma once

#include "dsp/filters/LayerFilter.h"
#include "dsp/filters/VoiceDistortion.h"
#include "engine/effects/GroupMeters.h"
#include "engine/sound/Bus.h"
#include "engine/sound/LayerModulators.h"
#include "engine/sound/OscillatorSlots.h"
#include "engine/sound/SectionModifiers.h"
#include "engine/sound/notes/ArpEngine.h"

namespace Kivo {

class Layer {
public:
    Layer(SoundContext& context, int index);

    // What the image says right now.

    bool isActive() const { return record.properties.active != 0; }
    /// Switched off on the routing page: it follows the keys, but starts no voices.
    bool isBypassed() const { return features.layerOff != 0; }
    bool triggersOn(TriggerMode event) const { return record.properties.triggerMode == event; }
    /// The preset's when that is on, else the layer's own when that is; else null.
    const ARP_PRESET* activeArpeggiator() const;
    /// Likewise; a sequence never glides.
    const PORTAMENTO_PRESET* activePortamento() const;
    /// The effect group that it feeds, or none when it goes straight to the main group.
    std::optional<int> fxGroup() const;

    /// Draws whether a note sounds.
    bool passesProbability() const;
    /// The note in the instance's scale, if that applies to notes of this kind.
    int scaled(int note, ScaleMode kind) const;

    // The commit.

    /// Marks the layer active in the image and lists `slots`.
    void updateActivity(const OscillatorSlots& oscillators);
    /// Enters the critical region by itself, and only for a new type.
    void updateFilters();
    void updateKeyRange();

    // The voices.

    /// Hands the envelopes and the drive their knobs.
    void applyControls(const SectionModifiers& sections);
    /// The slots that the next voice plays.
    SlotMask chooseSlots();
    void restartSlotCycle() { slotCycle = 0; }
    void startVoice(int voice);
    /// Restarts the envelopes of a voice that glides on.
    void retriggerVoice(int voice);
    void releaseVoice(int voice);

    struct Filter {
        LayerFilter module;
        CModSource_DAHDSR envelope;
        std::array<float, 2> parallelGain{}; ///< left and right
    };

    const int index;
    LAY_PRESET& record;
    MidiChannel& keys;
    SlotMask slots; ///< those that it uses and that are loaded and on
    ArpEngine arpEngine{keys};

    std::array<Filter, LAY_PRESET::numFilters> filters;
    CFilter_Distortion distortion;
    CModSource_DAHDSR ampEnvelope;
    LayerModulators modulators;

    float lastPitch = 60.0f; ///< where the next polyphonic glide starts
    bool alternate = false;  ///< flips with every voice

    Bus bus;
    LevelPair peaks;
    ScopeFifo scope{ScopeFifo::viewSize};

private:
    void restartEnvelopes(int voice);

    SoundContext& context;
    const FEATURE_MATRIX_LINE& features;
    int slotCycle = 0; ///< the place in `slots` of the one last chosen
};

using Layers = std::array<Layer, numLayers>;

} // namespace Kivo
