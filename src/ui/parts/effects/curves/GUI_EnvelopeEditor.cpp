/*
 * Edits an envelope as a list of points kept sorted by x, and renders them into a table of samples
 * from which the curve is drawn. Loaded points and the user's edits both end in a newly rendered
 * table, but only the edits are reported through `onChange`. A mouse press chooses a gesture, the
 * drag carries it out and the release ends it. Painting reuses a grid layer and a stroked curve;
 * version counters tell it when the grid or the table has changed, so code that changes either
 * must advance its counter.
 */
#include "ui/parts/effects/curves/GUI_EnvelopeEditor.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/widgets/envelopes/GUI_Cursors.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float unitAreaAlpha = 0.03f;
constexpr float gridAlpha = 0.05f;
constexpr float fadeStep = 0.1f;
constexpr float baseLineWeight = 0.8f, amountLineWeight = 0.3f;
constexpr float tightCorner = 0.25f; ///< of the handle's side, for a tight point
constexpr int maxGridLines = 1024;   ///< per direction, whatever the snap step

// Rejects NaN, infinity, zero and negative steps, so a snap step that passes can be divided by. A
// step that fails means no snapping and no grid lines in that direction.
bool isFinitePositive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

/// Stable, and fine for the few hundred points that an editor holds.
template <typename T>
void sortByX(std::vector<T>& items) {
    // An insertion sort: each item is rotated back to just behind the last one whose x is not
    // greater. With x at 0.2, 0.5, 0.3, the third moves in front of the second.
    for (auto next = items.begin(); next != items.end(); ++next)
        std::rotate(std::upper_bound(items.begin(), next, next->x,
                                     [](float x, const T& item) { return x < item.x; }),
                    next, next + 1);
}

// A double click steps through smooth, tight, corner and back to smooth. A z that equals none of
// the three also becomes smooth.
float nextShape(float z) {
    if (z == EnvelopeNode::smooth)
        return EnvelopeNode::tight;
    if (z == EnvelopeNode::tight)
        return EnvelopeNode::corner;
    return EnvelopeNode::smooth;
}

} // namespace

GUI_EnvelopeEditor::GUI_EnvelopeEditor() : cursors(Kivo::GUI_Cursors::getInstance()) {
    setName("envelopeEditor");
    // The playhead line lies over the curve and would otherwise take the clicks meant for the
    // points beneath it.
    marker.setInterceptsMouseClicks(false, false);
    addChildComponent(marker);
    // Gives the table its contents before any points arrive, so the first paint has a curve to
    // draw.
    renderTable();
}

GUI_EnvelopeEditor::~GUI_EnvelopeEditor() = default;

void GUI_EnvelopeEditor::setRange(const ViewSettings& settings) {
    view = settings;
    // `toPixel` divides by both ranges, so neither may be empty. The negated test also catches a
    // maximum that is NaN: 0..0 becomes 0..1.
    if (!(view.maxX > view.minX))
        view.maxX = view.minX + 1.0f;
    if (!(view.maxY > view.minY))
        view.maxY = view.minY + 1.0f;
    view.maxPoints = std::clamp(view.maxPoints, 1, int(Kivo::maxEnvelopeNodes));
    // The component's size has not changed, but the mapping from values to pixels has, so the grid
    // and the marker are placed anew.
    resized();
    repaint();
}

// Replaces the whole list. A null array or a negative count empties it, and a count that is too
// large is cut to the limit for envelope nodes, not to the view's `maxPoints`. The points may come
// in any order. `onChange` is not called, so loading is not taken for an edit.
void GUI_EnvelopeEditor::setPoints(const EnvelopeNode* nodes, int count) {
    points.clear();
    const int kept = nodes == nullptr ? 0 : std::clamp(count, 0, int(Kivo::maxEnvelopeNodes));
    points.reserve(size_t(kept));
    for (int k = 0; k < kept; ++k) {
        const auto node = Kivo::sanitised(nodes[k]);
        points.push_back({.x = node.x, .y = node.y, .z = node.z, .originZ = EnvelopeNode::corner});
    }
    sortPoints();
    renderTable();
    repaint();
}

