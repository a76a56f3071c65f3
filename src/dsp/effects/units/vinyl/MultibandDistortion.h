/// A three-band waveshaper with solo and mute per band. With its mix at 0 it gives the all-pass sum
/// of its bands, which keeps a dry path in phase with a shaped one. Prepared off the audio thread,
/// run on it.
#pragma once

#include "dsp/core/Smoother.h"
#include "dsp/core/stages/ThreeBandSplit.h"
#include "dsp/effects/units/vinyl/FXLibrary.h"

namespace Kivo::libFX {

class libFXMBDistortion final : public CFXBase {
public:
    static constexpr int numBands = 3;

    enum Param {
        mix,
        lowCrossoverHz,
        highCrossoverHz,
        soloFirst, ///< and the two after it, one per band
        muteFirst = soloFirst + numBands,
        driveFirst = muteFirst + numBands,
        gainDecibelsFirst = driveFirst + numBands,
    };

    /// Every band is off until a solo or a mute is set, and silent until its drive is set.
    libFXMBDistortion();

    void setSampleRate(float rate) override;
    void setParameter(int index, float value) override;
    void reset() override;
    void process(StereoBlock block) override;

private:
    /// y = g a x (k + |x|) / (x^2 + 1 + (k - 1)|x|) + c x, within -1..1.
    struct Shaper {
        float k = 0.0f, a = 1.0f, c = 0.0f, g = 0.0f;
        Shaper() = default;
        explicit Shaper(float drive);
        float operator()(float x) const;
    };

    void solo(int band, bool on);
    void mute(int band, bool on);
    void updateEnables();
    void tuneCrossovers();

    Smoother mixGain, lowCrossover, highCrossover;
    std::array<Smoother, numBands> gains;
    std::array<bool, numBands> soloed{}, muted{};
    std::array<float, numBands> enables{};
    std::array<Shaper, numBands> shapers;
    ThreeBandSplit split;
    /// Gives the low band the phase that the upper crossover gives the others, so that the three
    /// sum to an all-pass.
    juce::dsp::LinkwitzRileyFilter<float> lowAlign;
};

} // namespace Kivo::libFX
