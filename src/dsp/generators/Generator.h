/// What the engine drives: the source of one oscillator's sound, for all voices. Audio thread;
/// settings arrive under the engine lock, and the editor's displays run instances of their own.
#pragma once

#include "dsp/core/IDSPModule.h"
#include "model/preset/Oscillator.h"

namespace Kivo {

class Zone;

/// How a note begins.
struct VoiceStart {
    float position = 0.0f;      ///< as a share of the cycle or of the sample
    float randomRange = 0.0f;   ///< how much a random start may add to it
    const Zone* zone = nullptr; ///< what a sample-based generator plays; it must outlive the note
};

/// What every generator is told per voice and tick: the knobs with their modulation added.
/// Each generator's `Controls` extends this with its own.
struct VoiceControls {
    float pitch = concertPitchNote; ///< semitones, as MIDI notes
    float level = 1.0f;             ///< the knob, 0..1; its taper is the generator's
    float gain = 1.0f;              ///< a plain factor on top: zones, layer gain and mute
    float pan = 0.5f;               ///< 0 is left, 1 is right
    float drive = 0.0f;             ///< 0..1
    float asymmetry = 0.0f;         ///< limited to 0..1 here
    float fold = 0.0f;              ///< limited to 0..1 here
    float unisonDetune = 0.0f;      ///< -1..1
    float unisonWidth = 0.0f;       ///< 0..1

    /// The taper of all but FM and wavetable: unity at 0.707, +6 dB at the top.
    float squaredTaperGain() const { return 2.0f * level * level * gain; }
};

/// The life of a voice: `startVoice`; then the concrete class's `setControls` once per tick and
/// `process` once per sub-block, for as long as `isVoiceActive`; `noteOff` when the key is let go;
/// `stopVoice` when the engine frees it. None of these allocates or locks.
class Generator : public IDSPModule {
public:
    /// Takes over what is not modulated, after every edit of the oscillator.
    virtual void applySettings(const OSC_PRESET&) {}

    /// Forgets all that the voice was doing, its controls included.
    virtual void startVoice(int voice, const VoiceStart& start) = 0;
    void noteOn(int voice) final { startVoice(voice, {}); }

    /// Gives back whatever the voice has borrowed.
    virtual void stopVoice(int /*voice*/) {}

    /// A tuning that is not positive counts as concert pitch.
    void setFrequency(double hz) final { IDSPModule::setFrequency(hz > 0.0 ? hz : concertPitchHz); }
};

/// Scratch space for one sub-block, on the stack and not cleared.
class WorkBlock {
public:
    StereoBlock mono(int numFrames) { return {{left, size_t(numFrames)}, {}}; }
    StereoBlock stereo(int numFrames) {
        return {{left, size_t(numFrames)}, {right, size_t(numFrames)}};
    }

private:
    alignas(16) float left[maxSubBlock];
    alignas(16) float right[maxSubBlock];
};

/// `semitonesToRatio` for a pitch that mostly stands still.
class CachedPitchRatio {
public:
    double operator()(float semitones) {
        if (semitones != lastSemitones) {
            lastSemitones = semitones;
            ratio = std::exp2(semitones / 12.0);
        }
        return ratio;
    }

private:
    float lastSemitones = 0.0f;
    double ratio = 1.0;
};

} // namespace Kivo