// A negative position hides the line. The line is a child component of its own, so moving it does
// not ask for a repaint of the whole editor.
void GUI_EnvelopeEditor::setPlayhead(float position) {
    if (position == playhead)
        return;
    playhead = position;
    marker.setVisible(playhead >= 0.0f);
    placeMarker();
}

void GUI_EnvelopeEditor::placeMarker() {
    if (playhead >= 0.0f)
        marker.setPosition(juce::roundToInt(toPixel(playhead, 0.0f).x));
}

// The offset is added to the curve's heights when it is drawn; the grid lines and the points stay
// where they are.
void GUI_EnvelopeEditor::setGridX(float offset) {
    if (offset == gridOffset)
        return;
    gridOffset = offset;
    repaint();
}

// Multiplies the curve's heights, after the offset has been added, and likewise leaves the grid
// lines alone.
void GUI_EnvelopeEditor::setGridY(float scale) {
    if (scale == gridScale)
        return;
    gridScale = scale;
    repaint();
}

// Moves the fade one step per call, so it must be called regularly: about ten calls take it from 0
// to 1 or back. Once it has reached its end, no more repaints are asked for.
void GUI_EnvelopeEditor::refresh() {
    const float before = hoverFade;
    if (isMouseOver(true))
        hoverFade = std::min(1.0f, hoverFade + fadeStep);
    else
        hoverFade = std::max(0.0f, hoverFade - fadeStep);
    if (hoverFade != before)
        repaint();
}

juce::MouseCursor GUI_EnvelopeEditor::getMouseCursor() {
    switch (tool) {
    case pencil:
        return cursors->getPencil();
    case select:
        return cursors->getSelect();
    case erase:
        return cursors->getDelete();
    default:
        return juce::MouseCursor::NormalCursor;
    }
}

juce::Point<float> GUI_EnvelopeEditor::toPixel(float x, float y) const {
    const auto b = getLocalBounds().toFloat();
    // Values grow downwards, as in the pattern buttons' thumbnails.
    return {b.getX() + (x - view.minX) * b.getWidth() / (view.maxX - view.minX),
            b.getY() + (y - view.minY) * b.getHeight() / (view.maxY - view.minY)};
}

// The inverse of `toPixel`. A component without a size counts as one pixel, which avoids dividing
// by zero. The result is not limited to 0..1, so callers that store it must clamp it.
juce::Point<float> GUI_EnvelopeEditor::toValue(juce::Point<float> pixel) const {
    const auto b = getLocalBounds().toFloat();
    const float w = std::max(b.getWidth(), 1.0f), h = std::max(b.getHeight(), 1.0f);
    return {view.minX + (pixel.x - b.getX()) * (view.maxX - view.minX) / w,
            view.minY + (pixel.y - b.getY()) * (view.maxY - view.minY) / h};
}

std::optional<size_t> GUI_EnvelopeEditor::nearestPoint(juce::Point<float> pixel) const {
    const auto at = toValue(pixel);
    // The distance is measured in values, and the reach comes from the height alone. A handle of
    // 10 in a height of 200 reaches 0.05; with both ranges at 0..1 and a width of 400, that is 10
    // pixels up or down and 20 sideways.
    const float reach = view.handleSize / float(std::max(getHeight(), 1));
    std::optional<size_t> nearest;
    float best = reach;
    for (size_t k = 0; k < points.size(); ++k) {
        const float d = std::hypot(points[k].x - at.x, points[k].y - at.y);
        // With equal distances the later point wins, which is also the one painted on top.
        if (d <= best) {
            best = d;
            nearest = k;
        }
    }
    return nearest;
}

juce::Point<float> GUI_EnvelopeEditor::snapped(juce::Point<float> value, bool free) const {
    // Rounds to the nearest multiple of the step, halves upwards: with a step of 0.25, 0.3 becomes
    // 0.25 and 0.375 becomes 0.5. The result can leave the unit range, as 1.0 with a step of 0.6
    // becomes 1.2, so callers clamp afterwards.
    if (!free) {
        if (isFinitePositive(view.snapX))
            value.x = std::floor(value.x / view.snapX + 0.5f) * view.snapX;
        if (isFinitePositive(view.snapY))
            value.y = std::floor(value.y / view.snapY + 0.5f) * view.snapY;
    }
    return value;
}

