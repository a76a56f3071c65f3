/// The rules of the oscillator viewers that need no window: traces from samples, the pitches and
/// windows of the previews, the FM diagram's boxes, the harmonics bars and the wavetable stack.
/// Pure functions, for any thread.
#pragma once

#include "model/preset/FMPreset.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <span>

namespace OSHelpers::OSC {

/// One point per pixel column at the mean of the column's samples, between two points on the
/// centre line just outside the area. Every sample counts once, however the columns split them.
juce::Path waveformToPath(std::span<const float> samples, juce::Rectangle<float> area,
                          float step = 1.0f);

// Previews ----------------------------------------------------------------------------------------

/// The note that a virtual-analog preview plays: 52 without a voice, else the voice's pitch
/// squeezed from 36..96 into 42..70.
float virtualAnalogPreviewNote(std::optional<float> livePitch);
/// The note of an FM preview: 30 without a voice, else 36..96 squeezed into 24..36.
float fmPreviewNote(std::optional<float> liveNote);
/// Samples of the window that a preview of this note shows, at 44.1 kHz.
double previewWindowPeriod(float note);
/// What is played and dropped before the window, so that its middle starts a period.
int previewPreRoll(double period);

inline constexpr int previewLength = 2048;
inline constexpr double previewRate = 44100.0;

// The FM diagram ----------------------------------------------------------------------------------

/// The box of the operator at (column, row) of a diagram drawn into `bounds`.
juce::Rectangle<float> fmOperatorBox(juce::Rectangle<float> bounds, float column, float row);

/// The operator (0 is A) whose box holds the point, boxes half-open on the right and bottom, or
/// none; none too for an algorithm outside the eleven.
std::optional<int> fmOperatorAt(int algorithm, juce::Rectangle<float> bounds,
                                juce::Point<float> point);

/// Whether the operator of the algorithm takes feedback: exactly those that nothing modulates.
/// False for an algorithm or operator out of range.
bool fmTakesFeedback(int algorithm, int op);

/// The texts of an operator's envelope times, 0..127, as the generator plays them: "971 ms",
/// "1.9 s"; and the value nearest to a typed time, in milliseconds when it ends in "ms".
juce::String fmStageTimeText(double value);
double fmStageTimeFromText(const juce::String& text);
/// The ratio dial shows hundredths, the offset dial tenths of a hertz.
juce::String fmRatioText(double value);
double fmRatioFromText(const juce::String& text);
juce::String fmOffsetText(double value);
double fmOffsetFromText(const juce::String& text);

/// The eleven buttons of the algorithm picker, relative to it.
juce::Rectangle<int> fmPickerButton(int algorithm);

// The harmonics -----------------------------------------------------------------------------------

inline constexpr int numHarmonics = Kivo::FMOperatorPreset::numHarmonics;

/// The bar area inside the bounds, and its sixteen columns from the left.
juce::Rectangle<float> harmonicsArea(juce::Rectangle<float> bounds);
std::array<juce::Rectangle<float>, numHarmonics> harmonicsColumns(juce::Rectangle<float> bounds);
/// The column under x, or none.
std::optional<int> harmonicsColumnAt(juce::Rectangle<float> bounds, float x);
/// The level that a drag to y draws: 1 at the top, 0 at the middle, -1 at the bottom, squared.
float harmonicsLevelAt(juce::Rectangle<float> bounds, float y);
/// The height of a bar above (positive) or below the middle line.
float harmonicsBarHeight(juce::Rectangle<float> bounds, float level);

/// Scales the levels so that their magnitudes add up to at most 1, and derives the two tables that
/// the generator plays from them.
void storeHarmonics(Kivo::FMOperatorPreset& op, const std::array<float, numHarmonics>& levels);

// The wavetable stack -----------------------------------------------------------------------------

/// How many frames a stack this high shows, 32..128, and how thick it strokes them.
int wavetableTraceCount(int height);
float wavetableLineScale(int height);
/// The opacity of each frame of a stack of this many.
float wavetableStackAlpha(int traces);

/// Where a 128-sample cycle at table position 0..1 lies in a viewer of this size.
struct FrameGeometry {
    float x0, y0, xStep, yStep, amplitude;
};
FrameGeometry wavetableFrameGeometry(float width, float height, float position, bool oneFrame);

// The sample view ---------------------------------------------------------------------------------

/// The start-phase range as x positions over the area; the reversing modes mirror it.
std::pair<float, float> startPhaseRange(juce::Rectangle<float> area, int minimum, int maximum,
                                        bool reversed);

} // namespace OSHelpers::OSC
