/*
 * Translates between the record's envelope and the editor's four points, bringing values into
 * range both when reading and when writing, so neither side passes on one that is out of range or
 * not finite.
 */
#include "ui/parts/effects/units/ImpulseEnvelopePoints.h"

#include "model/effects/UnitPresets.h"

#include <algorithm>
#include <cmath>

namespace {

/// A stored value as the engine takes it up: within `low..high`, and `low` when not finite.
float within(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

/// A bend that is not finite is drawn straight.
float bendOf(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

Kivo::envelope::Points ImpulseEnvelopePoints::getPoints() {
    const auto& e = envelope;
    const float first = within(e.ends[0], 0.0f, 1.0f);
    // The first end is the lower limit of the second: stored ends of 0.7 and 0.3 are read as 0.7
    // and 0.7.
    const float second = within(e.ends[1], first, 1.0f);
    const auto level = [&e](size_t i) { return within(e.levels[i], 0.0f, 1.0f); };
    return {{0.0f, level(0), 0.0f},
            {first, level(1), bendOf(e.curves[0])},
            {second, level(2), bendOf(e.curves[1])},
            {1.0f, level(3), bendOf(e.curves[2])}};
}

void ImpulseEnvelopePoints::setPoints(const Kivo::envelope::Points& points) {
    // Any other count would leave points without a field, so nothing is stored or reported.
    if (points.size() != size_t(numPoints))
        return;
    for (size_t i = 0; i < envelope.levels.size(); ++i)
        envelope.levels[i] = within(points[i].level, 0.0f, 1.0f);
    envelope.ends[0] = within(points[1].time, 0.0f, 1.0f);
    envelope.ends[1] = within(points[2].time, envelope.ends[0], 1.0f);
    // Bend i belongs to the segment ending at point i + 1; the first point ends none.
    for (size_t i = 0; i < envelope.curves.size(); ++i)
        envelope.curves[i] = bendOf(points[i + 1].curve);
    if (onChange)
        onChange();
}

void ImpulseEnvelopePoints::editFinished() {
    if (onEditFinished)
        onEditFinished();
}
