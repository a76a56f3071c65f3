/// How the waveform views reduce audio to one bar per pixel column, and the outline that draws
/// those bars. A bar spans at least the lowest and the highest sample of its own frames, and the
/// gaps between peaks that lie within `reach` columns on both of its sides: wherever a cycle is
/// narrower than five columns every bar reaches the tone's peaks and a steady tone draws an even
/// band, where bars of their own frames alone would catch a peak now and then and beat against
/// the tone as if it trembled. A click or the onset of a sound, with nothing as loud on one side,
/// keeps to its own columns. The outline meets each bar in the middle of its column rather than
/// at its edge, where the antialiasing would halve it. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <span>
#include <vector>

namespace Kivo {

struct WaveformColumns {
    /// Columns on either side over which a bar bridges the gap between two peaks.
    static constexpr int reach = 4;

    double firstFrame = 0.0;      ///< of the audio, at the left edge of the first column
    double framesPerColumn = 1.0; ///< taken as at least 1
    int columns = 0;
    float thinnest = 0.0f; ///< in sample units: a thinner bar grows to this about its middle
};

/// One range per column, each including 0 so that every bar touches the zero line; a column past
/// the end of the audio is the empty range at 0.
std::vector<juce::Range<float>> reduceToColumns(std::span<const float> samples,
                                                const WaveformColumns& layout);

/// The filled outline of the bars, through the middle of each column: x in columns (column k from
/// k to k + 1), y in sample units times `gain`.
juce::Path traceColumns(std::span<const juce::Range<float>> bars, float gain = 1.0f);

} // namespace Kivo
