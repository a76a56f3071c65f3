#include "ui/widgets/waveforms/WaveformColumns.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Kivo {

std::vector<juce::Range<float>> reduceToColumns(std::span<const float> samples,
                                                const WaveformColumns& layout) {
    const int columns = std::max(layout.columns, 0);
    std::vector<juce::Range<float>> bars(static_cast<size_t>(columns));
    const double perColumn = std::max(layout.framesPerColumn, 1.0);
    const auto total = static_cast<int64_t>(samples.size());

    // The frames of each column once, from those of the neighbours that a bar reaches into too.
    const int reach = WaveformColumns::reach;
    const int spans = columns + 2 * reach;
    std::vector<std::optional<juce::Range<float>>> own(static_cast<size_t>(spans));
    const auto frameAt = [&](int span) {
        return static_cast<int64_t>(std::floor(layout.firstFrame + (span - reach) * perColumn));
    };
    for (int span = 0; span < spans; ++span) {
        const auto from = std::clamp(frameAt(span), int64_t(0), total);
        const auto to = std::clamp(std::max(frameAt(span + 1), frameAt(span) + 1), from, total);
        if (to > from) {
            const auto range = juce::FloatVectorOperations::findMinAndMax(
                samples.data() + from, static_cast<int>(to - from));
            if (std::isfinite(range.getLength()))
                own[static_cast<size_t>(span)] = range;
            else
                own[static_cast<size_t>(span)] = juce::Range<float>();
        }
    }

    // A bar reaches as high as the lower of the highest peaks within `reach` columns on its left
    // and within `reach` on its right, and as low likewise: the gaps between the peaks of a tone
    // that a column falls into fill, while a click or an onset stays in its own column, since on
    // one side of it nothing reaches that high.
    const auto within = [&](int from, int to) {
        auto range = juce::Range<float>(0.0f, 0.0f);
        for (int span = from; span <= to; ++span)
            if (const auto& own_ = own[static_cast<size_t>(span)])
                range = range.getUnionWith(*own_);
        return range;
    };
    for (int column = 0; column < columns; ++column) {
        const int span = column + reach;
        if (!own[static_cast<size_t>(span)])
            continue; // past the end of the audio
        const auto left = within(span - reach, span), right = within(span, span + reach);
        auto bar = juce::Range<float>(std::max(left.getStart(), right.getStart()),
                                      std::min(left.getEnd(), right.getEnd()));
        if (bar.getLength() < layout.thinnest)
            bar = bar.expanded(0.5f * (layout.thinnest - bar.getLength()));
        bars[static_cast<size_t>(column)] = bar;
    }
    return bars;
}

juce::Path traceColumns(std::span<const juce::Range<float>> bars, float gain) {
    // Through the middle of each column: a bar's extremes are reached within its own column, and
    // a rise from column to column is drawn as a slope rather than as steps.
    juce::Path outline;
    const int columns = static_cast<int>(bars.size());
    outline.preallocateSpace(3 * (2 * columns + 6));
    outline.startNewSubPath(0.0f, 0.0f);
    if (columns > 0)
        outline.lineTo(0.0f, bars.front().getEnd() * gain);
    for (int x = 0; x < columns; ++x)
        outline.lineTo(static_cast<float>(x) + 0.5f, bars[static_cast<size_t>(x)].getEnd() * gain);
    if (columns > 0) {
        outline.lineTo(static_cast<float>(columns), bars.back().getEnd() * gain);
        outline.lineTo(static_cast<float>(columns), bars.back().getStart() * gain);
    }
    for (int x = columns; x-- > 0;)
        outline.lineTo(static_cast<float>(x) + 0.5f,
                       bars[static_cast<size_t>(x)].getStart() * gain);
    if (columns > 0)
        outline.lineTo(0.0f, bars.front().getStart() * gain);
    outline.closeSubPath();
    return outline;
}

} // namespace Kivo