// Draws a list of nodes without an editor, in the same steps as `setPoints` and `renderTable`:
// cut, sanitise, sort, render. Without nodes it still renders, from an empty list; without an
// output it does nothing.
void GUI_EnvelopeEditor::drawEnvelope(const EnvelopeNode* nodes, int count, float* out, int n) {
    if (out == nullptr || n < 1)
        return;
    std::vector<EnvelopeNode> sorted;
    const int kept = nodes == nullptr ? 0 : std::clamp(count, 0, int(Kivo::maxEnvelopeNodes));
    for (int k = 0; k < kept; ++k)
        sorted.push_back(Kivo::sanitised(nodes[k]));
    sortByX(sorted);
    Kivo::drawEnvelope(sorted, std::span(out, size_t(n)));
}

void GUI_EnvelopeEditor::buildPath(juce::Path& out, const float* samples, int count,
                                   int periodsBefore, int lastPeriod, float offset, float scale) {
    out.clear();
    if (samples == nullptr || count < 1 || -periodsBefore > lastPeriod)
        return;
    // Each period is 1 wide, from its first sample to its last; a single sample would otherwise
    // divide by zero.
    const float span = count > 1 ? float(count - 1) : 1.0f;
    bool first = true;
    for (int period = -periodsBefore; period <= lastPeriod; ++period)
        for (int i = 0; i < count; ++i) {
            // Five samples with one period before and a last period of 1 give 15 points from x =
            // -1 to 2. The end of one period and the start of the next share an x, so a difference
            // between them is drawn as a vertical line.
            const juce::Point<float> p(float(i) / span + float(period),
                                       std::clamp((samples[i] + offset) * scale, 0.0f, 1.0f));
            if (first)
                out.startNewSubPath(p);
            else
                out.lineTo(p);
            first = false;
        }
}

void GUI_EnvelopeEditor::sortPoints() {
    sortByX(points);
}

// Must follow every change to a point's position or shape, with the points already sorted. The new
// version number is what makes `paint` stroke the curve again.
void GUI_EnvelopeEditor::renderTable() {
    std::vector<EnvelopeNode> nodes;
    nodes.reserve(points.size());
    for (const auto& point : points)
        nodes.push_back(point.node());
    Kivo::drawEnvelope(nodes, table);
    ++tableVersion;
}

void GUI_EnvelopeEditor::changed() {
    // The table is rendered first, so it already matches the points when the callback runs.
    renderTable();
    // The callback gets a pointer into the list itself, which may become invalid when points are
    // next added or replaced.
    if (onChange)
        onChange(points.data(), int(points.size()));
    repaint();
}

// Records where a drag starts. `mouseDrag` works from these positions rather than from the last
// ones, so snapping errors do not add up along the way.
void GUI_EnvelopeEditor::setOrigins() {
    for (auto& point : points) {
        point.originX = point.x;
        point.originY = point.y;
        point.originZ = point.z;
    }
}

void GUI_EnvelopeEditor::selectOnly(size_t index) {
    // An index equal to the number of points matches none and so clears the selection, as
    // `mouseUp` uses it.
    for (size_t k = 0; k < points.size(); ++k)
        points[k].selected = k == index;
}

juce::Rectangle<float> GUI_EnvelopeEditor::unitArea() const {
    return juce::Rectangle<float>(toPixel(0.0f, 0.0f), toPixel(1.0f, 1.0f));
}

