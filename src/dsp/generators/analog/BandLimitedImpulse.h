/// A minimum-phase impulse without anything above the Nyquist frequency, which stands in for the
/// sharp corners of a waveform. Built on first use, off the audio thread; then read from any.
#pragma once

#include <array>

namespace Kivo {

class BandLimitedImpulse {
public:
    static constexpr int numTaps = 32;
    static constexpr int numOffsets = 64; ///< positions between two samples

    static const BandLimitedImpulse& get();

    /// Adds `height` times the impulse of an event that lies `age` (0 to below 1) of a sample
    /// before `destination[0]`. Its `numTaps` values sum to `height`.
    void addImpulse(float* destination, float height, float age) const {
        add(impulses, destination, height, age);
    }

    /// Adds what turns a sharp step of `height` at that moment into a band-limited one.
    void addStepResidue(float* destination, float height, float age) const {
        add(stepResidues, destination, height, age);
    }

private:
    /// One more row than offsets, to interpolate towards.
    using Table = std::array<std::array<float, numTaps>, numOffsets + 1>;

    BandLimitedImpulse();
    static void add(const Table& table, float* destination, float height, float age);

    Table impulses, stepResidues;
};

} // namespace Kivo
