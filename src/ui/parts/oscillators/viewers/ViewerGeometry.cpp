/*
 * Works out positions, sizes and value conversions for the oscillator viewers, without drawing or
 * keeping any state. One group picks the preview's note and the pre-roll that lines up its window;
 * another lays out the FM boxes, the algorithm picker and the harmonics bars, and finds the box or
 * bar under a pointer; a third fits the wavetable stack to the component. Several functions are
 * inverse pairs, such as level and bar height or text and value, so a change to one side needs its
 * match in the other.
 */
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"

#include "base/text/TypedNumbers.h"
#include "dsp/generators/fm/FMAlgorithms.h"
#include "dsp/generators/fm/FMWaveforms.h"
#include "engine/Readouts.h"
#include "model/tables/FmDiagrams.h"

#include <algorithm>
#include <cmath>

namespace OSHelpers::OSC {
namespace {

constexpr float noVoiceVirtualAnalogNote = 52.0f;
constexpr float noVoiceFmNote = 30.0f;
constexpr float lowestFollowedNote = 36.0f, highestFollowedNote = 96.0f;

/// Samples of two periods of note 0 at 44.1 kHz, as the previews count them.
constexpr double periodOfNoteZero = 200.45454;
constexpr double periodOctaveOffset = 5.75;

// The FM diagram's margins and gaps, in pixels.
constexpr float boxLeft = 6.0f, boxTop = 11.0f, boxGap = 5.0f;
// Four boxes give up 4 * 3.75 = 15 pixels, which are the three gaps of 5 between them, so four
// cells exactly fill the size less its margin.
constexpr float boxWidthMargin = 12.0f, boxHeightMargin = 22.0f, boxShrink = 3.75f;

constexpr int pickerButtonSize = 25;
/// Button i of the picker; the cell at (3, 3) is left for the oversampling switch.
constexpr std::array<juce::Point<int>, Kivo::FMPreset::numAlgorithms> pickerPositions{{{31, 3},
                                                                                       {59, 3},
                                                                                       {87, 3},
                                                                                       {3, 31},
                                                                                       {31, 31},
                                                                                       {59, 31},
                                                                                       {87, 31},
                                                                                       {3, 59},
                                                                                       {31, 59},
                                                                                       {59, 59},
                                                                                       {87, 59}}};

constexpr float harmonicsMargin = 2.0f, harmonicsGap = 2.0f, harmonicsColumnShrink = 1.875f;

constexpr int fewestTraces = 32, mostTraces = 128;
constexpr int frameSamples = 128;

float sign(float x) {
    return x < 0.0f ? -1.0f : (x > 0.0f ? 1.0f : 0.0f);
}

} // namespace

juce::Path waveformToPath(std::span<const float> samples, juce::Rectangle<float> area, float step) {
    juce::Path path;
    const float centre = area.getCentreY();
    path.startNewSubPath(area.getX() - 2.0f, centre);
    const int columns = int(area.getWidth());
    if (!samples.empty() && columns > 0) {
        const double perColumn = double(samples.size()) * double(step) / double(columns);
        double position = 0.0;
        for (int column = 0; column < columns; ++column) {
            const auto begin = std::min(size_t(position), samples.size() - 1);
            position += perColumn;
            // Takes in at least one sample even when columns outnumber samples, which keeps the
            // divisor below above 0. As begin stops at size - 1, the lower bound never passes the
            // upper one, as std::clamp requires.
            const auto end = std::clamp(size_t(position), begin + 1, samples.size());
            double sum = 0.0;
            for (size_t i = begin; i < end; ++i)
                sum += samples[i];
            const auto mean = float(sum / double(end - begin));
            path.lineTo(area.getX() + float(column), centre - 0.5f * area.getHeight() * mean);
        }
    }
    path.lineTo(area.getRight() + 2.0f, centre);
    return path;
}

float virtualAnalogPreviewNote(std::optional<float> livePitch) {
    if (!livePitch)
        return noVoiceVirtualAnalogNote;
    // Squeezes the notes 36..96 into 42..70, so the number of cycles in the window varies less
    // than the pitch played.
    return std::clamp(*livePitch, lowestFollowedNote, highestFollowedNote) * 0.4666667f + 25.2f;
}

float fmPreviewNote(std::optional<float> liveNote) {
    if (!liveNote)
        return noVoiceFmNote;
    // Squeezes the notes 36..96 into 24..36, a single octave, so the period at most halves over
    // the whole range.
    return 0.2f * std::clamp(*liveNote, lowestFollowedNote, highestFollowedNote) + 16.8f;
}

double previewWindowPeriod(float note) {
    // At note 69 the exponent is 69 / 12 - 5.75 = 0 and the result 200.45 samples, two cycles of
    // 440 Hz. An octave lower, note 57 gives 400.9.
    return periodOfNoteZero / std::exp2(double(note) / 12.0 - periodOctaveOffset);
}

int previewPreRoll(double period) {
    // Written as a negated test so that NaN is refused along with zero and negative periods.
    if (!(period > 0.0))
        return 0;
    // Puts the window's middle on a period boundary, to within a sample: if half the window holds
    // 2.25 periods, 0.75 of one is skipped and the middle lies 3 periods after the start. If the
    // half is already whole, a full period is skipped.
    const double cycles = (previewLength / 2) / period;
    return int((1.0 - (cycles - std::floor(cycles))) * period);
}

juce::Rectangle<float> fmOperatorBox(juce::Rectangle<float> bounds, float column, float row) {
    const auto cell = [](float size, float margin) {
        // A size within the margin gives a negative box, which the hit test in fmOperatorAt cannot
        // match.
        return size - margin > 0.0f ? 0.25f * (size - margin) - boxShrink : -boxShrink;
    };
    const float width = cell(bounds.getWidth(), boxWidthMargin);
    const float height = cell(bounds.getHeight(), boxHeightMargin);
    return {bounds.getX() + boxLeft + (width + boxGap) * column,
            bounds.getY() + boxTop + (height + boxGap) * row, width, height};
}

std::optional<int> fmOperatorAt(int algorithm, juce::Rectangle<float> bounds,
                                juce::Point<float> point) {
    const auto diagram = getFmAlgorithmDiagram(algorithm);
    for (int op = 0; op < int(diagram.size()); ++op) {
        // The diagram lists the operators backwards: operator 0 is its last entry.
        const auto& entry = diagram[diagram.size() - 1 - size_t(op)];
        const auto box = fmOperatorBox(bounds, entry.x, entry.y);
        if (point.x >= box.getX() && point.x < box.getRight() && point.y >= box.getY() &&
            point.y < box.getBottom())
            return op;
    }
    return std::nullopt;
}

bool fmTakesFeedback(int algorithm, int op) {
    if (algorithm < 0 || algorithm >= Kivo::FMPreset::numAlgorithms || op < 0 ||
        op >= Kivo::FMPreset::numOperators)
        return false;
    return !Kivo::fmAlgorithms[size_t(algorithm)].isModulated(size_t(op));
}

juce::String fmStageTimeText(double value) {
    return getTimeText(std::clamp(value, 0.0, 127.0), Kivo::FMOperatorPreset::longestStageSeconds);
}

double fmStageTimeFromText(const juce::String& text) {
    return parseTimeText(text, Kivo::FMOperatorPreset::longestStageSeconds);
}

juce::String fmRatioText(double value) {
    return juce::String(value * 0.01, 2);
}

double fmRatioFromText(const juce::String& text) {
    // Ratios are kept in hundredths, so a typed 1.5 becomes 150.
    return std::round(Kivo::typedValue(text) * 100.0);
}

juce::String fmOffsetText(double value) {
    // Offsets are kept in tenths of a hertz but shown in whole ones: 254 reads "25 Hz", and
    // reading that text back gives 250.
    return juce::String(juce::roundToInt(value * 0.1)) + " Hz";
}

double fmOffsetFromText(const juce::String& text) {
    return std::round(Kivo::typedValue(text) * 10.0);
}

juce::Rectangle<int> fmPickerButton(int algorithm) {
    // A number out of range lands on the first or the last button.
    const auto at =
        pickerPositions[size_t(std::clamp(algorithm, 0, int(pickerPositions.size()) - 1))];
    return {at.x, at.y, pickerButtonSize, pickerButtonSize};
}

juce::Rectangle<float> harmonicsArea(juce::Rectangle<float> bounds) {
    return {bounds.getX() + harmonicsMargin, bounds.getY() + harmonicsMargin,
            std::max(0.0f, bounds.getWidth() - 2 * harmonicsMargin),
            std::max(0.0f, bounds.getHeight() - 2 * harmonicsMargin)};
}

std::array<juce::Rectangle<float>, numHarmonics> harmonicsColumns(juce::Rectangle<float> bounds) {
    auto rest = harmonicsArea(bounds);
    const float width = rest.getWidth() / numHarmonics - harmonicsColumnShrink;
    std::array<juce::Rectangle<float>, numHarmonics> columns;
    for (auto& column : columns) {
        // Both amounts are limited to what is left, so a narrow area yields columns of zero width
        // and not negative ones.
        column = rest.removeFromLeft(std::clamp(width, 0.0f, rest.getWidth()));
        rest.removeFromLeft(std::min(harmonicsGap, rest.getWidth()));
    }
    return columns;
}

std::optional<int> harmonicsColumnAt(juce::Rectangle<float> bounds, float x) {
    const auto columns = harmonicsColumns(bounds);
    // Both edges of a column count as hits, while a pointer in a gap belongs to no column.
    for (int i = 0; i < numHarmonics; ++i)
        if (columns[size_t(i)].getX() <= x && x <= columns[size_t(i)].getRight())
            return i;
    return std::nullopt;
}

float harmonicsLevelAt(juce::Rectangle<float> bounds, float y) {
    const auto area = harmonicsArea(bounds);
    const float half = area.getHeight() * 0.5f;
    if (half <= 0.0f)
        return 0.0f;
    // Squaring the distance gives small levels more room. In an area 80 high, 20 pixels above the
    // centre is v = 0.5 and level 0.25; harmonicsBarHeight takes the root and gets 20 pixels
    // again.
    const float v = std::clamp((area.getY() + half - y) / half, -1.0f, 1.0f);
    return sign(v) * v * v;
}

float harmonicsBarHeight(juce::Rectangle<float> bounds, float level) {
    return sign(level) * std::sqrt(std::abs(level)) * harmonicsArea(bounds).getHeight() * 0.5f;
}

void storeHarmonics(Kivo::FMOperatorPreset& op, const std::array<float, numHarmonics>& levels) {
    float sum = 0.0f;
    for (const float level : levels)
        sum += std::isfinite(level) ? std::abs(level) : 0.0f;
    // Levels whose absolute sum is at most 1 stay as they are; 1, 0.5 and 0.5 add up to 2 and are
    // stored as 0.5, 0.25 and 0.25. Non-finite levels count as 0 in the sum and in the result.
    const float scale = sum > 1.0f ? 1.0f / sum : 1.0f;
    Kivo::FMHarmonics::Levels stored;
    for (size_t i = 0; i < stored.size(); ++i)
        stored[i] = std::isfinite(levels[i]) ? levels[i] * scale : 0.0f;
    Kivo::setUserHarmonics(op, stored);
}

int wavetableTraceCount(int height) {
    // Height 54 gives 32 traces, 90 gives 96 and 108 gives 128.
    return std::clamp(int(float(height) * 16.0f / 9.0f - 64.0f), fewestTraces, mostTraces);
}

float wavetableLineScale(int height) {
    // Grows from 0.6 at height 54 to 1 at height 108, the heights at which the trace count meets
    // its own limits.
    return std::clamp(float(height) / 135.0f + 0.2f, 0.6f, 1.0f);
}

float wavetableStackAlpha(int traces) {
    // The more traces overlap, the fainter each is: 0.3 for 32 and 0.15 for 128.
    return std::clamp(0.35f - 0.0015625f * float(traces), 0.15f, 0.3f);
}

FrameGeometry wavetableFrameGeometry(float width, float height, float position, bool oneFrame) {
    const float m = std::min(width, height);
    // The distance that the start moves right and up between positions 0 and 1; the result's field
    // of the same name is a separate value, 2/9 of m.
    const float amplitude = oneFrame ? m : 0.4f * m;
    const float xStep = oneFrame ? width / frameSamples : 0.9f * m / frameSamples;
    const float yStep = oneFrame ? 0.0f : 0.225f * m / frameSamples;
    const float extent = oneFrame ? width : 0.9f * m;
    // In a stack of 200 by 100, position 0 starts at (35, 58.75) and position 1 at (75, 18.75).
    // With one frame, position 0.5 starts at the left edge at half the height.
    return {.x0 = (width - (extent + amplitude)) / 2.0f + position * amplitude,
            .y0 = (height - amplitude - frameSamples * yStep) / 2.0f + amplitude -
                  position * amplitude,
            .xStep = xStep,
            .yStep = yStep,
            .amplitude = m * 2.0f / 9.0f};
}

std::pair<float, float> startPhaseRange(juce::Rectangle<float> area, int minimum, int maximum,
                                        bool reversed) {
    float from = 0.01f * float(minimum), to = 0.01f * float(maximum);
    // The first value still belongs to the minimum, so it is the larger one when reversed: 10 and
    // 40 over a width of 200 from x = 0 give 20 and 80, or reversed 180 and 120.
    if (reversed) {
        from = 1.0f - from;
        to = 1.0f - to;
    }
    return {area.getX() + from * area.getWidth(), area.getX() + to * area.getWidth()};
}

} // namespace OSHelpers::OSC
