/// What every filter model shares: a mode, three controls, and each voice's offsets to them. The
/// audio thread drives it; displays may read the controls at any time.
#pragma once

#include "dsp/core/IDSPModule.h"
#include "dsp/core/Relaxed.h"

#include <array>

namespace Kivo {

/// The controls of one voice, each 0..1.
struct FilterSettings {
    float cutoff = 0.0f;
    float resonance = 0.0f;
    float drive = 0.0f; ///< saturation, bend or damping, as the model takes it

    bool operator==(const FilterSettings&) const = default;
};

/// The order of the families among the modes of a model that has all four.
enum class FilterResponse { lowPass, highPass, bandPass, notch };

/// Filters work in place, on blocks of any length.
class FilterModule : public IDSPModule {
public:
    enum class Param { cutoff, resonance, drive, count };

    /// Chooses among the model's modes, under the engine lock. Never allocates.
    virtual void setType(int /*mode*/) {}

    void setParameter(ParamIndex index, float value) final;
    float getParameter(ParamIndex index) const final;
    void setVoiceParameter(ParamIndex index, int voice, float value) final;

    /// A control with the voice's offset, limited to 0..1.
    float getEffectiveParameter(Param name, int voice) const {
        return clamp01(controls[size_t(name)] + offsets[size_t(voice)][size_t(name)]);
    }

    /// Brings the voice to rest and takes away its offsets.
    void noteOn(int voice) final;
    void reset() final;
    /// A new rate brings every voice to rest.
    void setSampleRate(float rate) override;

protected:
    virtual void clearVoice(int voice) = 0;

    FilterSettings settingsOf(int voice) const {
        return {getEffectiveParameter(Param::cutoff, voice),
                getEffectiveParameter(Param::resonance, voice),
                getEffectiveParameter(Param::drive, voice)};
    }

    /// For models that sample their controls in `tick`, where an offset counts only once.
    FilterSettings takeSettings(int voice) {
        const auto settings = settingsOf(voice);
        offsets[size_t(voice)] = {};
        return settings;
    }

private:
    using Controls = std::array<Relaxed<float>, size_t(Param::count)>;

    Controls controls{1.0f, 0.0f, 0.0f}; ///< wide open
    std::array<Controls, maxVoices> offsets{};
};

/// The cutoff control of the ladder and analog models: three decades, from 22.05 Hz to 22.05 kHz.
inline float threeDecadesToHz(float cutoff) {
    return 22.05f * fastPowf(1000.0f, cutoff);
}

/// The cutoff control of the multimode and comb models: 128 semitones up from MIDI note 0.
inline float keyRangeToHz(float cutoff, float tuningHz = float(concertPitchHz)) {
    return noteToHz(128.0f * cutoff, tuningHz);
}

/// The share of a saturation setting that a state-variable filter can bear: none of it once the
/// tuning coefficient has reached one half.
inline float saturationAtTuning(float saturation, float tuning) {
    return (1.0f - 2.0f * std::min(0.5f, tuning)) * saturation;
}

/// Saturation slows an integrator while `level` is small, which bends the waveform.
inline Stereo saturatingGain(Stereo level, float amount) {
    return (1.0f - amount) + amount * abs(level);
}

/// Above full scale that gain keeps growing, so a very loud signal can make the state run away.
inline bool hasRunAway(Stereo state) {
    constexpr float largestState = 1e6f;
    return !(std::abs(state.left) <= largestState && std::abs(state.right) <= largestState);
}

} // namespace Kivo
