/*
 * Draws an envelope of freely placed points and lets the mouse move, bend, add, delete and stretch
 * them. It edits its own copy, `points`, hands each change to the delegate with `setPoints` and
 * calls `rebuildPath`, which must follow a change because drawing and the play dot use the
 * prebuilt lines. A press chooses either a point or a segment, the drag acts on that choice, and
 * the release clears it and reports the finished edit. `Flags`, a child laid over the whole area,
 * handles the loop markers and lets other clicks through.
 */
#include "ui/widgets/envelopes/GUI_Envelope.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"

#include <cmath>

namespace Kivo {
namespace {

constexpr float gridAlpha = 0.1f, crossAlpha = 0.40625f, ringAlpha = 0.5f, frameAlpha = 0.5f;
constexpr float curveWidth = 2.0f;
constexpr float dotSize = 6.0f, ringSize = 14.0f, playDotSize = 8.0f, playReach = 1.5f;
constexpr float pointBox = 10.0f;

bool isRightClick(const juce::MouseEvent& e) {
    return e.mods.isPopupMenu();
}

} // namespace

GUI_Envelope::GUI_Envelope(Delegate& owner, int fewest, int most)
    : minPoints(fewest), maxPoints(most), delegate(owner) {
    flags.setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    // This call adds the marker layer hidden; it draws and takes clicks only once it is made
    // visible.
    addChildComponent(flags);
}

GUI_Envelope::~GUI_Envelope() = default;

// Replaces the working copy with the delegate's points, cleaned up. Without a width there is
// nothing to map times on to, so the path then waits for a later rebuild.
void GUI_Envelope::refreshPoints() {
    points = envelope::sanitisedPoints(delegate.getPoints());
    repaint();
    if (getWidth() > 0)
        rebuildPath();
}

void GUI_Envelope::setCurveColour(juce::Colour colour) {
    curveColour = colour;
    repaint();
}

void GUI_Envelope::setPlayPosition(float time) {
    if (time == playPosition)
        return;
    playPosition = time;
    repaint();
}

// Counts below 2 become 1, which means no inner lines and keeps the divisions by the grid counts
// away from zero.
void GUI_Envelope::setGrid(int horizontal, int vertical) {
    hGrid = horizontal < 2 ? 1 : horizontal;
    vGrid = vertical < 2 ? 1 : vertical;
}

// Not clamped: a pointer left of the margin gives a negative time, so callers that store the
// result clamp it themselves. With an inner width of 200, a pointer 50 pixels past the margin
// gives 0.25.
float GUI_Envelope::pixelToTime(float x) const {
    return innerWidth() > 0.0f ? (x - margin) / innerWidth() : 0.0f;
}

float GUI_Envelope::timeToWidth(float time) const {
    return time * innerWidth();
}

float GUI_Envelope::levelOfY(float y) const {
    return innerHeight() > 0.0f ? std::clamp(1.0f - (y - margin) / innerHeight(), 0.0f, 1.0f)
                                : 0.0f;
}

juce::Point<float> GUI_Envelope::toScreen(float time, float level) const {
    return {margin + innerWidth() * time, margin + innerHeight() * (1.0f - level)};
}

// Builds the curve twice in one pass: as a path for stroking and as single lines in `segments`,
// where `getPlayDot` looks up the height at a given x.
void GUI_Envelope::rebuildPath() {
    path.clear();
    segments.clear();
    if (!points.empty()) {
        // The time that one pixel covers, 0.005 at a width of 200. Widths up to one pixel use a
        // step of 1, which avoids a division by zero.
        const float step = innerWidth() > 1.0f ? 1.0f / innerWidth() : 1.0f;
        juce::Point<float> last = toScreen(0.0f, points.front().level);
        path.startNewSubPath(last);
        const auto lineTo = [&](juce::Point<float> next) {
            path.lineTo(next);
            segments.emplace_back(last, next);
            last = next;
        };
        // A first point later than time 0 gets a level lead-in from the left edge.
        if (points.front().time > 0.0f)
            lineTo(toScreen(points.front().time, points.front().level));
        for (size_t index = 0; index < points.size(); ++index) {
            const auto& from = points[index];
            const bool isLast = index + 1 == points.size();
            // After the last point, an imagined one at time 1 with the same level carries the line
            // flat to the right edge.
            const envelope::Point to =
                isLast ? envelope::Point{1.0f, from.level, 0.0f} : points[index + 1];
            // The bend is stored in the point that ends the segment. A bent segment from 0.25 to
            // 0.5 at a width of 200 becomes about 50 short lines; a straight one needs only the
            // closing line below.
            if (!isLast && to.curve != 0.0f)
                for (float s = from.time + step; s <= to.time; s += step)
                    lineTo(toScreen(s, envelope::segmentLevel(from, to, s)));
            lineTo(toScreen(to.time, to.level));
        }
    }
    flags.setBounds(getLocalBounds());
    flags.repaint();
    repaint();
}

// Tests a square around each point and returns the first hit, so of two points in the same place
// the earlier one is taken; -1 means none.
int GUI_Envelope::getPointAt(juce::Point<float> position) const {
    for (size_t index = 0; index < points.size(); ++index) {
        const auto at = toScreen(points[index].time, points[index].level);
        if (position.x >= at.x - pointReach && position.x < at.x + pointReach &&
            position.y >= at.y - pointReach && position.y < at.y + pointReach)
            return int(index);
    }
    return -1;
}

// Returns the index of the point that ends the segment, thus at least 1, or -1. The pointer must
// be near the curve in height and clear of both end points, so a segment narrower than twice
// `pointReach` cannot be bent by hand.
int GUI_Envelope::getSegmentAt(juce::Point<float> position) const {
    if (points.empty())
        return -1;
    const float level = envelope::levelAt(points, pixelToTime(position.x));
    if (std::abs(toScreen(0.0f, level).y - position.y) > pointReach)
        return -1;
    for (size_t index = 1; index < points.size(); ++index) {
        const float startX = toScreen(points[index - 1].time, 0.0f).x + pointReach;
        const float endX = toScreen(points[index].time, 0.0f).x - pointReach;
        if (position.x >= startX && position.x <= endX)
            return int(index);
    }
    return -1;
}

// Empty while the play position is negative or no lines are built. Points are tried before lines
// so that the dot sits exactly on a corner it passes. Both searches run backwards: where two
// points share a time, the dot shows the level after the jump.
std::optional<juce::Point<float>> GUI_Envelope::getPlayDot() const {
    if (playPosition < 0.0f || segments.empty())
        return std::nullopt;
    const float x = margin + innerWidth() * playPosition;
    for (size_t index = points.size(); index-- > 0;)
        if (const auto at = toScreen(points[index].time, points[index].level);
            std::abs(at.x - x) <= playReach)
            return at;
    for (size_t index = segments.size(); index-- > 0;) {
        const auto& line = segments[index];
        const float left = std::min(line.getStartX(), line.getEndX());
        const float right = std::max(line.getStartX(), line.getEndX());
        if (x < left || x > right)
            continue;
        // A vertical line has no width to divide by, so its end is used. Otherwise x = 30 on a
        // line from 20 to 40 gives the point halfway along.
        if (right - left <= 0.0f)
            return line.getEnd();
        const float along = (x - line.getStartX()) / (line.getEndX() - line.getStartX());
        return line.getPointAlongLineProportionally(along);
    }
    return std::nullopt;
}

juce::Colour GUI_Envelope::shown(juce::Colour colour) const {
    return greyedUnless(isEnabled(), colour);
}

void GUI_Envelope::paint(juce::Graphics& g) {
    const float width = std::max(innerWidth(), 0.0f), height = std::max(innerHeight(), 0.0f);
    if (framed) {
        g.setColour(findColour(Colour::display, true));
        g.fillRect(juce::Rectangle<float>(margin - 2, margin - 2, width + 4, height + 4));
    }

    const juce::Colour text = findColour(Colour::text, true);
    if (const float length = delegate.getGridLength(); length > 0.0f && width > 0.0f) {
        juce::Path grid;
        const float division = 1.0f / float(hGrid);
        for (int line = 1; float(line) * division < length; ++line)
            grid.addRectangle(margin + width * float(line) * division / length, margin, 1.0f,
                              height);
        if (vGrid >= 2)
            for (int line = 1; line < vGrid; ++line)
                grid.addRectangle(margin, toScreen(0.0f, float(line) / float(vGrid)).y, width,
                                  1.0f);
        g.setColour(shown(text.withMultipliedAlpha(gridAlpha)));
        g.fillPath(grid);
    }
    if (framed) {
        g.setColour(juce::Colours::black.withAlpha(frameAlpha));
        g.drawRect(juce::Rectangle<float>(frameLine, frameLine, width + 2 * (margin - frameLine),
                                          height + 2 * (margin - frameLine)),
                   frameThickness);
    }

    // The index is checked again because a refresh during a drag can leave fewer points than there
    // were at the press.
    if (grabbedPoint >= 0 && grabbedPoint < int(points.size())) {
        const auto at =
            toScreen(points[size_t(grabbedPoint)].time, points[size_t(grabbedPoint)].level);
        g.setColour(shown(text.withMultipliedAlpha(crossAlpha)));
        g.fillRect(juce::Rectangle<float>(margin, std::floor(at.y), width, 1.0f));
        g.fillRect(juce::Rectangle<float>(std::floor(at.x), margin, 1.0f, height));
    }

    const juce::Colour curve = shown(curveColour);
    g.setColour(curve);
    g.strokePath(path, roundStroke(curveWidth));

    // The `true` counts children too, so the dots stay visible while the pointer is over a loop
    // marker.
    if (isMouseOverOrDragging(true)) {
        for (const auto& point : points)
            g.fillEllipse(juce::Rectangle<float>(dotSize, dotSize)
                              .withCentre(toScreen(point.time, point.level)));
        const int marked = grabbedPoint >= 0 ? grabbedPoint : hoveredPoint;
        if (marked >= 0 && marked < int(points.size())) {
            g.setColour(curve.withMultipliedAlpha(ringAlpha));
            g.fillEllipse(juce::Rectangle<float>(ringSize, ringSize)
                              .withCentre(toScreen(points[size_t(marked)].time,
                                                   points[size_t(marked)].level)));
        }
    }

    if (const auto dot = getPlayDot()) {
        g.setColour(shown(text));
        g.fillEllipse(juce::Rectangle<float>(playDotSize, playDotSize).withCentre(*dot));
    }
}

juce::MouseCursor GUI_Envelope::getMouseCursor() {
    if (cursorOverride)
        return *cursorOverride;
    if (bentSegment >= 0 || hoveredSegment >= 0)
        return juce::MouseCursor::UpDownResizeCursor;
    return juce::MouseCursor::NormalCursor;
}

void GUI_Envelope::mouseMove(const juce::MouseEvent& e) {
    const int over = getPointAt(e.position);
    // Only a change of point needs a repaint; the hovered segment affects just the cursor.
    if (over != hoveredPoint) {
        hoveredPoint = over;
        repaint();
    }
    hoveredSegment = getSegmentAt(e.position);
}

void GUI_Envelope::mouseExit(const juce::MouseEvent&) {
    hoveredPoint = hoveredSegment = -1;
    repaint();
}

// A click on a point deletes it, and one elsewhere inserts a point there. The edit is made on a
// copy, so a refusal, by `mayDelete` or by an insertion without a result, leaves everything as it
// was.
void GUI_Envelope::addOrDelete(juce::Point<float> position) {
    auto edited = points;
    const int index = getPointAt(position);
    if (index >= 0) {
        if (!envelope::mayDelete(edited, index, minPoints, lastPointFixed != 0))
            return;
        edited.erase(edited.begin() + index);
        // The loop ends are point indexes and must follow the shift. Deleting point 2 under a loop
        // from 1 to 4 leaves it from 1 to 3.
        if (delegate.getLoopStart() >= index)
            delegate.setLoopStart(delegate.getLoopStart() - 1);
        if (delegate.getLoopEnd() >= index)
            delegate.setLoopEnd(delegate.getLoopEnd() - 1);
    } else {
        const auto added = envelope::insertPoint(
            edited, {std::clamp(pixelToTime(position.x), 0.0f, 1.0f), levelOfY(position.y), 0.0f},
            maxPoints);
        if (!added)
            return;
        // The reverse shift: a point inserted at index 2 turns a loop from 1 to 4 into one from 1
        // to 5.
        if (delegate.getLoopStart() >= *added)
            delegate.setLoopStart(delegate.getLoopStart() + 1);
        if (delegate.getLoopEnd() >= *added)
            delegate.setLoopEnd(delegate.getLoopEnd() + 1);
    }
    // The old hover index may now mean another point, so it is dropped until the mouse moves
    // again.
    hoveredPoint = -1;
    delegate.setPoints(edited);
    delegate.editFinished();
    refreshPoints();
}

void GUI_Envelope::mouseDown(const juce::MouseEvent& e) {
    axisLock = Axis::undecided;
    // Kept for the whole drag: `dragPoint` shifts later points from these times, not from their
    // current ones.
    pressPoints = points;
    if (isRightClick(e)) {
        addOrDelete(e.position);
        return;
    }
    if (const int index = getPointAt(e.position); index >= 0) {
        grabbedPoint = index;
        pressTime = points[size_t(index)].time;
        pressLevel = points[size_t(index)].level;
        repaint();
    } else if (const int segment = getSegmentAt(e.position); segment >= 0) {
        bentSegment = segment;
        pressY = e.position.y;
        // An Alt press straightens the segment at once, without waiting for a drag.
        if (e.mods.isAltDown()) {
            points[size_t(segment)].curve = 0.0f;
            delegate.setPoints(points);
            rebuildPath();
        }
    }
}

void GUI_Envelope::mouseDrag(const juce::MouseEvent& e) {
    if (isRightClick(e))
        return;
    if (grabbedPoint >= 0 && grabbedPoint < int(points.size()))
        dragPoint(e);
    else if (bentSegment >= 1 && bentSegment < int(points.size()))
        dragBend(e);
}

// Works in a fixed order: snap to the grid unless Shift is held, limit the time to the neighbours,
// apply the Alt axis lock, then store. The lock comes after the snapping so that the locked value
// returns exactly to the one at the press.
void GUI_Envelope::dragPoint(const juce::MouseEvent& e) {
    const bool snapping = snapToGrid && !e.mods.isShiftDown();
    const size_t index = size_t(grabbedPoint);
    auto& point = points[index];

    float y = e.position.y;
    // Both edges count as lines here, so 4 divisions give five snap levels from 0 to 1. The first
    // line within reach wins.
    if (snapping)
        for (int line = 0; line <= vGrid; ++line)
            if (const float lineY = toScreen(0.0f, float(line) / float(vGrid)).y;
                std::abs(lineY - y) <= snapReach) {
                y = lineY;
                break;
            }
    float level = levelOfY(y);

    // The first point moves only in level, and so does the last one while `lastPointFixed` is set.
    const bool movesInTime = index > 0 && !(lastPointFixed != 0 && index + 1 == points.size());
    float time = point.time;
    if (movesInTime) {
        float x = e.position.x;
        const float length = delegate.getGridLength();
        if (snapping && length > 0.0f)
            for (int line = 0; float(line) / float(hGrid) <= length; ++line)
                if (const float lineX = margin + innerWidth() * float(line) / float(hGrid) / length;
                    std::abs(lineX - x) <= snapReach) {
                    x = lineX;
                    break;
                }
        // A point may reach its neighbour's time but not pass it, which keeps the list sorted and
        // allows vertical steps. With Command held the later points move along, so only the end of
        // the envelope limits it. The `max` keeps the bounds in order, as `std::clamp` requires.
        const float earliest = points[index - 1].time;
        const float latest =
            e.mods.isCommandDown() || index + 1 == points.size() ? 1.0f : points[index + 1].time;
        time = std::clamp(pixelToTime(x), earliest, std::max(earliest, latest));
    }

    // Until the pointer is far enough from the press, the point stays where it was. Then the
    // larger movement decides: 3 across and 8 down locks to vertical and keeps the time, and a tie
    // goes to horizontal. The choice holds until the next press, even if Alt is released.
    if (e.mods.isAltDown() && axisLock == Axis::undecided) {
        const auto moved = e.position - e.mouseDownPosition;
        if (juce::roundToInt(moved.getDistanceFromOrigin()) < axisDecisionDistance) {
            time = pressTime;
            level = pressLevel;
        } else {
            axisLock = std::abs(moved.x) < std::abs(moved.y) ? Axis::vertical : Axis::horizontal;
        }
    }
    if (axisLock == Axis::vertical)
        time = pressTime;
    else if (axisLock == Axis::horizontal)
        level = pressLevel;

    point.time = time;
    point.level = level;
    // Moves the later points by the same amount. Dragging from 0.4 to 0.5 takes 0.7 to 0.8 and
    // stops 0.95 at 1. Starting from the times at the press lets points squeezed against the end
    // regain their spacing when the drag turns back.
    if (e.mods.isCommandDown() && movesInTime)
        for (size_t later = index + 1; later < points.size() && later < pressPoints.size(); ++later)
            points[later].time = std::min(pressPoints[later].time + (time - pressTime), 1.0f);

    delegate.setPoints(points);
    rebuildPath();
    const auto at = toScreen(point.time, point.level);
    bubble.show(*this, juce::Rectangle<float>(pointBox, pointBox).withCentre(at).toNearestInt(),
                delegate.getTimeText(point.time) + "\n" +
                    juce::String(juce::roundToInt(point.level * 100.0f)) + "%");
}

void GUI_Envelope::dragBend(const juce::MouseEvent& e) {
    const size_t index = size_t(bentSegment);
    auto& end = points[index];
    const bool falls = end.level < points[index - 1].level;
    // `bent` gets only the movement since the last event, because `pressY` is moved on at the end
    // of each one. Alt resets the bend to straight.
    end.curve = e.mods.isAltDown() ? 0.0f : envelope::bent(end.curve, e.position.y - pressY, falls);
    delegate.setPoints(points);
    rebuildPath();
    const float halfway = (points[index - 1].time + end.time) / 2;
    const auto at = toScreen(halfway, envelope::segmentLevel(points[index - 1], end, halfway));
    bubble.show(*this, juce::Rectangle<float>(pointBox, pointBox).withCentre(at).toNearestInt(),
                juce::String::formatted("%.2g%%", double(end.curve)));
    pressY = e.position.y;
}

void GUI_Envelope::mouseUp(const juce::MouseEvent& e) {
    if (isRightClick(e))
        return;
    // Read before the indexes are cleared. A press and release without movement also counts as an
    // edit, whereas a right click has already reported its own.
    const bool edited = grabbedPoint >= 0 || bentSegment >= 0;
    grabbedPoint = bentSegment = -1;
    if (edited)
        delegate.editFinished();
    repaint();
    bubble.hide();
}

// Scales the times of the points, but only with a modifier held; a plain wheel goes to the base
// class, so that a surrounding view can still scroll.
void GUI_Envelope::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) {
    if (!e.mods.isAnyModifierKeyDown()) {
        Component::mouseWheelMove(e, wheel);
        return;
    }
    float delta = wheel.deltaY;
    // Some systems turn a wheel with Shift held into sideways scrolling, and the movement then
    // arrives in `deltaX`.
    if (e.mods.isShiftDown() && delta == 0.0f)
        delta = wheel.deltaX;
    if (wheel.isReversed)
        delta = -delta;
    if (delta != 0.0f)
        envelope::scaleTimes(points, envelope::wheelFactor(delta));
    delegate.setPoints(points);
    delegate.editFinished();
    rebuildPath();
}

