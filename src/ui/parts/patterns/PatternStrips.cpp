/*
 * Runs the overview, whose window mirrors and moves the visible part of the grid, and the time
 * bars with their loop point. The overview reads its window from the viewport it was given, but
 * sends changes to the group as a step width and a scroll, the values the strips share. A press
 * records step width, scroll and window, and the drag events that follow are worked out from that
 * start and not from the event before, so roundings do not add up. The time bars place the loop
 * point from the group's loop start and report a drag of it through a callback, as a step.
 */
#include "ui/parts/patterns/PatternStrips.h"

#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/parts/patterns/GUI_PatternEditorGroup.h"
#include "ui/parts/patterns/PatternAxis.h"

#include <cmath>

namespace {

// Kept free on every side, so a strip 204 pixels wide spreads the pattern over 200.
constexpr float innerMargin = 2.0f;
/// The edge zones of the overview's window, at most this wide and reaching this far outside it.
constexpr float edgeZone = 20.0f, edgeShare = 0.25f;
constexpr float shadeAlpha = 0.5f, frameAlpha = 0.2f, frameCorner = 5.0f, frameLine = 2.0f;
constexpr int gripBars = 4;
constexpr float gripCorner = 10.0f, gripWidth = 2.0f, gripGap = 3.0f;

constexpr juce::uint32 loopedArea = 0xff4b3a2a, loopPointColour = 0xffa0682f;
constexpr float loopPointHover = 0.9f;
constexpr int stepsPerBar = 4;

} // namespace

GUI_PatternEditorOverviewBase::GUI_PatternEditorOverviewBase(GUI_PatternEditorGroup& owner,
                                                             EditorContext& context,
                                                             const juce::String& name)
    : GUI_PatternEditorItem(owner, context, name) {
    selectionListener = owner.getSelection().addListener([this] { repaint(); });
}

// The viewport's scroll bar and the group's selection both call this strip, so both links are cut
// before it goes.
GUI_PatternEditorOverviewBase::~GUI_PatternEditorOverviewBase() {
    setViewport(nullptr);
    group.getSelection().removeListener(selectionListener);
}

// Moves the listener from the old scroll bar to the new one; null only detaches. The old viewport
// must still exist at this point, because its scroll bar is used once more.
void GUI_PatternEditorOverviewBase::setViewport(juce::Viewport* shown) {
    if (viewport != nullptr)
        viewport->getHorizontalScrollBar().removeListener(this);
    viewport = shown;
    if (viewport != nullptr)
        viewport->getHorizontalScrollBar().addListener(this);
}

// The size does not fall below 0, which keeps the two bounds of the clamp in mouseDrag in order
// even on a tiny strip.
juce::Rectangle<float> GUI_PatternEditorOverviewBase::getInner() const {
    auto inner = getLocalBounds().toFloat().reduced(innerMargin);
    return inner.withSize(std::max(0.0f, inner.getWidth()), std::max(0.0f, inner.getHeight()));
}

// For a grid 1600 pixels wide whose view shows 400 from 800 on, an inner width of 196 gives a
// window 49 wide that starts 98 in. The end is capped at the grid's width, so a grid narrower than
// its view fills the overview exactly.
juce::Rectangle<float> GUI_PatternEditorOverviewBase::getWindow() const {
    if (viewport == nullptr || viewport->getViewedComponent() == nullptr)
        return {};
    const double total = viewport->getViewedComponent()->getWidth();
    const double start = viewport->getViewPositionX();
    const double end = std::min(total, start + viewport->getViewWidth());
    return PatternAxis::overviewWindow(getInner(), total, start, end);
}

// At most a quarter of the window, so that half of it is left for moving: a window of 40 has edges
// of 10, and from 80 on they stay at 20.
float GUI_PatternEditorOverviewBase::edgeWidth(juce::Rectangle<float> window) const {
    return std::min(edgeZone, window.getWidth() * edgeShare);
}

