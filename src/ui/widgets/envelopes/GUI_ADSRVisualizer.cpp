/*
 * Draws an envelope and lets its corners be dragged, reading and writing the bound bytes directly.
 * Painting, hit testing and dragging each build a fresh geometry from the current bytes, so no
 * copy of the layout can go stale. A press records the handle and the values, each drag event
 * computes new bytes from that record, refreshes them and commits, and the release drops the
 * handle if the mouse has left. Voice marks arrive separately and cause a repaint only when they
 * change.
 */
#include "ui/widgets/envelopes/GUI_ADSRVisualizer.h"

#include "model/preset/FMPreset.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>

namespace Kivo {
namespace {

// Measured against the curve's area, which begins 7 pixels in: the background reaches 2 pixels
// beyond it on each side and the frame 3.5, hence the 4 and 7 added to the sizes in `paint()`.
constexpr float backgroundInset = 5.0f, frameInset = 3.5f, frameThickness = 1.5f;
constexpr float frameAlpha = 0.5f, gridAlpha = 0.15f, fillAlpha = 0.37f, ringAlpha = 0.5f;
constexpr float markAlpha = 0.25f, markWidth = 1.5f, curveWidth = 2.0f;
constexpr float dotSize = 6.0f, ringSize = 14.0f;

} // namespace

GUI_ADSRVisualizer::GUI_ADSRVisualizer(WidgetContext& widgetContext, Kind displayKind)
    : juce::Component("vis"), context(widgetContext), kind(displayKind) {
    setRepaintsOnMouseActivity(true);
}

GUI_ADSRVisualizer::~GUI_ADSRVisualizer() = default;

void GUI_ADSRVisualizer::set(int8_t* attack, int8_t* hold, int8_t* decay, int8_t* sustain,
                             int8_t* release, int8_t* start, int8_t* peak, int8_t* end) {
    // The old watches go first, so that changes to fields bound earlier no longer repaint this
    // display.
    watches.clear();
    // The order must match `adsr::Field`, whose values index this array; a null entry means that
    // the envelope lacks the field.
    fields = {attack, hold, decay, sustain, release, start, peak, end};
    for (auto* field : fields)
        if (field != nullptr)
            watches.watch(BoundField(*field), [this] { repaint(); });
    repaint();
}

void GUI_ADSRVisualizer::setRange(int layerIndex, int filter) {
    layer = layerIndex;
    filterIndex = filter;
}

float GUI_ADSRVisualizer::getLongestStage() const {
    return kind == operatorEnvelope ? FMOperatorPreset::longestStageSeconds
                                    : adsr::layerLongestStage;
}

adsr::Values GUI_ADSRVisualizer::getValues() const {
    adsr::Values values;
    for (size_t field = 0; field < fields.size(); ++field)
        if (fields[field] != nullptr)
            values[field] = std::clamp<int>(*fields[field], 0, 127);
    if (!values[adsr::sustain])
        values[adsr::sustain] = 0;
    return values;
}

void GUI_ADSRVisualizer::updateVoicePositions(const std::vector<adsr::VoiceState>& voices) {
    const bool filterOff = kind == filterEnvelope && filterOn != nullptr && *filterOn == 0;
    // An empty list clears marks that are still showing when the filter goes off or the layer is
    // unset.
    auto next = kind == operatorEnvelope || layer < 0 || filterOff
                    ? std::vector<adsr::Mark>{}
                    : adsr::voiceMarks(getGeometry(), getValues(), voices);
    // Keeps repeated updates with unmoved voices from repainting each time.
    if (adsr::sameMarks(next, marks))
        return;
    marks = std::move(next);
    repaint();
}

juce::Path GUI_ADSRVisualizer::makeCurve(const adsr::Geometry& geometry) const {
    using adsr::Handle;
    juce::Path curve;
    curve.startNewSubPath(geometry[Handle::start].value_or(
        juce::Point<float>(geometry.area.getX(), geometry.area.getBottom())));
    // The dereferences here and below rely on `layout()` placing one handle of each pair according
    // to the same null fields that `getValues()` leaves out.
    curve.lineTo(*geometry[fields[adsr::peak] ? Handle::peak : Handle::attackEnd]);
    if (const auto holdEnd = geometry[Handle::holdEnd])
        curve.lineTo(*holdEnd);
    const auto decayEnd = *geometry[Handle::decayEnd];
    adsr::addFallingSegment(curve, curve.getCurrentPosition(), decayEnd);
    adsr::addFallingSegment(curve, decayEnd,
                            *geometry[fields[adsr::end] ? Handle::end : Handle::releaseEnd]);
    return curve;
}

void GUI_ADSRVisualizer::paint(juce::Graphics& g) {
    using adsr::Handle;
    const auto geometry = getGeometry();
    const auto& area = geometry.area;
    g.setColour(findColour(Colour::display, true));
    g.fillRect(juce::Rectangle<float>(backgroundInset, backgroundInset, area.getWidth() + 4.0f,
                                      area.getHeight() + 4.0f));

    const juce::Colour curveColour = findColour(Colour::text, true);
    const float secondWidth = area.getWidth() / geometry.totalSeconds;
    juce::Path grid;
    // Draws a line at each whole second: 3.5 s over 350 pixels gives lines at 100, 200 and 300.
    // The pixel taken off the right edge also ends the loop at once when the area has no width.
    for (int second = 1; area.getX() + float(second) * secondWidth < area.getRight() - 1.0f;
         ++second)
        grid.addRectangle(area.getX() + float(second) * secondWidth, area.getY(), 1.0f,
                          area.getHeight());
    g.setColour(curveColour.withMultipliedAlpha(gridAlpha));
    g.fillPath(grid);

    g.setColour(juce::Colours::black.withAlpha(frameAlpha));
    g.drawRect(juce::Rectangle<float>(frameInset, frameInset,
                                      std::max(area.getWidth() + 7.0f, 0.0f),
                                      std::max(area.getHeight() + 7.0f, 0.0f)),
               frameThickness);

    const juce::Colour shown = greyedUnless(isEnabled(), curveColour);
    const juce::Path curve = makeCurve(geometry);
    juce::Path fill(curve);
    // Only an envelope with an end level can stop above the bottom and needs this vertical drop;
    // otherwise the curve already ends on the bottom line.
    if (const auto end = geometry[Handle::end])
        fill.lineTo(end->x, area.getBottom());
    fill.lineTo(area.getX(), area.getBottom());
    fill.closeSubPath();
    g.setGradientFill(juce::ColourGradient(shown.withMultipliedAlpha(fillAlpha), 0.0f, area.getY(),
                                           shown.withAlpha(0.0f), 0.0f, area.getBottom(), false));
    g.fillPath(fill);
    g.setColour(shown);
    g.strokePath(curve, roundStroke(curveWidth));

    if (isMouseOverOrDragging()) {
        for (const auto& at : geometry.handles)
            if (at)
                g.fillEllipse(juce::Rectangle<float>(dotSize, dotSize).withCentre(*at));
        if (const auto at = handle != Handle::none ? geometry[handle] : std::nullopt) {
            g.setColour(curveColour.withMultipliedAlpha(ringAlpha));
            g.fillEllipse(juce::Rectangle<float>(ringSize, ringSize).withCentre(*at));
        }
    }

    if (layer >= 0)
        for (const auto& mark : marks) {
            g.setColour(shown.withMultipliedAlpha(markAlpha * mark.strength));
            g.fillRect(juce::Rectangle<float>(area.getX() - markWidth / 2 + mark.position,
                                              area.getY(), markWidth, area.getHeight()));
        }
}

void GUI_ADSRVisualizer::mouseMove(const juce::MouseEvent& e) {
    const auto over = adsr::handleAt(getGeometry(), e.position);
    if (over != handle) {
        handle = over;
        repaint();
    }
}

void GUI_ADSRVisualizer::mouseExit(const juce::MouseEvent&) {
    // During a drag the mouse may leave the component, and `mouseDrag()` still needs the handle;
    // `mouseUp()` clears it afterwards.
    if (!isMouseButtonDown())
        handle = adsr::Handle::none;
    repaint();
}

void GUI_ADSRVisualizer::mouseDown(const juce::MouseEvent& e) {
    handle = adsr::handleAt(getGeometry(), e.position);
    // Lets a drag continue past the edge of the screen; `mouseUp()` turns it off again.
    if (handle != adsr::Handle::none)
        e.source.enableUnboundedMouseMovement(true);
    // The whole drag is computed from this snapshot, so moving back to the press point restores
    // the values.
    atPress = getValues();
    axisDecided = false;
    repaint();
}

void GUI_ADSRVisualizer::mouseDrag(const juce::MouseEvent& e) {
    using adsr::Handle;
    if (handle == Handle::none)
        return;
    int dx = juce::roundToInt(e.position.x - e.mouseDownPosition.x);
    int dy = juce::roundToInt(e.position.y - e.mouseDownPosition.y);

    const bool locks =
        handle == Handle::peak || handle == Handle::decayEnd || handle == Handle::end;
    if (locks && e.mods.isAnyModifierKeyDown()) {
        if (!axisDecided) {
            // Until the mouse has gone far enough to show a direction, nothing is written.
            if (juce::roundToInt(std::hypot(float(dx), float(dy))) < axisDecisionDistance)
                return;
            axisDecided = true;
            // Chosen once per press, with a tie going to the horizontal: a movement of 3 across
            // and 8 up locks to the vertical, and only the level follows.
            axisVertical = std::abs(dy) > std::abs(dx);
        }
        (axisVertical ? dx : dy) = 0;
    }

    const auto area = getGeometry().area;
    const auto moves = adsr::movesOf(handle);
    std::vector<int8_t*> written;
    // A field on the locked axis is still written, with distance 0, which puts it back to its
    // value at the press if it had moved before the modifier was held.
    const auto write = [&](std::optional<adsr::Field> field, int distance, bool isLevel) {
        if (!field || fields[*field] == nullptr)
            return;
        *fields[*field] =
            int8_t(adsr::dragged(atPress[*field].value_or(0), distance,
                                 isLevel ? area.getHeight() : area.getWidth(), isLevel));
        written.push_back(fields[*field]);
    };
    write(moves.byX, dx, false);
    write(moves.byY, dy, true);
    // Refreshing waits until both fields are stored, so whatever reacts to the first already reads
    // the new value of the second.
    for (auto* field : written)
        context.getDirectMemory().refresh(field);

    // Laid out again, because the new values have moved the handle and the bubble has to point at
    // its present place.
    const auto geometry = getGeometry();
    if (const auto at = geometry[handle])
        bubble.show(*this,
                    juce::Rectangle<float>(ringSize, ringSize).withCentre(*at).toNearestInt(),
                    adsr::popupText(handle, getValues(), getLongestStage()));
    context.commit();
    repaint();
}

void GUI_ADSRVisualizer::mouseUp(const juce::MouseEvent& e) {
    e.source.enableUnboundedMouseMovement(false);
    bubble.hide();
    // Over the component the handle stays, so its ring remains visible until the mouse moves off
    // it.
    if (!isMouseOver())
        handle = adsr::Handle::none;
    repaint();
}

} // namespace Kivo
