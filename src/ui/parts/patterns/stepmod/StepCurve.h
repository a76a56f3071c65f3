/// The geometry of the step-modulator editor as pure functions: where a step's value line lies,
/// which value a pointer height gives, and the contour's glide from one step to the next as one
/// point per pixel column. Any thread.
#pragma once

#include "model/Modulators.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace StepCurve {

inline constexpr int highestValue = 127;

/// The steps that the engine plays, whatever the count byte says.
int numSteps(const STEPSEQUENCER_PRESET& record);
/// A step's value as the editor shows it: the engine's bipolar byte, negative drawn as 0.
int valueOf(const STEPSEQUENCER_PRESET& record, int step);

/// How far the glide has come at `fraction` (0..1) of a step, for the record's contour
/// (-127..127): 0 gives a straight ramp, positive reaches the new value early, negative late.
float glide(float fraction, int contour);

/// One y for each pixel column 0..width of a grid `height` pixels high.
std::vector<float> curve(const STEPSEQUENCER_PRESET& record, int width, int height);

/// The grid's drawing height, less a pixel above and below.
int innerHeight(int height);
/// The grab handle at a value's tip, and the shortest value bar.
int handleHeight(int height);
/// Pixels of step `step`'s column, [left, right).
juce::Range<int> columnOf(int step, float stepWidth);
/// The value that a pointer at `y` sets: the top gives 127, the handle's foot at the bottom 0.
int valueAt(float y, int height);
/// The top of a value's grab handle.
int handleTop(int value, int height);

} // namespace StepCurve
