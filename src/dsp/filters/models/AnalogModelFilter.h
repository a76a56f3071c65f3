/// The "vintage" layer filters, which give each voice an analog-modelled core. Threads as
/// `FilterModule`.
#pragma once

#include "dsp/filters/models/AnalogFilterCore.h"

namespace Kivo {

/// Eight modes: each `FilterResponse` at 12 and 24 dB per octave. Any other passes the audio.
/// Drive makes the cutoff dip with the signal; in a notch it sets the width.
class CFilter_AAVfx final : public FilterModule {
public:
    /// Another mode brings all voices to rest.
    void setType(int newMode) override;
    void process(StereoBlock block, int voice) override;

private:
    struct Voice {
        VFX_AnalogFilter core;
        VFX_AnalogFilter highSide; ///< of a notch
    };

    void clearVoice(int voice) override { voices[size_t(voice)] = {}; }

    int mode = -1;
    std::array<Voice, maxVoices> voices;
};

} // namespace Kivo
