/// The reverbs' shimmer: it transposes their output and hands it back to their input, so that the
/// tail climbs or falls with every pass. Built off the audio thread and used on it, at the
/// reference rate.
#pragma once

#include "dsp/core/stages/OnePole.h"
#include "dsp/effects/reverb/StereoModDelay.h"
#include "dsp/effects/reverb/shimmer/PhaseVocoder.h"

namespace Kivo {

class SpectralPitchShifter {
public:
    /// Any other value transposes nothing.
    enum class Mode {
        single, ///< both sides by the interval
        split,  ///< left by the interval, right by its inversion
        both,   ///< both sides by both
    };

    /// `voiceGain` is the level at which the signal enters the transposing voices.
    explicit SpectralPitchShifter(float voiceGain);

    /// Starts from silence when switched on.
    void setEnabled(bool on);
    void setMode(Mode newMode) { mode = newMode; }
    void setInterval(float semitones);
    void setFeedback(float gain) { feedback = gain; }

    void clear();

    /// Adds what has been queued to the reverb's input block.
    void addFeedback(StereoBlock block);
    /// Queues the reverb's output block, which stays as it is.
    void process(StereoBlock output);

private:
    struct Voice {
        void process(StereoBlock block, Stereo ratios);

        PhaseVocoder left, right;
    };

    void bandLimit(StereoBlock block);
    void transpose(StereoBlock block);
    float matchingGain(StereoBlock block);

    /// Frames that must be waiting before any is taken, so that no block finds too few.
    static constexpr int queueReserve = 66;
    static_assert(queueReserve >= maxSubBlock);

    const float voiceGain;
    bool enabled = false;
    Mode mode = Mode::single;
    float ratio = 2.0f;
    float feedback = 0.0f;

    DcBlocker<Stereo> dcBlocker;
    OnePole<Stereo> lowCut, highCut;
    PeakFollower inputLevel, outputLevel;
    Voice firstVoice, secondVoice;
    CStereoModDelay_32 chorus;
    DelayLine<Stereo> queue{queueReserve + maxSubBlock};
    int queued = 0;
};

} // namespace Kivo
