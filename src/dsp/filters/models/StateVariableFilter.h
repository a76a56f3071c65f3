/// The "eco" layer filters: one-pole, two-pole and four-pole, as cheap as a filter gets. Threads as
/// `FilterModule`.
#pragma once

#include "dsp/filters/models/FilterModule.h"

namespace Kivo {

/// Twelve modes: each `FilterResponse` at 6, 12 and 24 dB per octave. Any other passes the audio.
/// A voice is closed until its first `tick`.
class CFilter_StateVariable final : public FilterModule {
public:
    void setType(int newMode) override { mode = newMode; }
    void tick(int voice) override { voices[size_t(voice)].settings = takeSettings(voice); }
    void process(StereoBlock block, int voice) override;

    /// A Chamberlin stage, its band output with inverted sign. The 6 dB modes use `low` and `high`
    /// of the first as the memories of their one-poles.
    struct Stage {
        Stereo low, high, band;
    };

    struct Coefficients {
        float tuning = 0.0f;
        float damping = 0.0f;
    };

    struct Voice {
        Stage first, second;
        Coefficients smoothed;
        FilterSettings settings;
        bool primed = false;
    };

private:
    void clearVoice(int voice) override { voices[size_t(voice)] = {}; }

    int mode = 2; ///< the 24 dB low-pass
    std::array<Voice, maxVoices> voices{};
};

} // namespace Kivo
