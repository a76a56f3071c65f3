/*
 * Turns envelope fields into a picture and mouse movement back into fields. `layout()` converts
 * the times to seconds, fits their sum to the width and places one handle per corner;
 * `handleAt()`, `movesOf()` and `dragged()` then lead from a mouse position to a handle, to its
 * fields and to their new values. `voiceMarks()` puts voices on the same time axis, so its
 * geometry must come from the same values. Nothing here keeps state between calls.
 */
#include "ui/widgets/envelopes/AdsrGeometry.h"

#include "engine/Readouts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kivo::adsr {
namespace {

/// What remains of a falling stage at its end, as the engine's exponential release.
const double fallEnd = std::pow(10.0, -1.5);
constexpr float straightBelow = 3.0f; ///< pixels

float timeOf(const Values& values, Field field, float longest) {
    return values[field] ? secondsOf(*values[field], longest) : 0.0f;
}

int value(const Values& values, Field field) {
    return values[field].value_or(0);
}

} // namespace

float secondsOf(int v, float longest) {
    const float share = float(std::clamp(v, 0, 127)) / 127.0f;
    return longest * share * share * share;
}

int percentOf(int level) {
    return int(std::nearbyint(double(level) * 100.0 / 127.0));
}

Geometry layout(juce::Rectangle<int> bounds, const Values& values, float longest) {
    Geometry g;
    g.longestStage = longest;
    // The 14 is `inset` on both sides; a component smaller than that gets an empty area, not a
    // negative one.
    g.area = {float(bounds.getX()) + inset, float(bounds.getY()) + inset,
              float(std::max(bounds.getWidth() - 14, 0)),
              float(std::max(bounds.getHeight() - 14, 0))};
    const float a = timeOf(values, attack, longest), h = timeOf(values, hold, longest),
                d = timeOf(values, decay, longest), r = timeOf(values, release, longest);
    // The minimum also keeps `xAt()` from dividing by 0 when the times are all 0.
    g.totalSeconds = std::max(minimumTotal, a + h + d + r);
    const float top = g.area.getY(), bottom = g.area.getBottom();

    const auto put = [&](Handle handle, float seconds, float y) {
        g.handles[size_t(handle)] = juce::Point<float>(g.xAt(seconds), y);
    };
    if (values[start])
        put(Handle::start, 0.0f, g.yAt(*values[start]));
    // Either the peak or the attack end is placed, never both, and the same holds for the end and
    // the release end below. Callers choose between them by whether the field is present and
    // dereference the result, so one of each pair must exist.
    if (values[peak])
        put(Handle::peak, a, g.yAt(*values[peak]));
    else
        put(Handle::attackEnd, a, top);
    if (values[hold])
        put(Handle::holdEnd, a + h, top);
    put(Handle::decayEnd, a + h + d, g.yAt(value(values, sustain)));
    if (values[end])
        put(Handle::end, a + h + d + r, g.yAt(*values[end]));
    else
        put(Handle::releaseEnd, a + h + d + r, bottom);
    return g;
}

Handle handleAt(const Geometry& geometry, juce::Point<float> point) {
    // The order settles overlaps: with decay 0 and sustain 127 the decay end lies exactly on the
    // hold end and is the one picked.
    constexpr Handle order[] = {Handle::start, Handle::decayEnd, Handle::attackEnd,
                                Handle::peak,  Handle::holdEnd,  Handle::releaseEnd,
                                Handle::end};
    for (const Handle handle : order)
        if (const auto at = geometry[handle];
            at && point.x >= at->x - handleReach && point.x < at->x + handleReach &&
            point.y >= at->y - handleReach && point.y < at->y + handleReach)
            return handle;
    return Handle::none;
}

void addFallingSegment(juce::Path& path, juce::Point<float> from, juce::Point<float> to) {
    const float dx = to.x - from.x;
    if (dx > straightBelow) {
        // After n pixels `remaining` is (ratio^n - fallEnd) / (1 - fallEnd): 1 at the start and 0
        // after `dx` pixels, because the negative `step` stretches the exponential to meet `to`.
        // For a segment 100 pixels wide, about 0.15 of the drop is left at pixel 50.
        const double ratio = std::pow(10.0, -1.5 / double(dx));
        const double step = (ratio - 1.0) * fallEnd / (1.0 - fallEnd);
        double remaining = 1.0;
        for (int n = 0; from.x + float(n) <= to.x; ++n) {
            path.lineTo(from.x + float(n), to.y + (from.y - to.y) * float(remaining));
            remaining = remaining * ratio + step;
        }
    }
    // Covers the last fraction of a pixel after the loop, and is the whole segment when it is too
    // narrow to bend.
    path.lineTo(to);
}

