/*
 * Keeps the first five values in sorted order, and from the fifth on follows the sequence with
 * five markers, each a height and a rank. After that, add() raises the ranks above the new value,
 * advances the desired ranks and lets adjust() move each inner marker by at most one rank.
 * getQuantile() reads the middle marker, or picks from the sorted values while there are fewer
 * than five.
 */
#include "base/PSquareQuantile.h"

#include <algorithm>
#include <cmath>

namespace Kivo {

PSquareQuantile::PSquareQuantile(double quantile)
    : markers{{{0}, {quantile / 2}, {quantile}, {(1 + quantile) / 2}, {1}}} {}

void PSquareQuantile::add(double value) {
    if (count < markerCount) {
        auto slot = count++;
        // Insertion sort: larger values move up one slot. start() relies on the order, as the
        // values become the marker heights.
        for (; slot > 0 && firstValues[slot - 1] > value; --slot)
            firstValues[slot] = firstValues[slot - 1];
        firstValues[slot] = value;
        if (count == markerCount)
            start();
        return;
    }

    ++count;
    markers.front().height = std::min(markers.front().height, value);
    markers.back().height = std::max(markers.back().height, value);
    for (size_t i = 1; i < markerCount; ++i) {
        // The last marker moves even when the value is the new maximum and no height exceeds it,
        // so its position stays equal to count. Marker 0 stays at rank 1.
        if (markers[i].height > value || i == markerCount - 1)
            markers[i].position += 1;
        markers[i].desiredPosition += markers[i].fraction;
    }
    for (size_t i = 1; i < markerCount - 1; ++i)
        adjust(i);
}

void PSquareQuantile::start() {
    for (size_t i = 0; i < markerCount; ++i) {
        markers[i].height = firstValues[i];
        markers[i].position = static_cast<double>(i + 1);
        // For a quantile of 0.9 the fractions 0, 0.45, 0.9, 0.95 and 1 give the desired ranks 1,
        // 2.8, 4.6, 4.8 and 5.
        markers[i].desiredPosition = markers[i].fraction * (markerCount - 1) + 1;
    }
}

/// Moves a marker that has fallen a rank behind, along the parabola through its neighbours, or
/// along the line to one of them where the parabola would overshoot.
void PSquareQuantile::adjust(size_t index) {
    const auto &below = markers[index - 1], &above = markers[index + 1];
    auto& marker = markers[index];

    const double lag = marker.desiredPosition - marker.position;
    const double gapBelow = marker.position - below.position;
    const double gapAbove = above.position - marker.position;
    // Moving only into a gap of more than one rank keeps neighbouring positions apart, so the
    // slopes below never divide by zero.
    if (!((lag >= 1 && gapAbove > 1) || (lag <= -1 && gapBelow > 1)))
        return;

    const double step = lag >= 0 ? 1 : -1;
    const double slopeBelow = (marker.height - below.height) / gapBelow;
    const double slopeAbove = (above.height - marker.height) / gapAbove;
    // With heights 0, 10, 40 at ranks 1, 2, 4 and a step of 1, the slopes are 10 and 15, and the
    // result is 10 + (2 * 15 + 1 * 10) / 3 = 23.3; the line would give 25.
    const double parabolic =
        marker.height + step / (gapBelow + gapAbove) *
                            ((gapBelow + step) * slopeAbove + (gapAbove - step) * slopeBelow);

    if (below.height < parabolic && parabolic < above.height)
        marker.height = parabolic;
    else
        marker.height += step * (step > 0 ? slopeAbove : slopeBelow);
    marker.position += step;
}

double PSquareQuantile::getQuantile() const {
    return count >= markerCount ? markers[middle].height : pickFromFirstValues();
}

double PSquareQuantile::pickFromFirstValues() const {
    if (count < 2)
        return firstValues.front();

    const auto distance = [this](size_t index) {
        return std::abs(static_cast<double>(index) / static_cast<double>(count) -
                        markers[middle].fraction);
    };
    // For the median of four values, index 2 wins because 2 / 4 is exactly 0.5.
    size_t nearest = 1;
    for (size_t i = 2; i < count; ++i)
        if (distance(i) < distance(nearest))
            nearest = i;
    return firstValues[nearest];
}

} // namespace Kivo