// For a window from 100 to 200 on a wide strip, the left edge takes 80 to 120 and the right edge
// 180 to 220. Everything else is `move`, also the area outside the window; mouseDown tells that
// area from the body itself.
GUI_PatternEditorOverviewBase::DragMode
GUI_PatternEditorOverviewBase::zoneAt(juce::Point<float> position) const {
    const auto window = getWindow();
    const float edge = edgeWidth(window);
    const bool level = position.y >= window.getY() && position.y < window.getBottom();
    if (level && position.x >= std::max(0.0f, window.getX() - edgeZone) &&
        position.x < window.getX() + edge)
        return DragMode::leftEdge;
    if (level && position.x >= window.getRight() - edge &&
        position.x < std::min(static_cast<float>(getWidth()), window.getRight() + edgeZone))
        return DragMode::rightEdge;
    return DragMode::move;
}

void GUI_PatternEditorOverviewBase::mouseDown(const juce::MouseEvent& event) {
    if (!(group.getStepWidth() > 0.0f))
        return;
    startStepWidth = group.getStepWidth();
    startScroll = group.getScrollX();
    startWindow = getWindow();
    const auto position = event.position;
    mode = zoneAt(position);
    const float edge = edgeWidth(startWindow);
    const bool inBody =
        position.x >= startWindow.getX() + edge && position.x < startWindow.getRight() - edge;
    // A press beside the window centres it under the pointer. With 100 steps of 16 pixels, a span
    // of 200 and a window of 50, a press at 125 scrolls to 1600 × (125 − 25) / 200 = 800.
    if (mode == DragMode::move && !inBody) {
        const float span = static_cast<float>(getWidth()) - 2.0f * innerMargin;
        if (span > 0.0f)
            group.setScrollX(startStepWidth * static_cast<float>(group.getNumSteps()) *
                             (position.x - startWindow.getWidth() / 2.0f) / span);
        // Read back from the group, so that the drag continues from the scroll it actually holds.
        startScroll = group.getScrollX();
        group.cancelFollow();
    }
    // Handled as a drag of no distance: in an edge zone this brings the window's edge to the
    // pointer at once, even if the press was a little beside it.
    mouseDrag(event);
    updateCursor(position);
}

void GUI_PatternEditorOverviewBase::mouseDrag(const juce::MouseEvent& event) {
    if (mode == DragMode::none || !(startStepWidth > 0.0f))
        return;
    const auto inner = getInner();
    // Keeps a dragged edge inside the strip. Moving the window uses the drag's distance instead
    // and is not held by this.
    const float x = std::clamp(event.position.x, inner.getX(), inner.getRight());
    const float visible = group.getVisibleWidth();
    switch (mode) {
    case DragMode::rightEdge:
    case DragMode::leftEdge: {
        const float newWidth =
            mode == DragMode::rightEdge ? x - startWindow.getX() : startWindow.getRight() - x;
        // Dragging the right edge of a window from 50 to 100 pixels turns steps of 16 into steps
        // of 8. An edge pulled onto or past the opposite one gives no width, and the view stays as
        // it is.
        const auto width =
            PatternAxis::stepWidthForWindow(startWindow.getWidth(), startStepWidth, newWidth);
        if (!width)
            return;
        group.setStepWidth(*width);
        // Taken from the width the group now has, not the one asked for, so the scroll fits even
        // if the group kept another; the width must therefore be set first. For the left edge with
        // scroll 800, view 400 and ratio 0.5, the right end moves from 1200 to 600, and the scroll
        // becomes 200.
        const float ratio = group.getStepWidth() / startStepWidth;
        // The window's other edge stays on the step it showed.
        group.setScrollX(mode == DragMode::rightEdge ? startScroll * ratio
                                                     : (startScroll + visible) * ratio - visible);
        break;
    }
    case DragMode::move: {
        const float span = static_cast<float>(getWidth()) - 2.0f * innerMargin;
        // When 1600 pixels of pattern lie on a span of 200, each pixel of the drag scrolls by 8.
        if (span > 0.0f)
            group.setScrollX(startScroll + startStepWidth * event.getDistanceFromDragStartX() *
                                               static_cast<float>(group.getNumSteps()) / span);
        break;
    }
    case DragMode::none:
        return;
    }
    group.cancelFollow();
}

