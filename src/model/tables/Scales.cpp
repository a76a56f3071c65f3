#include "model/tables/Scales.h"

namespace OSHelpers {
namespace {

using namespace Kivo;

/// What each semitone above the root plays, by `ScaleType` from major on.
constexpr std::array<int8_t, semitonesPerOctave> builtInScales[] = {
    {0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11},  // major
    {0, 0, 2, 3, 3, 5, 5, 7, 8, 8, 10, 10}, // minor
    {0, 0, 2, 3, 3, 5, 5, 7, 7, 9, 10, 10}, // dorian
    {0, 1, 1, 3, 3, 5, 5, 7, 8, 8, 10, 10}, // phrygian
    {0, 0, 2, 2, 4, 6, 6, 7, 7, 9, 9, 11},  // lydian
    {0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 10, 10}, // mixolydian
    {0, 1, 1, 3, 3, 5, 6, 6, 8, 8, 10, 10}, // locrian
};

} // namespace

int quantizeToScale(int note, const SCALE_PRESET& scale) {
    const auto type = scale.type;
    if (type < ScaleType::custom || type > ScaleType::locrian)
        return note;

    const auto& degrees = type == ScaleType::custom
                              ? scale.customNotes
                              : builtInScales[int(type) - int(ScaleType::major)];
    const int aboveRoot =
        ((note - scale.root) % semitonesPerOctave + semitonesPerOctave) % semitonesPerOctave;
    return std::clamp(note - aboveRoot + degrees[size_t(aboveRoot)], 0, highestNote);
}

} // namespace OSHelpers
