/// Shifts the pitch of one channel by moving its partials to other bins. Built off the audio thread
/// and used on it.
#pragma once

#include "dsp/core/FFT.h"
#include "dsp/core/Lanes.h"

#include <array>

namespace Kivo {

class PhaseVocoder {
public:
    static constexpr size_t frameSize = 2048;
    static constexpr size_t overlap = 8;
    static constexpr size_t hopSize = frameSize / overlap;

    PhaseVocoder();

    void clear();
    /// Works in place, about a frame late. At a ratio of 1 the output is three quarters as loud.
    void process(std::span<float> samples, float ratio);

private:
    static constexpr size_t numBins = frameSize / 2 + 1;

    using Frame = std::array<float, frameSize>;
    /// Padded to whole lanes.
    template <typename T>
    using PerBin = std::array<T, numBins - 1 + numLanes>;

    struct Partials {
        PerBin<float> magnitude{};
        PerBin<float> advance{}; ///< cycles per hop
    };

    void processFrame(float ratio);
    Partials analyse(const PerBin<Complex>& bins);
    static Partials transpose(const Partials& partials, float ratio);
    void synthesise(const Partials& partials, PerBin<Complex>& bins);

    static const Frame& hannWindow();

    RealFFT fft{frameSize};
    const Frame& window;
    Frame input{};  ///< its last hop is being filled
    Frame output{}; ///< its first hop is being played
    size_t filled = 0;
    PerBin<float> analysedPhase{}, synthesisedPhase{}; ///< cycles
};

} // namespace Kivo
