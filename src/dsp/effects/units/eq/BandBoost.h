/// The three-band tone control of an effect group: low, mid and high around one moving crossover.
/// Audio thread; the editor reads the spectrum tap.
#pragma once

#include "dsp/core/Effect.h"
#include "dsp/core/stages/Chamberlin.h"
#include "dsp/core/taps/SpectrumFifo.h"

#include <array>

namespace Kivo::fx {

enum class BandBoostParam {
    crossover, ///< 50 Hz to 4 kHz
    low,       ///< each gain is 0.6 e^v per stage, about unity at 0.51
    mid,
    high,
    count
};

/// Always active. Two identical state-variable stages run in series on each channel.
class LMH_Equalizer final : public Effect<BandBoostParam> {
public:
    LMH_Equalizer();

    void reset() override;
    void restart(int numSamples) override;
    void process(StereoBlock block) override;

    SpectrumFifo tap{ScopeFifo::viewSize};
    Relaxed<bool> tapEnabled = false; ///< set while the editor shows the spectrum

private:
    using Stages = std::array<Chamberlin<float>, 2>;
    std::array<Stages, 2> channels; ///< left, right
};

} // namespace Kivo::fx
