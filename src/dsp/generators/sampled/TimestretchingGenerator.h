/// Plays a sample at the host's tempo whatever the key. Audio thread; `setMode` is for whoever
/// holds the engine lock.
#pragma once

#include "dsp/generators/sampled/SampleGeneratorBase.h"
#include "dsp/generators/sampled/TimeStretcher.h"
#include "dsp/generators/stages/VoiceStages.h"

namespace Kivo {

/// Voices borrow their stretcher from a small pool until `stopVoice`; one that gets none is silent.
class TimestretchingGenerator final : public SampleGeneratorBase {
public:
    static constexpr int numStretchers = 8;

    struct Controls : VoiceControls {
        double stretch = 1.0;   ///< sample tempo over host tempo; 1 unless finite and positive
        float formant = 0.0f;   ///< semitones, -36..36; for the "Pro" mode
        bool wrapPitch = false; ///< folds every key into the octave around the root
    };

    /// Stops all voices and builds the pool, which is empty until then. `blockValue` is the
    /// oscillator's `stretchOrder`; it chooses the window of the "Pro" mode.
    void setMode(TimeStretchMode mode, int blockValue = TimeStretcher::defaultBlockValue);

    void setControls(int voice, const Controls& controls) {
        voices[size_t(voice)].controls = controls;
    }
    void stopVoice(int voice) override;
    std::vector<int> getPlayPositions(int voice) const override;

private:
    struct Voice {
        Controls controls;
        TimeStretcher* stretcher = nullptr;
        int readPosition = 0;        ///< the next frame to feed, well ahead of what is heard
        double playPosition = 0.0;   ///< the frame that is heard
        Relaxed<int> shownFrame = 0; ///< that frame for displays on other threads, 0 when silent
        VoiceShaper shaper;
        PannedMix mix;
    };

    void begin(int voice, const Zone& zone, const VoiceStart& start) override;
    void render(StereoBlock output, int voice, const Zone& zone) override;
    void moveTo(int voice, const Zone& zone) override;

    TimeStretcher::Ratios ratiosFor(const Controls& controls, const Zone& zone) const;
    void readSource(StereoBlock input, int& position, const Zone& zone) const;

    std::array<std::unique_ptr<TimeStretcher>, numStretchers> stretchers;
    std::vector<TimeStretcher*> idleStretchers;
    std::vector<Voice> voices = std::vector<Voice>(maxVoices);
};

} // namespace Kivo
