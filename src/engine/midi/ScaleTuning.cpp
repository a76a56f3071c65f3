#include "engine/midi/ScaleTuning.h"

#include "framework/notes/MidiChannel.h"

#include <cmath>

namespace Kivo {
namespace {

/// Only the first word counts; the format allows any remark behind it.
double centsOf(const juce::String& line) {
    const auto word = line.initialSectionNotContaining(" \t");
    if (word.containsChar('.'))
        return word.getDoubleValue();

    const double above = word.upToFirstOccurrenceOf("/", false, false).getDoubleValue();
    const double below = word.containsChar('/')
                             ? word.fromFirstOccurrenceOf("/", false, false).getDoubleValue()
                             : 1.0;
    return above > 0.0 && below > 0.0 ? 1200.0 * std::log2(above / below) : NAN;
}

/// The lines behind the description, which may be empty, and the note count.
juce::StringArray pitchLinesOf(juce::StringArray lines) {
    lines.trim();
    lines.strings.removeIf([](const juce::String& line) { return line.startsWithChar('!'); });
    lines.remove(0);
    lines.removeEmptyStrings();
    lines.remove(0);
    return lines;
}

} // namespace

Result<std::vector<float>> pitchesFromScale(const juce::StringArray& lines, int rootNote) {
    std::vector<double> degrees{0.0}; // cents above the root; the last one is the period
    for (const auto& line : pitchLinesOf(lines)) {
        degrees.push_back(centsOf(line));
        if (!std::isfinite(degrees.back()))
            return Error{line.quoted() + " is not a pitch"};
    }

    const int numSteps = static_cast<int>(degrees.size()) - 1;
    std::vector<float> pitches;
    for (int note = 0; numSteps > 0 && note < numMidiNotes; ++note) {
        const int degree = juce::negativeAwareModulo(note - rootNote, numSteps);
        const int periods = (note - rootNote - degree) / numSteps;
        const double cents = periods * degrees.back() + degrees[degree];
        pitches.push_back(static_cast<float>(rootNote + cents / 100.0));
        if (!std::isfinite(pitches.back()))
            return Error{"its pitches are out of range"};
    }
    return pitches;
}

} // namespace Kivo
