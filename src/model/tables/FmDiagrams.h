/// How the FM oscillator's editors draw an algorithm: where each of the four operator boxes sits
/// and which operators it modulates. Any thread.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace OSHelpers::OSC {

/// One operator box of an algorithm's diagram.
struct FmDiagramEntry {
    float x, y; ///< in box widths, to the right and downwards
    /// The boxes that this one modulates, by letter: A is the fourth entry, B the third, C the
    /// second. Zero-padded; an empty label marks a box that goes to the output.
    std::array<char, 4> label;

    std::string_view modulates() const {
        return {label.data(), size_t(std::ranges::find(label, '\0') - label.begin())};
    }
};

/// The four entries of algorithm 0..10; empty for any other number.
std::vector<FmDiagramEntry> getFmAlgorithmDiagram(int algorithm);

} // namespace OSHelpers::OSC
