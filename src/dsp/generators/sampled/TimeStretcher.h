/// Changes the length and the pitch of a stereo stream independently. Create it off the audio
/// thread; nothing else allocates.
#pragma once

#include "dsp/core/StereoBlock.h"
#include "model/Oscillator.h"

#include <memory>

namespace Kivo {

/// There is no latency to allow for: the first frame out belongs to the first frame in, because a
/// stretcher asks for as much input ahead as it needs. Feeding it silence flushes it.
class TimeStretcher {
public:
    struct Ratios {
        static constexpr double shortestTime = 1.0 / 16.0, longestTime = 16.0;
        static constexpr double highestPitch = 32.0;
        /// The least for time x pitch, which is the stretch before resampling.
        static constexpr double leastStretch = 0.1;

        /// Within what every stretcher has made room for.
        Ratios limited() const {
            const double length = std::clamp(time, shortestTime, longestTime);
            return {length, std::clamp(pitch, leastStretch / length, highestPitch), formant};
        }

        double time = 1.0;    ///< frames out per frame in
        double pitch = 1.0;   ///< of frequencies
        double formant = 1.0; ///< of the spectral envelope, where that is kept apart from the pitch
    };

    /// "Solo" and "Efficient" splice the waveform; "Pro" works on the spectrum and keeps the
    /// formants. Any other mode is "Efficient".
    static std::unique_ptr<TimeStretcher> create(TimeStretchMode mode, float sampleRate);

    virtual ~TimeStretcher() = default;

    /// Forgets the stream so far.
    virtual void restart() = 0;

    /// Before every block, with `limited` ratios.
    virtual void setRatios(const Ratios& ratios) = 0;

    /// Whether more must be fed before that many frames, at most `maxSubBlock`, can be read.
    virtual bool needsInput(int framesWanted) = 0;

    /// At most `maxSubBlock` frames.
    virtual void feed(StereoBlock input) = 0;
    virtual void read(StereoBlock output) = 0;
};

} // namespace Kivo
