/// What a waveform view drew of a steady tone: the rows that each pixel column's painting reaches,
/// and the columns where that painting falls short of the tone's peaks.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Kivo::test {

inline juce::AudioBuffer<float> steadySine(double hertz, float amplitude, int frames,
                                           double rate = 44100.0) {
    juce::AudioBuffer<float> audio(1, frames);
    for (int frame = 0; frame < frames; ++frame)
        audio.setSample(0, frame,
                        amplitude * float(std::sin(2.0 * std::numbers::pi * hertz * frame / rate)));
    return audio;
}

/// The topmost and bottommost row of a column nearer the waveform's colour than the background's;
/// -1 for both where the column has none.
struct DrawnColumn {
    int top = -1, bottom = -1;
};

inline std::vector<DrawnColumn> drawnColumns(const juce::Image& image, juce::Rectangle<int> lane,
                                             juce::Colour wave, juce::Colour background) {
    const auto distance = [](juce::Colour a, juce::Colour b) {
        return std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
               std::abs(a.getBlue() - b.getBlue());
    };
    std::vector<DrawnColumn> columns(size_t(lane.getWidth()));
    for (int x = lane.getX(); x < lane.getRight(); ++x)
        for (int y = lane.getY(); y < lane.getBottom(); ++y) {
            const auto pixel = image.getPixelAt(x, y);
            if (distance(pixel, wave) >= distance(pixel, background))
                continue;
            auto& column = columns[size_t(x - lane.getX())];
            column.top = column.top < 0 ? y : column.top;
            column.bottom = y;
        }
    return columns;
}

/// The columns where the painting over one cycle about them, `cycleColumns` wide, misses the rows
/// of the tone's peaks by more than `tolerance` rows; with `eachBelow`, where a cycle spans no
/// more than that many columns, every column must reach both peaks on its own. The first and the
/// last cycle, which the audio's ends cut, are not looked at.
inline std::vector<int> columnsShortOfPeaks(const std::vector<DrawnColumn>& columns,
                                            double cycleColumns, int peakRow, int troughRow,
                                            int tolerance, double eachBelow = 0.0) {
    const int half = cycleColumns <= eachBelow ? 0 : int(std::ceil(cycleColumns / 2.0));
    std::vector<int> short_;
    const int width = int(columns.size());
    const int margin = std::max(half, int(std::ceil(cycleColumns)));
    for (int x = margin; x < width - margin; ++x) {
        int top = std::numeric_limits<int>::max(), bottom = -1;
        for (int near = x - half; near <= x + half; ++near) {
            if (columns[size_t(near)].top >= 0)
                top = std::min(top, columns[size_t(near)].top);
            bottom = std::max(bottom, columns[size_t(near)].bottom);
        }
        if (std::abs(top - peakRow) > tolerance || std::abs(bottom - troughRow) > tolerance)
            short_.push_back(x);
    }
    return short_;
}

} // namespace Kivo::test