void GUI_EnvelopeEditor::resized() {
    GUI_FX_Visualization::resized();
    marker.setSize(playheadWidth, getHeight());
    placeMarker();
    // The grid is stored in pixels, so it has to be rebuilt whenever the size or the range
    // changes.
    grid.clear();
    ++gridVersion;
    const auto area = unitArea();
    const auto lines = [&](float step, auto add) {
        if (!isFinitePositive(step))
            return;
        // Each line is computed from its number, so no rounding error builds up: a step of 0.25
        // gives lines at 0, 0.25, 0.5, 0.75 and 1. The cap bounds the work for a very small step.
        for (int i = 0; i <= maxGridLines && float(i) * step <= 1.0f; ++i)
            add(float(i) * step);
    };
    lines(view.snapX, [&](float x) {
        grid.addRectangle(toPixel(x, 0.0f).x - 0.5f, area.getY(), 1.0f, area.getHeight());
    });
    lines(view.snapY, [&](float y) {
        grid.addRectangle(area.getX(), toPixel(0.0f, y).y - 0.5f, area.getWidth(), 1.0f);
    });
}

void GUI_EnvelopeEditor::strokeCurve(const CurveKey& key) {
    // The three periods, less what lies outside the view.
    juce::Path curve;
    const float step = 1.0f / float(tableSize - 1);
    bool started = false;
    for (int period = -1; period <= 1; ++period)
        for (int i = 0; i < tableSize; ++i) {
            const float x = float(i) * step + float(period);
            // Keeps one sample's distance beyond each side of the view, so the curve runs up to
            // the edge instead of stopping short of it.
            if (x < key.minX - step || x > key.maxX + step)
                continue;
            const juce::Point<float> p(
                x, std::clamp((table[size_t(i)] + key.offset) * key.scale, 0.0f, 1.0f));
            if (started)
                curve.lineTo(p);
            else
                curve.startNewSubPath(p);
            started = true;
        }
    // Value 0 goes to `origin` and 1 to `unit`: with those at x = 50 and 250, 0.5 lands on 150.
    // This comes before the stroking, so that the line's weight is in pixels and is not stretched
    // with the curve.
    curve.applyTransform(
        juce::AffineTransform::scale(key.unit.x - key.origin.x, key.unit.y - key.origin.y)
            .translated(key.origin.x, key.origin.y));
    // As the context strokes a path: the same outline, at the same accuracy.
    strokedCurve.clear();
    Kivo::roundStroke(key.weight).createStrokedPath(strokedCurve, curve, {}, key.pixelScale);
    curveKey = key;
}

