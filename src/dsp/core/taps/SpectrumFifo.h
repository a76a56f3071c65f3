/// A tap that a view reads as spectra. Threads as `ScopeFifo`.
#pragma once

#include "dsp/core/taps/ScopeFifo.h"

#include <span>

namespace Kivo {

/// It is no larger than a plain tap: the window and the transform are shared by the process.
class SpectrumFifo : public ScopeFifo {
public:
    static constexpr int windowSize = 2048;
    static constexpr int numBins = windowSize / 2;

    using ScopeFifo::ScopeFifo;

    /// Analyses the oldest `windowSize` frames and moves on by `hop`; a full-scale sine reads -6
    /// dB. False when too few frames are ready.
    bool readSpectrum(std::span<float, numBins> decibels, int hop);
};

} // namespace Kivo