void GUI_PatternEditorOverviewBase::mouseUp(const juce::MouseEvent& event) {
    // Cleared first, because updateCursor looks at the zone under the pointer only when no drag is
    // under way.
    mode = DragMode::none;
    updateCursor(event.position);
}

void GUI_PatternEditorOverviewBase::mouseMove(const juce::MouseEvent& event) {
    updateCursor(event.position);
}

void GUI_PatternEditorOverviewBase::updateCursor(juce::Point<float> position) {
    // During a drag the zone stays the one that was pressed, so the cursor does not change when
    // the pointer runs out of it.
    const auto zone = mode != DragMode::none ? mode : zoneAt(position);
    const auto window = getWindow();
    const bool overBody = window.contains(position);
    if (zone == DragMode::leftEdge || zone == DragMode::rightEdge)
        setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    else if (mode == DragMode::move)
        setMouseCursor(cursors->getHandRock());
    else
        setMouseCursor(overBody ? cursors->getHandPaper() : juce::MouseCursor::NormalCursor);
}

void GUI_PatternEditorOverviewBase::paintWindow(juce::Graphics& g) {
    if (Kivo::GUI_LookAndFeel::of(*this) == nullptr)
        return;
    const auto inner = getInner();
    const auto window = getWindow();
    g.setColour(juce::Colours::black.withAlpha(shadeAlpha));
    // Darkens what lies left and right of the window. When the window is empty, the second
    // rectangle covers the whole inner area, so a strip without a view is fully shaded.
    g.fillRect(inner.withRight(std::max(inner.getX(), window.getX())));
    g.fillRect(inner.withLeft(std::min(inner.getRight(), window.getRight())));
    if (window.isEmpty())
        return;

    const auto colour = findColour(Kivo::Colour::text, true).withMultipliedAlpha(frameAlpha);
    g.setColour(colour);
    g.drawRoundedRectangle(window.expanded(innerMargin), frameCorner, frameLine);
    const float gripHeight = window.getHeight() * 0.5f;
    // Four bars of 2 and three gaps of 3 make 17 pixels; with a gap on either side, a window under
    // 23 wide shows no grip.
    const float gripSpan = gripBars * gripWidth + (gripBars - 1) * gripGap;
    if (window.getWidth() < gripSpan + 2.0f * gripGap)
        return;
    float x = window.getCentreX() - gripSpan / 2.0f;
    for (int bar = 0; bar < gripBars; ++bar, x += gripWidth + gripGap)
        g.fillRoundedRectangle({x, window.getCentreY() - gripHeight / 2.0f, gripWidth, gripHeight},
                               gripCorner);
}

// Line and head are both as thick as the strip is high, which makes a solid tag with a point. It
// is at most twice as long as high, however wide a step is.
void GUI_TimeBar::LoopPoint::paint(juce::Graphics& g) {
    const float height = static_cast<float>(getHeight());
    const float y = height / 2.0f;
    const float length = std::min(static_cast<float>(getWidth()), 2.0f * height);
    auto colour = juce::Colour(loopPointColour);
    if (isMouseOver(true))
        colour = colour.interpolatedWith(juce::Colours::white, loopPointHover);
    g.setColour(colour);
    g.drawArrow({0.0f, y, length, y}, height, height, height);
}

GUI_TimeBar::GUI_TimeBar(GUI_PatternEditorGroup& owner, EditorContext& context,
                         const juce::String& name, bool isCompact)
    : GUI_PatternEditorItem(owner, context, name), compact(isCompact) {
    addAndMakeVisible(loopPoint);
    // Mouse events on the loop point reach this bar's mouseDrag as well, with the loop point as
    // their original component.
    loopPoint.addMouseListener(this, false);
    loopPoint.setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
}

GUI_TimeBar::~GUI_TimeBar() {
    loopPoint.removeMouseListener(this);
}