void GUI_EnvelopeEditor::paint(juce::Graphics& g) {
    using namespace Kivo;
    const auto tint =
        view.fillUnitArea ? getLineColour(unitAreaAlpha) : juce::Colours::transparentBlack;
    const auto lines =
        greyedUnless(isEnabled(), findColour(Colour::text, true)).withAlpha(gridAlpha);
    // Besides the bounds, these three numbers cover what the layer's drawing depends on: the grid
    // and both colours, which change with the skin or the enabled state. Anything new that is
    // drawn here must be covered by them too.
    background.paint(g, getLocalBounds(),
                     {double(gridVersion), double(tint.getARGB()), double(lines.getARGB())},
                     [&](juce::Graphics& layer) {
                         layer.setColour(tint);
                         layer.fillRect(unitArea());
                         layer.setColour(lines);
                         layer.fillPath(grid);
                     });

    const float f = hoverFade;
    // Eases the linear fade in and out: 0.25 gives 0.0625 / 0.625 = 0.1, while 0, 0.5 and 1 stay
    // as they are. The divisor is never 0.
    const float e = f * f / (f * f + (1.0f - f) * (1.0f - f));
    // Under the mouse the offset fades to 0 and the scale to 1, so the curve ends up where the
    // handles are, since these are placed without either. With an ease of 0.1, an offset of 0.2
    // becomes 0.18 and a scale of 0.5 becomes 0.55.
    const float offset = gridOffset * (1.0f - e);
    const float scale = gridScale + (1.0f - gridScale) * e;
    const auto origin = toPixel(0.0f, 0.0f), unit = toPixel(1.0f, 1.0f);
    const float weight = (getAmount() * amountLineWeight + baseLineWeight) * view.thickness;
    const CurveKey key{tableVersion,
                       offset,
                       scale,
                       weight,
                       g.getInternalContext().getPhysicalPixelScaleFactor(),
                       view.minX,
                       view.maxX,
                       origin,
                       unit};
    // The key holds whatever the stroke depends on, so a repaint for a hovered handle or the
    // playhead fills the stored outline again.
    if (curveKey != key)
        strokeCurve(key);
    g.setColour(getLineColour(1.0f));
    g.fillPath(strokedCurve);

    // The handles fade in with the hover but vanish as soon as the mouse has left, while the curve
    // still eases back.
    if (isMouseOver(true) && f > 0.0f) {
        const auto accent = findColour(Colour::eventSelected, true).withAlpha(f);
        const auto outlineNormal = findColour(Colour::groupBackground, true).withAlpha(f);
        const float side = view.handleSize;
        for (const auto& point : points) {
            const bool marked = point.hovered || point.selected;
            const auto base = marked ? accent : getLineColour(f);
            // The shape value also shades the fill: z = 0 halves the brightness and z = 1 leaves
            // it whole.
            const auto fill = base.withBrightness(base.getBrightness() * (0.5f + 0.5f * point.z));
            const auto outline = marked ? accent : outlineNormal;
            const float thickness = view.outline * (point.hovered ? 2.0f : 1.0f);
            const auto box =
                juce::Rectangle<float>(side, side).withCentre(toPixel(point.x, point.y));
            juce::Path shape;
            if (point.z == EnvelopeNode::smooth)
                shape.addEllipse(box);
            else if (point.z == EnvelopeNode::tight)
                shape.addRoundedRectangle(box, tightCorner * side);
            else
                shape.addRectangle(box);
            g.setColour(fill);
            g.fillPath(shape);
            g.setColour(outline);
            g.strokePath(shape, juce::PathStrokeType(thickness));
        }
    }

    // Outside a lasso gesture the size is not positive, so nothing is drawn; nor is it for a press
    // that has not moved yet.
    if (lasso.getWidth() > 0.0f && lasso.getHeight() > 0.0f)
        if (auto* look = dynamic_cast<GUI_LookAndFeel*>(&getLookAndFeel()))
            look->drawSelectionRectangle(g, lasso);
}

// A press near a point selects, moves or deletes it; elsewhere it adds a point or opens a lasso,
// depending on the tool and the keys held.
void GUI_EnvelopeEditor::mouseDown(const juce::MouseEvent& event) {
    const auto& mods = event.mods;
    pressedAt = event.position;
    if (const auto nearest = nearestPoint(event.position)) {
        if (tool != erase && !mods.isRightButtonDown()) {
            if (!mods.isLeftButtonDown())
                return;
            if (mods.isCommandDown()) {
                // With the command key the point joins the selection, and no gesture starts, so
                // this press cannot drag.
                points[*nearest].selected = true;
                repaint();
                return;
            }
            // A point that is already selected keeps the others selected, so that a group can be
            // dragged by any of its members.
            if (!points[*nearest].selected)
                selectOnly(*nearest);
            setOrigins();
            gesture = Gesture::move;
            repaint();
        } else if (points.size() >= 2) {
            // Reached by the eraser with any button, or by the right button with any tool. The
            // last remaining point is never deleted here.
            points.erase(points.begin() + long(*nearest));
            changed();
        }
        return;
    }
    const bool drawing = tool == pencil || tool == erase;
    if (drawing && mods.isLeftButtonDown() && !mods.isCommandDown()) {
        // Away from the points the eraser has nothing to do, and a full list takes no more.
        if (tool != pencil || int(points.size()) >= view.maxPoints)
            return;
        const auto value = snapped(toValue(event.position), mods.isShiftDown());
        for (auto& point : points)
            point.selected = false;
        points.push_back({.x = std::clamp(value.x, 0.0f, 1.0f),
                          .y = std::clamp(value.y, 0.0f, 1.0f),
                          .z = EnvelopeNode::corner,
                          .selected = true});
        sortPoints();
        // The new point needs its origin before the first drag event, because the same press can
        // go on to move it.
        setOrigins();
        gesture = Gesture::move;
        changed();
        return;
    }
    if (tool == select || (drawing && mods.isCommandDown())) {
        if (!mods.isShiftDown())
            for (auto& point : points)
                point.selected = false;
        gesture = Gesture::lasso;
        lasso = {event.position, event.position};
        repaint();
    }
}

