/// One band of an effect group's equaliser: a stereo second-order section of one of nine shapes.
/// Audio thread; the editor draws its curve with `computeBand` and reads the spectrum tap.
#pragma once

#include "dsp/core/Effect.h"
#include "dsp/core/stages/Biquad.h"
#include "dsp/core/taps/SpectrumFifo.h"
#include "dsp/core/taps/TapRoom.h"

#include <array>

namespace Kivo::fx {

enum class EqualizerParam {
    type,      ///< `Equalizer::Shape`, as a float
    frequency, ///< share of 22050 Hz, used within 10..18000 Hz
    q,         ///< the bandwidth in octaves for the band shapes, the slope for the shelves
    gain,      ///< 0..1 is -24..24 dB
    count
};

class Equalizer final : public Effect<EqualizerParam> {
public:
    /// The numbers that presets store. Any number beyond these is a high shelf.
    enum class Shape {
        lowPass,
        highPass,
        bandPass,  ///< its peak follows the gain
        bandPass2, ///< its skirt follows the gain
        notch,
        peak,
        lowShelf,
        highShelf,
        allPass
    };

    Equalizer() = default;

    /// The band's coefficients, for the editor's curve as well.
    static BiquadCoefficients computeBand(int shape, float hz, float decibels, float q,
                                          float sampleRate);

    /// The room that the tap grows into for a view; the band has no delay memory.
    EffectMemoryPtr makeMemory() const override {
        return tapRoom::makeMemory(std::array<const ScopeFifo*, 1>{&tap});
    }
    /// Sizes the tap for a view, with the room that `makeMemory` made.
    EffectMemoryPtr activateWith(EffectMemoryPtr memory) override;
    EffectMemoryPtr releaseMemory() override;
    void reset() override;
    void setSampleRate(float rate) override;
    void restart(int numSamples) override;
    void process(StereoBlock block) override;

    SpectrumFifo tap;
    Relaxed<bool> tapEnabled = false; ///< set while the editor shows the spectrum

private:
    void parameterChanged(Param, float) override { dirty = true; }

    bool dirty = true;
    Biquad<Stereo> section;
};

} // namespace Kivo::fx
