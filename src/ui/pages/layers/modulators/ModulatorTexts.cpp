/*
 * Turns raw modulator values into display texts and transforms envelope points in place. The speed
 * functions either pick a note name from a table by the value's share of the range, or compute a
 * rate and print it with a unit. Inputs are clamped before they choose a table entry, and
 * non-finite floats count as 0, so odd record values still give a text. EnvelopeModify is separate
 * from this and changes only the points in use.
 */
#include "ui/pages/layers/modulators/ModulatorTexts.h"

#include "dsp/modulators/ModulatorRate.h"
#include "model/tables/TempoSync.h"

#include <algorithm>
#include <cmath>

namespace ModulatorTexts {
namespace {

constexpr const char* lfoNoteNames[] = {
    "4/1",  "3/1",  "2/1",  "1/1",  "1/2",  "1/4",  "1/8",  "1/16",
    "4/1T", "3/1T", "2/1T", "1/1T", "1/2T", "1/4T", "1/8T", "1/16T",
    "4/1D", "3/1D", "2/1D", "1/1D", "1/2D", "1/4D", "1/8D", "1/16D",
};
constexpr const char* shapeNoteNames[] = {
    "16/1",  "8/1",  "4/1",  "3/1",  "2/1",  "1/1",  "1/2",  "1/4",  "1/8",  "1/16",
    "16/1T", "8/1T", "4/1T", "3/1T", "2/1T", "1/1T", "1/2T", "1/4T", "1/8T", "1/16T",
    "16/1D", "8/1D", "4/1D", "3/1D", "2/1D", "1/1D", "1/2D", "1/4D", "1/8D", "1/16D",
};
// The step names and the envelope's sync lengths are picked by the same index rule, so the two
// tables must have equally many entries.
static_assert(std::size(shapeNoteNames) == Kivo::envelopeSyncLengths.size());

/// f = a v^2 + b: 0.025 Hz at 0, 100 Hz at 127.
constexpr float lfoSpeedCurve = 0.006198462f, lfoSlowestHz = 0.025f;
// Taken off the table size before scaling, so that a full share of 1 lands on the last entry and
// not one past it: 30 - 0.01 gives 29.99, index 29.
constexpr float justBelowOne = 0.01f;

juce::String format(const char* pattern, double value) {
    return juce::String::formatted(pattern, value);
}

/// Seconds as "40 ms" below a second, else in the given pattern.
juce::String seconds(double value, const char* longPattern) {
    if (value < 1.0)
        return juce::String(juce::roundToInt(value * 1000.0)) + " ms";
    return format(longPattern, value);
}

// Maps a share of 0 to 1 onto equal slices of the table. With 30 names, 0.5 gives 14.995, index
// 14, "2/1T".
template <size_t Size>
const char* entry(const char* const (&names)[Size], double share) {
    const double clamped = std::clamp(std::isfinite(share) ? share : 0.0, 0.0, 1.0);
    return names[std::min(size_t(clamped * (double(Size) - justBelowOne)), Size - 1)];
}

} // namespace

// With sync, 64 gives 64/127 * 23.99 = 12.09, index 12, "1/2T". Without it, the square law gives
// finer control at the slow end: 64 is about 25.4 Hz, 127 is 100 Hz.
juce::String lfoSpeed(int value, bool synced) {
    if (synced) {
        const float share = float(std::clamp(value, 0, 127)) * (1.0f / 127.0f);
        return lfoNoteNames[std::min(
            size_t(share * (float(std::size(lfoNoteNames)) - justBelowOne)),
            std::size(lfoNoteNames) - 1)];
    }
    const float v = float(std::clamp(value, 0, 127));
    return format("%.3g Hz", double(v * v * lfoSpeedCurve + lfoSlowestHz));
}

juce::String stepSpeed(float value) {
    return entry(shapeNoteNames, double(value));
}

juce::String envelopeSpeed(float value, bool synced) {
    if (synced)
        return stepSpeed(value);
    const double v = std::clamp(std::isfinite(value) ? double(value) : 0.0, 0.0, 1.0);
    return seconds(1.0 / Kivo::freeRateHz(float(v)), "%.3g s");
}

// With sync the position is scaled by four times the table length, so halfway along a length of 1
// reads "2". Without sync it is a share of the period, 1 / rate.
juce::String envelopeTime(float position, float speed, bool synced) {
    const double x = std::isfinite(position) ? double(position) : 0.0;
    const float v = std::clamp(std::isfinite(speed) ? speed : 0.0f, 0.0f, 1.0f);
    if (synced) {
        const auto& lengths = Kivo::envelopeSyncLengths;
        const size_t index =
            std::min(size_t((float(lengths.size()) - justBelowOne) * v), lengths.size() - 1);
        return format("%.2g", x * 4.0 * double(lengths[index]));
    }
    return seconds(x / double(Kivo::freeRateHz(v)), "%.2g s");
}

} // namespace ModulatorTexts

namespace EnvelopeModify {

void apply(MULTISTAGE_ENV_PRESET& record, Action action) {
    // The count is capped at the array's capacity, so a record with too large a count can't lead
    // past its points.
    const size_t count = std::min<size_t>(record.numPoints, MULTISTAGE_ENV_PRESET::maxPoints);
    auto points = std::span(record.points).first(count);
    const auto each = [&](auto change) {
        for (auto& point : points)
            change(point);
    };
    switch (action) {
    case Action::half:
        each([](Kivo::EnvelopePoint& p) { p.time *= 0.5f; });
        break;
    case Action::twice:
        // Times stop at 1, so points beyond 0.5 all end up there, and a later "half" doesn't bring
        // their spacing back.
        each([](Kivo::EnvelopePoint& p) { p.time = std::min(p.time * 2.0f, 1.0f); });
        break;
    // Rounds each time to the nearest grid line: on a grid of 8, 0.3 becomes 2.4, then 2, then
    // 0.25. Neighbouring points can end on the same time.
    case Action::quantize: {
        const float grid = record.gridX > 0 ? float(record.gridX) : 1.0f;
        each([grid](Kivo::EnvelopePoint& p) {
            p.time = std::nearbyint(p.time * grid) * (1 / grid);
        });
        break;
    }
    case Action::invertX:
        each([](Kivo::EnvelopePoint& p) { p.time = 1.0f - p.time; });
        // Mirroring turns rising times into falling ones, so the order is reversed to make them
        // rise again: 0, 0.2, 1 becomes 1, 0.8, 0 and then 0, 0.8, 1.
        std::reverse(points.begin(), points.end());
        break;
    case Action::invertY:
        each([](Kivo::EnvelopePoint& p) { p.level = 1.0f - p.level; });
        break;
    }
}

} // namespace EnvelopeModify
