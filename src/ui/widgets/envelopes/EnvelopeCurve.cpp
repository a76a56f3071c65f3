/*
 * Evaluates and edits an envelope held as a list of points in time order, in which each point
 * carries the bend of the segment that leads to it. `levelAt()` finds the segment around a time
 * and leaves the interpolation to `segmentLevel()`. The editing functions change the caller's list
 * in place and keep its order, on which `levelAt()` relies; `sanitisedPoints()` makes an arbitrary
 * list fit for the others.
 */
#include "ui/widgets/envelopes/EnvelopeCurve.h"

#include "dsp/core/Maths.h"

#include <algorithm>
#include <cmath>

namespace Kivo::envelope {
namespace {

constexpr float wheelStep = 0.7f, smallestFactor = 0.2f, largestFactor = 1.9f;
constexpr size_t mostPoints = 256;

float finite(float value, float fallback = 0.0f) {
    return std::isfinite(value) ? value : fallback;
}

/// Keeps points of equal time in their order; the lists are short.
void sortByTime(Points& points) {
    for (size_t index = 1; index < points.size(); ++index)
        for (size_t at = index; at > 0 && points[at].time < points[at - 1].time; --at)
            std::swap(points[at], points[at - 1]);
}

} // namespace

float segmentLevel(const Point& from, const Point& to, float time) {
    const float span = to.time - from.time;
    // Two points at the same time have no span; t is then 0, which avoids a division by 0.
    const float t = span > 0.0f ? std::clamp((time - from.time) / span, 0.0f, 1.0f) : 0.0f;
    const float level = from.level + (to.level - from.level) * bendRamp(t, to.curve);
    return std::clamp(level, 0.0f, 1.0f);
}

float levelAt(const Points& points, float time) {
    if (points.empty())
        return 0.0f;
    for (size_t index = 0; index < points.size(); ++index)
        if (points[index].time >= time)
            return index == 0 ? points[0].level
                              : segmentLevel(points[index - 1], points[index], time);
    return points.back().level;
}

float bendSpeed(float bend) {
    const float strength = std::abs(bend);
    // Rises steeply at first and levels off towards `maxBend`: a bend of 15 already moves by
    // 0.0775 per pixel.
    return strength * 0.003f * (2.0f - strength / maxBend) + 0.01f;
}

float bent(float bend, float dy, bool falls) {
    const float change = dy * bendSpeed(bend);
    return std::clamp(bend + (falls ? -change : change), -maxBend, maxBend);
}

float wheelFactor(float delta) {
    // Positive deltas shorten: 0.5 gives 0.65, while 2 would give -0.4 and is held at 0.2, so the
    // order of the times survives.
    return std::clamp(1.0f - wheelStep * delta, smallestFactor, largestFactor);
}

void scaleTimes(Points& points, float factor) {
    for (auto& point : points)
        point.time = std::min(point.time * factor, 1.0f);
}

bool mayDelete(const Points& points, int index, int minPoints, bool lastFixed) {
    const int count = int(points.size());
    return index > 0 && index < count && !(lastFixed && index == count - 1) && count > minPoints;
}

std::optional<int> insertPoint(Points& points, Point point, int maxPoints) {
    if (int(points.size()) >= maxPoints)
        return std::nullopt;
    point.time = std::clamp(point.time, 0.0f, 1.0f);
    point.level = std::clamp(point.level, 0.0f, 1.0f);
    // Added last, the point lands behind existing ones of equal time.
    points.push_back(point);
    sortByTime(points);
    // Sorting moved the point, so it is found again by its clamped values; of identical points the
    // first is returned.
    const auto found = std::find_if(points.begin(), points.end(), [&](const Point& p) {
        return p.time == point.time && p.level == point.level && p.curve == point.curve;
    });
    return int(found - points.begin());
}

int nearestPoint(const Points& points, float time) {
    int nearest = 0;
    for (int index = 1; index < int(points.size()); ++index)
        if (std::abs(points[size_t(index)].time - time) <
            std::abs(points[size_t(nearest)].time - time))
            nearest = index;
    return nearest;
}

Points sanitisedPoints(Points points) {
    // Cuts by list order, before sorting, so the points dropped are the last stored, not the
    // latest in time.
    if (points.size() > mostPoints)
        points.resize(mostPoints);
    for (auto& point : points) {
        point.time = std::clamp(finite(point.time), 0.0f, 1.0f);
        point.level = std::clamp(finite(point.level), 0.0f, 1.0f);
        point.curve = std::clamp(finite(point.curve), -maxBend, maxBend);
    }
    // Sorting has to wait until the times are finite, as comparisons with NaN give no order.
    sortByTime(points);
    return points;
}

} // namespace Kivo::envelope
