/// The rules of the editable envelope that need no window: how a bent segment runs, the level at
/// a time, how fast a drag bends, what the wheel does to the times, and how the points may be
/// added, deleted and moved. Plain functions on a list of points, for the message thread.
#pragma once

#include "model/Modulators.h"

#include <optional>
#include <vector>

namespace Kivo::envelope {

using Point = EnvelopePoint; ///< time 0..1, level 0..1, curve: the bend -30..30
using Points = std::vector<Point>;

inline constexpr float maxBend = modulators::steepestBend;

/// The level between `from` and `to` at a time; `to` carries the bend, which runs as the engine's
/// `bendRamp`: 0 straight, positive starting slowly, negative fast.
float segmentLevel(const Point& from, const Point& to, float time);
/// The level of the whole envelope at a time: the last point's after it, 0 with no points.
float levelAt(const Points& points, float time);

/// The bend's change per pixel of drag: 0.01 when straight, 0.1 at the strongest.
float bendSpeed(float bend);
/// The bend after a drag of `dy` pixels; `falls` when the segment runs downwards, so that
/// dragging down always sags the curve.
float bent(float bend, float dy, bool falls);

/// What a modified wheel step multiplies every time by.
float wheelFactor(float delta);
/// Every time multiplied, at most 1.
void scaleTimes(Points& points, float factor);

/// Whether the point may be deleted: never the first, nor a fixed last one, nor below the least.
bool mayDelete(const Points& points, int index, int minPoints, bool lastFixed);
/// Sorts the point in by time and returns where it went, or none at the limit.
std::optional<int> insertPoint(Points& points, Point point, int maxPoints);

/// The index of the point nearest in time, the lower on a tie.
int nearestPoint(const Points& points, float time);

/// At most 256 points of finite values inside their ranges, sorted by time: what a damaged
/// record is drawn as.
Points sanitisedPoints(Points points);

} // namespace Kivo::envelope
