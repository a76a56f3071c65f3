/// The wavetable oscillator: morphs between frames, warps their phase and overlays a synced copy.
/// Audio thread; a loader may install a table while nothing renders.
#pragma once

#include "dsp/generators/stages/Unison.h"
#include "dsp/generators/stages/VoiceStages.h"
#include "dsp/generators/wavetable/WavetableOscillator.h"

#include <vector>

namespace Kivo {

/// Its post stage and DC blocker work on the whole output block, so they also shape what the
/// oscillators before it have put there. Presets rely on that.
class WavetableGenerator final : public Generator {
public:
    /// Each is the knob plus its modulation, and is limited here.
    struct Controls : VoiceControls {
        float position = 0.0f; ///< 0..1, from the first frame to the last
        float sync = 0.0f;     ///< 0..1
        float bend = 0.0f;     ///< -0.5..0.5
        float formant = 0.0f;  ///< -1..1
        float remix = 0.0f;    ///< 0..1
        float mirror = 0.0f;   ///< 0..1
    };

    WavetableGenerator();

    /// See `WavetablePreset` for the limits. Throws `std::bad_alloc`, and then keeps its table.
    void loadFrames(std::span<const float> data, int frameSize, int frameCount);

    /// Without a table the generator is silent. Not on the audio thread: it may free the old one.
    void setPreset(WavetablePreset::Ptr table) { preset = std::move(table); }
    WavetablePreset::Ptr getPreset() const { return preset; }
    size_t getMemorySize() const { return preset ? preset->getMemorySize() : 0; }

    /// For displays, which want to draw the table as it is.
    void disableDcBlocker() { blocksDc = false; }

    void applySettings(const OSC_PRESET& settings) override { unison = Unison::from(settings); }
    void startVoice(int voice, const VoiceStart& start) override;
    void setControls(int voice, const Controls& controls) {
        voices[size_t(voice)].controls = controls;
    }
    void process(StereoBlock output, int voice) override;

    const Controls& getControls(int voice) const { return voices[size_t(voice)].controls; }
    float getVoicePosition(int voice) const { return clamp01(getControls(voice).position); }

private:
    struct Copy {
        WavetableOscillator oscillator;
        CachedPitchRatio pitchRatio;
        PannedMix mix;
    };

    struct Voice {
        Controls controls;
        CachedPitchRatio syncRatio;
        bool moved = false; ///< the position has jumped, so the rest of the note is not steady
        VoiceShaper shaper;
        DcBlocker<Stereo> dcBlocker;
        Unison::PerCopy<Copy> copies;
    };

    void addCopies(StereoBlock output, Voice& voice) const;

    WavetablePreset::Ptr preset;
    Unison unison;
    bool blocksDc = true;
    std::vector<Voice> voices;
};

} // namespace Kivo