void GUI_EnvelopeEditor::mouseDrag(const juce::MouseEvent& event) {
    if (gesture == Gesture::lasso) {
        // The two corners may come in any order, so the lasso can be drawn in any direction. The
        // selection is worked out anew at each event, so a point drops out when the lasso no
        // longer covers it.
        lasso = juce::Rectangle<float>(pressedAt, event.position);
        for (auto& point : points)
            point.selected = lasso.contains(toPixel(point.x, point.y));
        repaint();
        return;
    }
    if (gesture != Gesture::move)
        return;
    const auto from = toValue(pressedAt), to = toValue(event.position);
    const float dx = to.x - from.x, dy = to.y - from.y;
    const bool free = juce::ModifierKeys::getCurrentModifiers().isShiftDown();
    const bool keepOrder = event.mods.isAltDown();
    bool moved = false;
    for (size_t k = 0; k < points.size(); ++k) {
        auto& point = points[k];
        if (!point.selected)
            continue;
        // Each selected point snaps by itself. With a step of 0.25, a point from 0.30 dragged by
        // 0.10 comes to 0.40 and lands on 0.5.
        auto value = snapped({point.originX + dx, point.originY + dy}, free);
        // With Alt held, a point stops at its neighbours' x. The one before has already been moved
        // in this pass, while the one after still stands where it was.
        if (keepOrder) {
            if (k > 0)
                value.x = std::max(value.x, points[k - 1].x);
            if (k + 1 < points.size())
                value.x = std::min(value.x, points[k + 1].x);
        }
        value = {std::clamp(value.x, 0.0f, 1.0f), std::clamp(value.y, 0.0f, 1.0f)};
        // With snapping on, many mouse moves change nothing; they then cause neither a new table
        // nor a call of `onChange`.
        if (value.x != point.x || value.y != point.y) {
            point.x = value.x;
            point.y = value.y;
            moved = true;
        }
    }
    if (moved) {
        // Without Alt, points may pass one another. Selection and origins are stored in the points
        // themselves, so they survive a sort in the middle of a drag.
        sortPoints();
        changed();
    }
}

void GUI_EnvelopeEditor::mouseUp(const juce::MouseEvent& event) {
    // A move gesture without a drag is a plain click. A double click changes the shape of every
    // selected point; a single one narrows a group, which the press had kept for dragging, to the
    // nearest point.
    if (gesture == Gesture::move && !event.mouseWasDraggedSinceMouseDown()) {
        if (event.getNumberOfClicks() >= 2) {
            for (auto& point : points)
                if (point.selected)
                    point.z = nextShape(point.z);
            changed();
        } else if (const auto nearest = nearestPoint(event.position)) {
            selectOnly(*nearest);
            repaint();
        } else {
            // No point is within reach, for instance when snapping has placed a new point away
            // from the press; the selection is cleared.
            selectOnly(points.size());
            repaint();
        }
    } else {
        // The negative size hides the rectangle; the points it selected stay selected.
        lasso = {-1.0f, -1.0f, -1.0f, -1.0f};
        repaint();
    }
    gesture = Gesture::none;
}

// At most one point is hovered, the one that a press here would take. JUCE sends no such events
// while a button is held, so the mark stays with its point during a drag.
void GUI_EnvelopeEditor::mouseMove(const juce::MouseEvent& event) {
    const auto nearest = nearestPoint(event.position);
    bool changedFlag = false;
    for (size_t k = 0; k < points.size(); ++k) {
        const bool hovered = nearest && *nearest == k;
        if (points[k].hovered != hovered) {
            points[k].hovered = hovered;
            changedFlag = true;
        }
    }
    if (changedFlag)
        repaint();
}
