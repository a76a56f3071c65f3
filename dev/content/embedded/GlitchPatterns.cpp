// The ten patterns of the glitch editor's menu. A pattern's height is how far the read head trails
// the recording, as a share of the pattern; where it rises by r over a stretch of length l, the
// tape plays at a speed of 1 - r / l.

#include "Content.h"

#include <cmath>
#include <functional>

namespace Kivo::content {
namespace {

using Points = std::vector<EnvelopeNode>;

EnvelopeNode at(float x, float y) {
    return {x, y, EnvelopeNode::corner};
}

/// Slices of equal length, each holding still at a height: a slice at k slices up replays the one
/// k slices before it.
Points slices(std::initializer_list<int> slicesBack) {
    const float width = 1.0f / float(slicesBack.size());
    Points points;
    float x = 0.0f;
    for (const int back : slicesBack) {
        const float y = width * float(back);
        points.push_back(at(x, y));
        points.push_back(at(x + width, y));
        x += width;
    }
    return points;
}

Points repeatFill() {
    return slices({0, 1, 2, 3, 4, 5, 6, 7});
}

/// Live for the first half, then the first half backwards.
Points reverse() {
    return {at(0, 0), at(0.5f, 0), at(1, 1)};
}

/// Live for the first half, then slowing down evenly to a stop.
Points tapeStop() {
    Points points{at(0, 0)};
    constexpr int steps = 32;
    for (int i = 0; i <= steps; ++i) {
        const float x = 0.5f + 0.5f * float(i) / steps;
        points.push_back(at(x, (x - 0.5f) * (x - 0.5f)));
    }
    return points;
}

/// Backwards up to half a pattern back, then three times as fast to catch up.
Points triangle() {
    return {at(0, 0), at(0.5f, 1), at(1, 0)};
}

/// Four quarters, each faster than the one before: a fifth, one octave, an octave and a fifth and
/// two octaves up.
Points multiPitchUp() {
    Points points;
    const float speeds[] = {1.5f, 2, 3, 4};
    for (int q = 0; q < 4; ++q) {
        const float start = 0.25f * float(q);
        points.push_back(at(start, 0.25f * (speeds[q] - 1)));
        points.push_back(at(start + 0.25f, 0));
    }
    return points;
}

/// Eight quick strokes back and forth.
Points hardScratch() {
    Points points;
    constexpr int strokes = 8;
    constexpr float reach = 0.25f;
    for (int k = 0; k < strokes; ++k) {
        const float start = float(k) / strokes;
        points.push_back(at(start, 0));
        points.push_back(at(start + 0.5f / strokes, reach));
    }
    points.push_back(at(1, 0));
    return points;
}

/// Eighths that repeat off the beat.
Points syncopes8() {
    return slices({0, 0, 0, 1, 0, 0, 1, 2});
}

/// A stutter on every second sixth.
Points pattern6() {
    return slices({0, 1, 0, 1, 0, 1});
}

/// Fifteen slices in five groups of three, each group live once and then twice again.
Points pattern15() {
    return slices({0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2});
}

NamedPattern make(std::string name, const Points& points) {
    NamedPattern made{std::move(name), {}};
    auto& pattern = made.file.pattern;
    pattern.points = {};
    std::ranges::copy(points, pattern.points.begin());
    pattern.numPoints = uint16_t(points.size());
    return made;
}

} // namespace

std::vector<NamedPattern> makeGlitchPatterns() {
    return {make("init", {at(0, 0)}),
            make("hardscratch", hardScratch()),
            make("multipitchup", multiPitchUp()),
            make("pattern6", pattern6()),
            make("pattern15", pattern15()),
            make("repeatfill", repeatFill()),
            make("reverse", reverse()),
            make("syncopes8", syncopes8()),
            make("tapestop", tapeStop()),
            make("triangle", triangle())};
}

} // namespace Kivo::content