// The loop markers -------------------------------------------------------------------------------

GUI_Envelope::Flags::Flags(GUI_Envelope& envelope) : owner(envelope) {}

// Rounded to a whole pixel so that the one-pixel line stays sharp. An index outside the points
// gives nothing, and drawing, hit test and press then all pass over that marker.
std::optional<float> GUI_Envelope::Flags::markerX(int index) const {
    if (index < 0 || index >= int(owner.points.size()))
        return std::nullopt;
    return std::round(owner.toScreen(owner.points[size_t(index)].time, 0.0f).x);
}

void GUI_Envelope::Flags::paint(juce::Graphics& g) {
    if (!owner.delegate.isLoopEnabled())
        return;
    const float top = margin, bottom = float(getHeight()) - margin;
    g.setColour(owner.shown(findColour(Colour::outlineButtonOn, true)));
    if (const auto x = markerX(owner.delegate.getLoopStart())) {
        g.fillRect(juce::Rectangle<float>(*x, top, 1.0f, bottom - top));
        // The start flag hangs at the top to the right of its line and the end flag at the bottom
        // to the left, so both can be told apart even on the same point.
        g.fillRect(juce::Rectangle<float>(*x, top, flagSize, flagSize));
    }
    if (const auto x = markerX(owner.delegate.getLoopEnd())) {
        g.fillRect(juce::Rectangle<float>(*x, top, 1.0f, bottom - top));
        g.fillRect(juce::Rectangle<float>(*x - flagSize, bottom - flagSize, flagSize, flagSize));
    }
}

