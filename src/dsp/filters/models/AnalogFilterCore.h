/// One voice of the analog-modelled filters: two saturating integrators at twice the sample rate,
/// a half-band decimator, and one-pole filters that steepen the slopes. Audio thread.
#pragma once

#include "dsp/core/stages/OnePole.h"
#include "dsp/filters/HalfBand.h"
#include "dsp/filters/models/FilterModule.h"

namespace Kivo {

/// The members of the family. A notch is the sum of a low and a high side.
enum class AnalogFilterKind {
    lowPass12,
    lowPass24,
    highPass12,
    highPass24,
    bandPass12,
    bandPass24,
    notchLowSide12,
    notchHighSide12,
    notchLowSide24,
    notchHighSide24,
    count
};

/// As constructed it is at rest. It keeps to one kind until it is replaced by a fresh one.
class VFX_AnalogFilter {
public:
    void process(StereoBlock block, AnalogFilterKind kind, FilterSettings settings,
                 float sampleRate);

private:
    /// Two samples in, their sum at half the rate out.
    struct Decimator {
        Stereo process(Stereo early, Stereo late);

        std::array<HalfBandSection<Stereo>, 2> direct, delayed;
        Stereo lastLate;
    };

    /// What follows from the cutoff and the resonance.
    struct Coefficients {
        float tuning = 0.0f;
        float coupling = 0.0f; ///< the resonance feedback
        float lowPassPole = 0.0f;
        float highPassPole = 0.0f;
    };

    template <AnalogFilterKind kind>
    class Designer;

    template <AnalogFilterKind kind>
    void run(StereoBlock block, FilterSettings settings, float sampleRate);

    Stereo first, second; ///< the integrators
    float tuning = 0.0f;
    Decimator decimator;
    std::array<OnePole<Stereo>, 2> lowPasses, highPasses;
    bool started = false;
};

} // namespace Kivo
