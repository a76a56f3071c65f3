/// The plain sample oscillator: cubic interpolation, four directions and unison. Audio thread.
#pragma once

#include "dsp/generators/sampled/SampleGeneratorBase.h"
#include "dsp/generators/stages/Unison.h"
#include "dsp/generators/stages/VoiceStages.h"

#include <optional>

namespace Kivo {

class CGenerator_SamplePlayer final : public SampleGeneratorBase {
public:
    struct Controls : VoiceControls {
        /// Tempo sync: host tempo over sample tempo, which then takes the place of the pitch.
        /// One that is not finite and positive is silent.
        std::optional<double> ratio = {};
    };

    void applySettings(const OSC_PRESET& preset) override;
    void setControls(int voice, const Controls& controls) {
        voices[size_t(voice)].controls = controls;
    }

    /// One for each unison copy.
    std::vector<int> getPlayPositions(int voice) const override;

private:
    struct Copy {
        int64_t phase = 0;           ///< see `FramePhase`
        Relaxed<int> shownFrame = 0; ///< the frame of `phase`, for displays on other threads
        bool backwards = false;
        PannedMix mix;
    };

    struct Voice {
        Controls controls;
        CachedPitchRatio pitchRatio;
        VoiceShaper shaper;
        Unison::PerCopy<Copy> copies;
    };

    void begin(int voice, const Zone& zone, const VoiceStart& start) override;
    void render(StereoBlock output, int voice, const Zone& zone) override;
    void moveTo(int voice, const Zone& zone) override;

    Unison::PerCopy<int> startFrames(const Zone& zone, const VoiceStart& start) const;
    static void showPositions(Voice& voice);
    bool renderCopy(StereoBlock block, Copy& copy, const Zone& zone, double framesPerSample) const;
    void turnAtBoundary(Copy& copy, const Zone& zone) const;
    void read(std::span<float> output, const Zone& zone, int channel, int64_t phase,
              int64_t step) const;

    Unison unison;
    SampleDirection direction = SampleDirection::forward;
    std::vector<Voice> voices = std::vector<Voice>(maxVoices);
};

} // namespace Kivo