// Returning false hands the click to the envelope below. Points are tested first, so a point on a
// marker line can still be grabbed.
bool GUI_Envelope::Flags::hitTest(int x, int y) {
    if (!owner.delegate.isLoopEnabled())
        return false;
    const juce::Point<float> at{float(x), float(y)};
    for (const auto& point : owner.points)
        if (juce::Rectangle<float>(pointBox, pointBox)
                .withCentre(owner.toScreen(point.time, point.level))
                .contains(at))
            return false;
    for (const int index : {owner.delegate.getLoopStart(), owner.delegate.getLoopEnd()})
        if (const auto line = markerX(index); line && std::abs(at.x - *line) < reach)
            return true;
    return false;
}

// Both markers are taken when they stand close together; the drag then decides which one moves.
void GUI_Envelope::Flags::mouseDown(const juce::MouseEvent& e) {
    const auto near = [&](int index) {
        const auto line = markerX(index);
        return line && std::abs(e.position.x - *line) <= grab;
    };
    startTaken = near(owner.delegate.getLoopStart());
    endTaken = near(owner.delegate.getLoopEnd());
}

void GUI_Envelope::Flags::mouseDrag(const juce::MouseEvent& e) {
    if (owner.points.empty())
        return;
    const int nearest = envelope::nearestPoint(owner.points, owner.pixelToTime(e.position.x));
    // The start cannot pass the end, nor the end the start. With both taken on point 3, a first
    // step to point 5 fails the start's test and moves the end, while a first step to point 1
    // moves the start.
    if (startTaken && nearest <= owner.delegate.getLoopEnd())
        owner.delegate.setLoopStart(nearest);
    else if (endTaken && nearest >= owner.delegate.getLoopStart())
        owner.delegate.setLoopEnd(nearest);
    repaint();
}

void GUI_Envelope::Flags::mouseUp(const juce::MouseEvent&) {
    startTaken = endTaken = false;
    owner.repaint();
}

} // namespace Kivo