Moves movesOf(Handle handle) {
    switch (handle) {
    case Handle::start:
        return {attack, start};
    case Handle::attackEnd:
        return {attack, {}};
    case Handle::peak:
        return {attack, peak};
    case Handle::holdEnd:
        return {hold, {}};
    case Handle::decayEnd:
        return {decay, sustain};
    case Handle::releaseEnd:
        return {release, {}};
    case Handle::end:
        return {release, end};
    default:
        return {};
    }
}

// Works from the value at the press and the whole distance since then, so truncation does not add
// up over a drag. With 64 at the press, 10 pixels over a span of 200 change it by 6.35: a time
// becomes 70 and a level 57.
int dragged(int atPress, int distance, float span, bool isLevel) {
    // An empty area has no span to divide by, so the value stays as it was.
    if (span <= 0.0f)
        return std::clamp(atPress, 0, 127);
    const float change = float(distance) * 127.0f / span;
    const float moved = isLevel ? float(atPress) - change : float(atPress) + change;
    return std::clamp(int(moved), 0, 127);
}

juce::String popupText(Handle handle, const Values& values, float longest) {
    const auto time = [&](Field field) {
        return OSHelpers::getTimeText(value(values, field), longest);
    };
    const auto level = [&](Field field) {
        return juce::String(percentOf(value(values, field))) + "%";
    };
    switch (handle) {
    case Handle::start:
        return "start: " + level(start);
    case Handle::attackEnd:
        return "attack: " + time(attack);
    case Handle::peak:
        return "attack: " + time(attack) + "\npeak: " + level(peak);
    case Handle::holdEnd:
        return "hold: " + time(hold);
    case Handle::decayEnd:
        return "decay: " + time(decay) + "\nsustain: " + level(sustain);
    case Handle::releaseEnd:
        return "release: " + time(release);
    case Handle::end:
        return "release: " + time(release) + "\nend: " + level(end);
    default:
        return {};
    }
}

float elapsedSeconds(const Values& values, DahdsrStage stage, float progress, float longest) {
    // The finite check comes first because `std::clamp` would let a NaN through.
    const float p = std::clamp(std::isfinite(progress) ? progress : 0.0f, 0.0f, 1.0f);
    const float a = timeOf(values, attack, longest), h = timeOf(values, hold, longest),
                d = timeOf(values, decay, longest), r = timeOf(values, release, longest);
    switch (stage) {
    case DahdsrStage::attack:
        return a * p;
    case DahdsrStage::hold:
        return a + h * p;
    case DahdsrStage::decay:
        return a + h + d * p;
    // Sustain has no length on the time axis, so a held voice waits at the decay end whatever its
    // progress.
    case DahdsrStage::sustain:
        return a + h + d;
    default:
        return a + h + d + r * p;
    }
}

std::vector<Mark> voiceMarks(const Geometry& geometry, const Values& values,
                             const std::vector<VoiceState>& voices) {
    std::vector<Mark> marks;
    marks.reserve(voices.size());
    for (const auto& voice : voices) {
        const float seconds =
            elapsedSeconds(values, voice.stage, voice.progress, geometry.longestStage);
        // A level that is not finite counts as 0; a NaN would break the ordering that `std::sort`
        // needs.
        const float level = std::abs(voice.left) + std::abs(voice.right);
        marks.push_back({geometry.area.getWidth() * seconds / geometry.totalSeconds,
                         std::sqrt(std::isfinite(level) ? level : 0.0f)});
    }
    // Sorting makes the list independent of the order of the voices, so `sameMarks()` can compare
    // it pairwise.
    std::sort(marks.begin(), marks.end());
    return marks;
}

bool sameMarks(const std::vector<Mark>& a, const std::vector<Mark>& b) {
    const auto near = [](float x, float y) {
        const float difference = std::abs(x - y);
        return difference <= std::numeric_limits<float>::min() ||
               difference <=
                   std::numeric_limits<float>::epsilon() * std::max(std::abs(x), std::abs(y));
    };
    // The sizes must be compared first, since this form of `std::equal` reads as many marks from
    // `b` as `a` holds.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](const Mark& x, const Mark& y) {
               return near(x.position, y.position) && near(x.strength, y.strength);
           });
}

} // namespace Kivo::adsr
