/// Plays a sample like an early sampler: few bits, a low rate and no interpolation. Audio thread.
#pragma once

#include "dsp/generators/sampled/SampleGeneratorBase.h"
#include "dsp/generators/stages/VoiceStages.h"

namespace Kivo {

class RetroGenerator final : public SampleGeneratorBase {
public:
    struct Controls : VoiceControls {
        RETRO_PRESET preset{};
        float bitsOffset = 0.0f; ///< modulation, as a share of the knob's range
        float rateOffset = 0.0f; ///< likewise
    };

    void setControls(int voice, const Controls& controls) {
        voices[size_t(voice)].controls = controls;
    }
    std::vector<int> getPlayPositions(int voice) const override;

private:
    struct Voice {
        Controls controls;
        CachedPitchRatio pitchRatio;
        double position = 0.0;       ///< frames
        Relaxed<int> shownFrame = 0; ///< of `position`, for displays on other threads
        VoiceShaper shaper;
        PannedMix mix = PannedMix::fadingIn();
    };

    void begin(int voice, const Zone& zone, const VoiceStart& start) override;
    void render(StereoBlock output, int voice, const Zone& zone) override;
    void moveTo(int voice, const Zone& zone) override;

    int frameValue(const Zone& zone, int channel, int frame) const;

    std::vector<Voice> voices = std::vector<Voice>(maxVoices);
};

} // namespace Kivo
