/// The four-operator FM oscillator. Audio thread; `setPreset` must not overlap `process`.
#pragma once

#include "dsp/generators/fm/Decimator.h"
#include "dsp/generators/fm/FMAlgorithms.h"
#include "dsp/generators/fm/FMOperator.h"
#include "dsp/generators/stages/VoiceStages.h"

#include <vector>

namespace Kivo {

class FMGenerator final : public Generator {
public:
    template <typename T>
    using PerOperator = std::array<T, FMPreset::numOperators>;

    struct Controls : VoiceControls {
        PerOperator<FMOperatorModulation> operators{};
    };

    FMGenerator();

    /// Keeps a copy; sounding voices carry on with it. An unknown algorithm is silent, and an
    /// unknown waveform is the sine.
    void setPreset(const FMPreset& preset);

    void startVoice(int voice, const VoiceStart& start) override;
    void noteOff(int voice) override;
    void setControls(int voice, const Controls& controls) {
        voices[size_t(voice)].controls = controls;
    }
    void process(StereoBlock output, int voice) override;

    const Controls& getControls(int voice) const { return voices[size_t(voice)].controls; }
    float getVoiceNote(int voice) const { return getControls(voice).pitch; }

private:
    struct Voice {
        Controls controls;
        CachedPitchRatio pitchRatio;
        PerOperator<FMOperator> operators;
        Decimator toTwiceTheRate{0.255}; ///< has a whole octave for its transition
        Decimator toTheRate{0.01};
        VoiceShaper shaper;
        PannedMix mix;
    };

    void renderOperators(std::span<float> output, Voice& voice, double rate) const;

    FMPreset settings;
    PerOperator<FMHarmonics> harmonics;
    const Voice freshVoice{}; ///< so that no note has to design its decimators
    std::vector<Voice> voices;
};

} // namespace Kivo
