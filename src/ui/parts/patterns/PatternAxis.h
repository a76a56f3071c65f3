/// The time axis that the strips of a pattern editor share, as pure functions: how wide a step
/// may be, how far the view may scroll, where the overview's window lies, and what a stored view
/// from the host counts as. Any thread.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace PatternAxis {

/// However the user zooms, the view shows between these many steps.
inline constexpr int fewestVisibleSteps = 8;
inline constexpr int mostVisibleSteps = 64;
/// Rows of grids that have them, in pixels.
inline constexpr float lowestRow = 4.1f, highestRow = 25.0f;

/// Limited to [visible / most, visible / fewest]; the lower bound wins when the two cross.
float limitStepWidth(float stepWidth, float visibleWidth, int fewest = fewestVisibleSteps,
                     int most = mostVisibleSteps);

/// Limited to [0, max(0, steps × step width − visible width)], so that no gap follows the last
/// step.
float limitScroll(float scroll, int steps, float stepWidth, float visibleWidth);

/// The step width that fits the pattern into the view, or none when there is nothing to fit.
std::optional<float> fittingStepWidth(int steps, float visibleWidth);

/// No view is wide enough to show a step wider than this, in pixels.
inline constexpr float widestStep = 2048.0f;

/// A stored step width or row height that is not finite, not above 0 or wider than any view
/// could show was never stored.
std::optional<float> storedSize(float stored);
/// A stored step width as `storedSize` takes it; one that is still the record's default was
/// never chosen by the user either, so the view fits the pattern instead of a width meant for
/// some other grid.
std::optional<float> storedStepWidth(float stored, float recordDefault);
/// A stored scroll that is not finite or is negative counts as 0.
float storedScroll(float stored);

/// The part of `inner` that the grid's view shows, given the grid's whole width and the range it
/// shows; empty when there is nothing to show.
juce::Rectangle<float> overviewWindow(juce::Rectangle<float> inner, double totalWidth,
                                      double visibleStart, double visibleEnd);

/// The width that a drag of the overview's edge asks for the steps, from the window's width and
/// the step width at the press; none for a window that is not above 0 wide.
std::optional<float> stepWidthForWindow(float startWindowWidth, float startStepWidth,
                                        float newWindowWidth);

} // namespace PatternAxis
