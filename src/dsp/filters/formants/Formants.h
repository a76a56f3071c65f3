/// The sung vowels, and the filter sections along a path through five of them. Building a table
/// takes a few tens of microseconds and no memory; a finished one may be read from any thread.
#pragma once

#include "dsp/core/stages/Biquad.h"

#include <array>

namespace Kivo {

inline constexpr int numVowels = 7;

/// The vowels that a fader passes from 0 to 1. Vowel 0 in the last slots leaves them out.
struct VowelPath {
    static constexpr size_t numSlots = 5;

    /// Between two neighbouring vowels.
    struct Point {
        int from, to;
        float progress;
    };

    Point at(float fader) const;
    /// The correction that makes all vowels about equally loud.
    float levelDecibelsAt(float fader) const;

    bool operator==(const VowelPath&) const = default;

    std::array<int, numSlots> vowels{2, 3, 4, 5, 6};
};

/// A vowel is five resonances on a spectrum that two low-passes have tilted.
template <typename Section>
struct VowelSections {
    std::array<Section, 2> lowPasses{};
    std::array<Section, 5> formants{};
};

class FormantTable {
public:
    using Entry = VowelSections<BiquadCoefficients>;

    /// The default path at the reference rate. Built once per process, by the first caller.
    static const FormantTable& standard();

    void build(const VowelPath& path, float sampleRate);
    Entry at(float fader) const;

private:
    static constexpr int numPositions = 128;
    std::array<Entry, numPositions> entries;
};

} // namespace Kivo
