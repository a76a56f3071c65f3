/*
 * Draws a hanging cable between two points as two rings joined by short lines. buildCable() orders
 * the ends from left to right, fits a catenary and tightens it while it hangs too low.
 * leavingPoint() finds where the cable crosses the ring at each end, and the curve is sampled
 * between those two points.
 */
#include "ui/editor/modulation/CableCurve.h"

#include <cmath>
#include <optional>

namespace Kivo::cable {

// Finds the catenary through both points whose length is their distance plus the slack. The
// unknown xi is half the span divided by the curve's a. The points need different x, because r
// divides by dx, and the slack must be positive, because a taut line gives r = 1 and xi = 0.
Catenary fitCatenary(int iterations, juce::Point<float> first, juce::Point<float> second,
                     float slack) {
    const auto left = first.x > second.x ? second : first;
    const auto right = first.x > second.x ? first : second;
    const float dx = right.x - left.x, dy = right.y - left.y;
    const float length = std::hypot(dx, dy) + slack;
    // sinh(xi) / xi = r, solved for xi.
    const float r = std::sqrt(length * length - dy * dy) / dx;

    float xi = 1.16f * std::log(r - 0.75f) + 1.9f;
    // The logarithmic guess serves large xi only. Below 2, and for NaN, which the negated test
    // also catches, the series 1 + xi^2/6 + xi^4/120 + xi^6/5040 = r is solved as a cubic in xi^2.
    // With dx 100, dy 0 and slack 50, r is 1.5; the first guess of 1.57 is dropped for about 1.62.
    if (!(xi >= 2.0f)) {
        const float q = std::cbrt(2520.0f * r + 616.0f +
                                  125.21981f * std::sqrt((405.0f * r + 198.0f) * r + 62.0f));
        xi = std::sqrt(q - 14.0f - 84.0f / q);
    }
    for (int i = 0; i < iterations; ++i) {
        const float e = std::exp(xi);
        const float s = 0.5f * e - 0.5f / e, h = 0.5f * e + 0.5f / e;
        // A Newton step on sinh(xi) / xi - r, with s and h as the sinh and cosh of xi.
        xi += xi * xi * (r - s / xi) / (xi * h - s);
    }

    Catenary curve;
    curve.a = dx * 0.5f / xi;
    curve.inverseA = 1.0f / curve.a;
    curve.x0 =
        (left.x + right.x) * 0.5f - curve.a * std::asinh(dy * 0.5f / (curve.a * std::sinh(xi)));
    // Shifts the curve vertically so that it passes through the left point.
    curve.c = left.y - curve.a * std::cosh((left.x - curve.x0) / curve.a);
    return curve;
}

std::vector<juce::Point<float>> intersectSegmentEllipse(juce::Point<float> centre, float width,
                                                        float height, juce::Point<float> p1,
                                                        juce::Point<float> p2) {
    const float rx = width * 0.5f, ry = height * 0.5f;
    // In the frame where the ellipse is the unit circle, p(t) = p1 + t (p2 - p1), 0 <= t <= 1.
    const float ux = (p1.x - centre.x) / rx, uy = (p1.y - centre.y) / ry;
    const float vx = (p2.x - p1.x) / rx, vy = (p2.y - p1.y) / ry;
    const float a = vx * vx + vy * vy, b = 2.0f * (ux * vx + uy * vy), c = ux * ux + uy * uy - 1.0f;
    std::vector<juce::Point<float>> crossings;
    if (a <= std::numeric_limits<float>::epsilon())
        return crossings;
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f)
        return crossings;
    const float root = std::sqrt(discriminant);
    // The smaller t comes first, so front() is the crossing nearest p1. A tangent has root 0 and
    // two equal solutions, of which one is kept.
    for (const float t : {(-b - root) / (2.0f * a), (-b + root) / (2.0f * a)})
        if (t >= 0.0f && t <= 1.0f && (crossings.empty() || root > 0.0f))
            crossings.push_back(p1 + (p2 - p1) * t);
    return crossings;
}

namespace {

/// Where the cable leaves the ring around `end`: the first sample towards `far` whose chord from
/// the ring's centre crosses the ring, else the straight line to `far`.
std::optional<juce::Point<float>> leavingPoint(juce::Point<float> end, juce::Point<float> far,
                                               const std::function<juce::Point<float>(float)>& at) {
    const float direction = far.x > end.x ? sampleStep : -sampleStep;
    const float stop = far.x - direction;
    for (float x = end.x + direction; direction > 0 ? x < stop : x > stop; x += direction) {
        // The chord starts at the ring's centre, so it crosses the ring only once the sample has
        // reached or passed it.
        const auto crossings = intersectSegmentEllipse(end, ringSize, ringSize, end, at(x));
        if (!crossings.empty())
            return crossings.front();
    }
    const auto crossings = intersectSegmentEllipse(end, ringSize, ringSize, end, far);
    // Happens when `far` itself lies inside the ring.
    if (crossings.empty())
        return std::nullopt;
    return crossings.front();
}

} // namespace

juce::Path buildCable(juce::Point<float> source, juce::Point<float> mouse, float height) {
    const auto a = source.x <= mouse.x ? source : mouse;
    const auto b = source.x <= mouse.x ? mouse : source;
    juce::Path path;
    path.addEllipse(juce::Rectangle<float>(ringSize, ringSize).withCentre(a));
    path.addEllipse(juce::Rectangle<float>(ringSize, ringSize).withCentre(b));

    // Ends less than a sample apart get a straight line, which the fallbacks below draw.
    std::function<juce::Point<float>(float)> at = [&](float) { return b; };
    Catenary curve;
    if (b.x - a.x >= 2.0f * sampleStep) {
        // The fit has y pointing up, so both ends are flipped: at height 200, a y of 50 becomes
        // 150. The sampler flips back.
        const juce::Point<float> upA(a.x, height - a.y), upB(b.x, height - b.y);
        float slack = maxSlack;
        curve = fitCatenary(1, upA, upB, slack);
        // The negated test treats a NaN as too low. Slack is clamped at minSlack, where the loop
        // ends and the tightest curve is taken even if it still dips below the floor.
        while (!(curve.lowest() >= floorHeight) && slack > minSlack) {
            slack = std::max(minSlack, slack - slackStep);
            curve = fitCatenary(1, upA, upB, slack);
        }
        at = [&](float x) { return juce::Point<float>(x, height - curve(x)); };
    }

    const auto start = leavingPoint(a, b, at);
    const auto end = leavingPoint(b, a, at);
    if (!start || !end)
        return path;
    path.startNewSubPath(*start);
    if (b.x - a.x >= 2.0f * sampleStep)
        for (float x = start->x + sampleStep; x < end->x - sampleStep; x += sampleStep)
            path.lineTo(at(x));
    path.lineTo(*end);
    return path;
}

} // namespace Kivo::cable
