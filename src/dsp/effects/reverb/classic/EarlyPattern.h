/// The early reflections of the classic reverb: the input, diffused once, twice and three times, is
/// scattered into the future by a pattern of taps. Built off the audio thread and used on it.
#pragma once

#include "dsp/effects/reverb/classic/StereoAllpass.h"

#include <vector>

namespace Kivo {

class CPattern_32 {
public:
    struct Tap {
        float ms, gain;
        float pan; ///< 0 is left and 1 right; beyond that the far side is inverted
    };

    /// One tap for each input channel.
    using Row = std::array<Tap, 2>;

    /// All from 0 to 1.
    struct Shape {
        float size;    ///< scales the times
        float width;   ///< 0.5 keeps the pans as they are
        float density; ///< how strong the last taps are
        float decay;   ///< below 1 the later taps fade faster
    };

    CPattern_32();

    /// Up to seven rows. Clear after a change of rows or size.
    void setPattern(std::span<const Row> rows, const Shape& shape);
    void clear();
    void process(StereoBlock block);

private:
    struct PlacedTap {
        unsigned delay = 0;
        Stereo gains;
    };

    static constexpr size_t maxRows = 7;
    static constexpr unsigned horizon = 32768; ///< frames: 743 ms

    void scatter(std::span<const float> source, const PlacedTap& tap);

    std::array<CAllpass_32, 3> diffusers;
    std::array<std::array<PlacedTap, 2>, maxRows> taps;
    size_t numRows = 0;
    std::vector<Stereo> future = std::vector<Stereo>(horizon);
    unsigned now = 0;
};

} // namespace Kivo
