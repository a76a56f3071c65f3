/// Changes the length and the pitch of a stereo stream independently. Create it off the audio
/// thread; nothing else allocates.
#pragma once

#include "dsp/core/StereoBlock.h"
#include "model/preset/Oscillator.h"

#include <memory>

namespace Kivo {

/// A library stretches the stream to time x pitch, and a cubic reader then transposes it. The
/// libraries' own transposers would hear a bend late; one of them jumps whenever the pitch crosses
/// the root key, and the other allocates.
///
/// There is no latency to allow for: the first frame out belongs to the first frame in, because a
/// stretcher asks for as much input ahead as it needs. Feeding it silence flushes it.
class TimeStretcher {
public:
    struct Ratios {
        /// Within what every stretcher has made room for.
        Ratios limited() const {
            const double length = std::clamp(time, 1.0 / longestTime, longestTime);
            return {length, std::clamp(pitch, leastStretch / length, highestPitch), formant};
        }

        double time = 1.0;    ///< frames out per frame in
        double pitch = 1.0;   ///< of frequencies
        double formant = 1.0; ///< of the spectral envelope, where that is kept apart from the pitch
    };

    /// The block value of an oscillator that stretches in "Pro" mode (its `stretchOrder`).
    static constexpr int defaultBlockValue = 128;

    /// "Solo" and "Efficient" splice the waveform; "Pro" works on the spectrum and keeps the
    /// formants, with the window that `blockValue` picks (`spectralWindowFor`). Any other mode is
    /// "Efficient", which has no use for the block value.
    static std::unique_ptr<TimeStretcher> create(TimeStretchMode mode, float sampleRate,
                                                 int blockValue = defaultBlockValue);

    /// The spectral library fixes its window when it is made and offers two: a short one, and its
    /// standard multi-resolution window, which resolves low notes more finely and keeps more of a
    /// stretched hit's peak, at about four times the cost. The block value (8 for high-pitched
    /// material to 512 for low) picks the nearest on a logarithmic scale: the short window stands
    /// for 128, the standard one for 512, so 256 and above are standard.
    enum class SpectralWindow { shortWindow, standard };
    static constexpr SpectralWindow spectralWindowFor(int blockValue) {
        constexpr int geometricMean = 256; // of 128 and 512
        return blockValue >= geometricMean ? SpectralWindow::standard : SpectralWindow::shortWindow;
    }

    virtual ~TimeStretcher() = default;

    /// Forgets the stream so far.
    void restart();

    /// Before every block, with `limited` ratios. After the first block of a stream the library's
    /// stretch follows by at most `maxStretchStep` per block.
    void setRatios(const Ratios& ratios);

    /// Whether more must be fed before that many frames, at most `maxSubBlock`, can be read.
    bool needsInput(int framesWanted) { return framesReady() < framesPassedBy(framesWanted); }

    /// At most `maxSubBlock` frames.
    virtual void feed(StereoBlock input) = 0;
    void read(StereoBlock output);

protected:
    static constexpr double longestTime = 16.0, highestPitch = 32.0;
    static constexpr double leastStretch = 0.1, mostStretch = 64.0; ///< of time x pitch
    static constexpr int mostFramesPerRead = int(highestPitch) * maxSubBlock + 1;

    /// A splicer that has gathered the long input of a high tempo turns all of it into output at
    /// once when the tempo falls far: up to seconds of it, more than its buffers were grown for.
    /// Gliding keeps each block's burst small, and lags too little to be heard.
    static constexpr double maxStretchStep = 1.2;

    // The library's side.
    virtual void clear() = 0;
    virtual void setStretch(double stretch, double formantScale) = 0;
    virtual int framesReady() = 0;
    virtual void take(StereoBlock frames) = 0;

private:
    static constexpr int numPoints = 4;

    int framesPassedBy(int outputFrames) const { return int(fraction + outputFrames * pitch); }

    double pitch = 1.0;
    double stretch = 1.0;  ///< what the library was last told: time x pitch, gliding
    double fraction = 0.0; ///< of the way from the second point to the third
    bool fresh = true;

    /// The four points around the read position, then the frames that one read moves past.
    std::array<float, numPoints + mostFramesPerRead> left{}, right{};
};

} // namespace Kivo