// With steps of 20 pixels, loop start 4 puts the loop point at 80. A full bar 31 high gives it the
// lower 15 pixels from 16 on; a compact one gives it the whole height. Without a usable width it
// stays where it was, since NaN or infinity has no valid conversion to int.
void GUI_TimeBar::update() {
    const float width = getStepWidth();
    const int height = getHeight();
    if (width > 0.0f && std::isfinite(width))
        loopPoint.setBounds(static_cast<int>(static_cast<float>(group.getLoopStart()) * width),
                            compact ? 0 : height / 2 + 1, static_cast<int>(width),
                            height / (compact ? 1 : 2));
    repaint();
}

void GUI_TimeBar::resized() {
    GUI_PatternEditorItem::resized();
    update();
}

// Drags that began on the bar itself are ignored; only the loop point can be moved.
void GUI_TimeBar::mouseDrag(const juce::MouseEvent& event) {
    const float width = getStepWidth();
    if (event.originalComponent != &loopPoint || !onLoopPointMoved || !(width > 0.0f))
        return;
    // The event counts from the loop point's corner and is converted to the bar first. At 20
    // pixels per step, 95 gives step 4, and −5 gives −1 because of the floor. The step is passed
    // on without a limit to the pattern's length.
    onLoopPointMoved(
        static_cast<int>(std::floor(event.getEventRelativeTo(this).position.x / width)));
}

void GUI_TimeBar::paint(juce::Graphics& g) {
    const float width = getStepWidth();
    // The loops below move on by the step width, so a width of 0 would never reach the right edge.
    if (Kivo::GUI_LookAndFeel::of(*this) == nullptr || !(width > 0.0f) || !std::isfinite(width))
        return;
    const float height = static_cast<float>(getHeight());
    const float half = compact ? height : height / 2.0f;
    const float loopX = static_cast<float>(group.getLoopStart()) * width;
    g.setColour(juce::Colour(loopedArea));
    // The looped part runs from the loop start to the bar's right end, in the lower half only
    // unless the bar is compact.
    g.fillRect(juce::Rectangle<float>(loopX, compact ? 0.0f : half,
                                      std::max(0.0f, static_cast<float>(getWidth()) - loopX),
                                      height - (compact ? 0.0f : half)));

    const auto colour = findColour(Kivo::Colour::yellow, true);
    g.setColour(colour);
    const float right = static_cast<float>(getWidth());
    for (int step = 0; static_cast<float>(step) * width < right; ++step) {
        const float x = static_cast<float>(step) * width;
        // Every fourth step gets a line of full height, the others a thinner one in the lowest
        // third.
        if (step % stepsPerBar == 0)
            g.fillRect(juce::Rectangle<float>(x - 0.5f, 0.0f, 2.0f, height));
        else
            g.fillRect(juce::Rectangle<float>(x - 0.1f, height * 2.0f / 3.0f, 1.2f, height / 3.0f));
    }
    if (compact)
        return;
    g.setFont(getFont().withHeight(height * 0.5f));
    for (int step = 0; static_cast<float>(step) * width < right; step += stepsPerBar) {
        const float x = static_cast<float>(step) * width;
        // Steps count from 0 but are shown from 1, so the numbers read 1, 5, 9.
        g.drawText(juce::String(step + 1),
                   juce::Rectangle<float>(x + 4.0f, 0.0f, stepsPerBar * width, half),
                   juce::Justification::centredLeft, false);
    }
}

GUI_CompactTimeBar::GUI_CompactTimeBar(GUI_PatternEditorGroup& owner, EditorContext& context,
                                       Kivo::BoundField length, Kivo::BoundField loopStart,
                                       std::function<void(int)> moved)
    : GUI_TimeBar(owner, context, "timebar", true) {
    setSize(100, height);
    onLoopPointMoved = std::move(moved);
    // Both fields are watched for changes from outside; update() then places the loop point anew
    // and repaints. The watches end with the strip's binding set.
    bindings.watch(length, [this] { update(); });
    bindings.watch(loopStart, [this] { update(); });
}

GUI_VelocityBar::GUI_VelocityBar(GUI_PatternEditorGroup& owner, EditorContext& context,
                                 const juce::String& name)
    : GUI_PatternEditorItem(owner, context, name) {}
