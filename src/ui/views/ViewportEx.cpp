/*
 * Extends the JUCE viewport with overlay scroll bars, eased scrolling, a guard that keeps the
 * wheel from changing controls during a scroll, and scrolling to a child that gets the focus.
 * Changes of size, content or position lead to updateOverlayBars(), which copies the view's state
 * into the bars; moving a bar comes back through OverlayListener to setViewPosition(). Scrolling
 * by the user is passed on to the listeners, among them the fading bars, which appear at once and
 * fade by timer. Listeners have to unregister before they are destroyed.
 */
#include "ui/views/ViewportEx.h"

#include "ui/graphics/DisplayClock.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr int animationHz = 60;
constexpr int focusMargin = 10; // pixels between a focused child and the view's edge

bool isInside(const juce::Component* component, const juce::Component* root) {
    return component != nullptr && (component == root || root->isParentOf(component));
}

template <typename Control>
bool liesIn(juce::Component* component) {
    return dynamic_cast<Control*>(component) != nullptr ||
           (component != nullptr && component->findParentComponentOfClass<Control>() != nullptr);
}

/// Depth first, parents before children.
template <typename Visit>
void forEachDescendant(juce::Component& parent, Visit&& visit) {
    for (auto* child : parent.getChildren()) {
        visit(*child);
        forEachDescendant(*child, visit);
    }
}

double nowInSeconds() {
    return Kivo::DisplayClock::seconds();
}

} // namespace

ViewportEx::ViewportEx(const juce::String& name) : Viewport(name) {
    setWantsKeyboardFocus(false);
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

ViewportEx::~ViewportEx() {
    if (auto* content = listenedContent.getComponent())
        content->removeComponentListener(&contentListener);
    // A fading bar takes itself off `listeners` in its destructor, so the bars go while the rest
    // of the viewport still stands.
    verticalOverlay.reset();
    horizontalOverlay.reset();
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    guardTimer.stopTimer();
    stopTimer();
    listeners.clear();
}

void ViewportEx::addListener(Listener* listener) {
    if (listener != nullptr &&
        std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void ViewportEx::removeListener(Listener* listener) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

// Hides the viewport's own bars but still allows scrolling without them, which the last two
// arguments of setScrollBarsShown() ask for. A call that changes only `fading` has no effect.
void ViewportEx::setOverlayScrollBars(bool shouldOverlay, bool fading) {
    if (shouldOverlay == overlayScrollBars)
        return;
    overlayScrollBars = shouldOverlay;
    // The viewport's own bars would take room from the content; the overlays take none.
    setScrollBarsShown(!shouldOverlay, !shouldOverlay, true, true);
    if (shouldOverlay) {
        verticalOverlay = std::make_unique<AutoFadeScrollBar>(*this, true, fading);
        horizontalOverlay = std::make_unique<AutoFadeScrollBar>(*this, false, fading);
        for (auto* bar : {verticalOverlay.get(), horizontalOverlay.get()}) {
            bar->addListener(&overlayListener);
            addChildComponent(bar);
        }
        updateOverlayBars();
    } else {
        verticalOverlay.reset();
        horizontalOverlay.reset();
    }
}

AutoFadeScrollBar* ViewportEx::getOverlayScrollBar(bool isVertical) const {
    return isVertical ? verticalOverlay.get() : horizontalOverlay.get();
}

void ViewportEx::updateOverlayBars() {
    if (verticalOverlay == nullptr || horizontalOverlay == nullptr)
        return;
    const auto* content = getViewedComponent();
    const int thickness = getScrollBarThickness();
    const auto view = getViewArea();
    const int contentWidth = content != nullptr ? content->getWidth() : 0;
    const int contentHeight = content != nullptr ? content->getHeight() : 0;
    const bool vertical = contentHeight > view.getHeight();
    const bool horizontal = contentWidth > view.getWidth();

    verticalOverlay->setVisible(vertical);
    // When both bars show, each stops short of the shared corner: in a viewport of 300 by 200 with
    // a thickness of 12, the vertical bar is 188 high.
    verticalOverlay->setBounds(getWidth() - thickness, 0, thickness,
                               getHeight() - (horizontal ? thickness : 0));
    // Sent without notification, or scrollBarMoved() would set the view position again from within
    // this update.
    verticalOverlay->setRangeLimits(0.0, contentHeight, juce::dontSendNotification);
    verticalOverlay->setCurrentRange(view.getY(), view.getHeight(), juce::dontSendNotification);
    verticalOverlay->toFront(false);

    horizontalOverlay->setVisible(horizontal);
    horizontalOverlay->setBounds(0, getHeight() - thickness,
                                 getWidth() - (vertical ? thickness : 0), thickness);
    horizontalOverlay->setRangeLimits(0.0, contentWidth, juce::dontSendNotification);
    horizontalOverlay->setCurrentRange(view.getX(), view.getWidth(), juce::dontSendNotification);
    horizontalOverlay->toFront(false);
}

void ViewportEx::OverlayListener::scrollBarMoved(juce::ScrollBar* bar, double newRangeStart) {
    const int position = juce::roundToInt(newRangeStart);
    if (bar == viewport.verticalOverlay.get())
        viewport.setViewPosition(viewport.getViewPositionX(), position);
    else if (bar == viewport.horizontalOverlay.get())
        viewport.setViewPosition(position, viewport.getViewPositionY());
}

void ViewportEx::resized() {
    // The base class first works out the view area that updateOverlayBars() reads.
    Viewport::resized();
    updateOverlayBars();
}

void ViewportEx::viewedComponentChanged(juce::Component* newComponent) {
    if (auto* content = listenedContent.getComponent())
        content->removeComponentListener(&contentListener);
    listenedContent = newComponent;
    if (newComponent != nullptr)
        newComponent->addComponentListener(&contentListener);
    updateOverlayBars();
}

void ViewportEx::ContentListener::componentMovedOrResized(juce::Component&, bool, bool wasResized) {
    if (wasResized)
        viewport.updateOverlayBars();
}

// Starts from where the view stands, so a call during an animation turns to the new target without
// a jump. With a duration of zero or less the first tick goes straight there.
void ViewportEx::animateTo(juce::Point<int> target, double seconds) {
    animationStart = getViewPosition();
    animationTarget = target;
    animationDuration = seconds;
    animationStartTime = nowInSeconds();
    startTimerHz(animationHz);
}

void ViewportEx::timerCallback() {
    const double t = nowInSeconds() - animationStartTime;
    if (t > animationDuration || animationDuration <= 0.0) {
        stopTimer();
        setViewPosition(animationTarget);
        return;
    }
    const double p = t / animationDuration;
    // Cubic ease in and out: after a quarter of the time 0.0625 of the way is done, at half 0.5
    // and at three quarters 0.9375. Over 400 pixels that is 25, 200 and 375.
    const double eased = p < 0.5 ? 4.0 * p * p * p : 1.0 + std::pow(2.0 * p - 2.0, 3.0) / 2.0;
    const auto distance = (animationTarget - animationStart).toDouble() * eased;
    setViewPosition(animationStart + distance.roundToInt());
}

void ViewportEx::notifyScrolledByUser() {
    // Walks a copy, because a callback may add or remove listeners and so invalidate the
    // iterators.
    for (auto* listener : std::vector(listeners))
        listener->viewportScrolledByUser(*this);
}

void ViewportEx::visibleAreaChanged(const juce::Rectangle<int>& newVisibleArea) {
    updateOverlayBars();
    for (auto* listener : std::vector(listeners))
        listener->viewportAreaChanged(*this, newVisibleArea);
    // The pointer over the view stands for the user, so an animated scroll beneath it counts as
    // well.
    if (isMouseOverOrDragging(true))
        notifyScrolledByUser();
}

void ViewportEx::mouseWheelMove(const juce::MouseEvent& event,
                                const juce::MouseWheelDetails& wheel) {
    auto details = wheel;
    if (ignoreHorizontalWheel)
        details.deltaX = 0.0f;
    if (ignoreVerticalWheel)
        details.deltaY = 0.0f;

    // Decided while the guard timer is at rest, at the start of a wheel movement. On a slider or
    // combo box the view stays still and no guard starts; elsewhere the guard turns the wheel off
    // for such controls, so that one sliding under the pointer is not changed.
    if (wheelGuard && !guardTimer.isTimerRunning()) {
        if (liesIn<juce::Slider>(event.originalComponent) ||
            liesIn<juce::ComboBox>(event.originalComponent))
            return;
        startGuard();
    }
    // Each event restarts the timer, so it runs out only after the wheel has rested for
    // guardMilliseconds.
    if (wheelGuard)
        guardTimer.startTimer(guardMilliseconds);
    Viewport::mouseWheelMove(event, details);
    notifyScrolledByUser();
}

void ViewportEx::startGuard() {
    forEachDescendant(*this, [this](juce::Component& child) {
        // Only controls whose wheel was on are switched off and noted, so endGuard() does not turn
        // it on for others. ComboBox offers no getter for this, so a property on the box carries
        // the state, and a box without the property is left alone.
        if (auto* slider = dynamic_cast<juce::Slider*>(&child);
            slider != nullptr && slider->isScrollWheelEnabled()) {
            slider->setScrollWheelEnabled(false);
            guardedSliders.emplace_back(slider);
        } else if (auto* box = dynamic_cast<juce::ComboBox*>(&child);
                   box != nullptr &&
                   static_cast<bool>(box->getProperties()[wheelEnabledProperty])) {
            box->setScrollWheelEnabled(false);
            box->getProperties().set(wheelEnabledProperty, false);
            guardedComboBoxes.emplace_back(box);
        }
    });
}

void ViewportEx::endGuard() {
    guardTimer.stopTimer();
    for (auto& slider : guardedSliders)
        if (slider != nullptr)
            slider->setScrollWheelEnabled(true);
    for (auto& box : guardedComboBoxes)
        if (box != nullptr) {
            box->setScrollWheelEnabled(true);
            box->getProperties().set(wheelEnabledProperty, true);
        }
    guardedSliders.clear();
    guardedComboBoxes.clear();
}

void ViewportEx::globalFocusChanged(juce::Component* focused) {
    if (focused == this || !isInside(focused, this))
        return;
    const auto area = getLocalArea(focused, focused->getLocalBounds());
    if (getLocalBounds().contains(area))
        return;
    int y = getViewPositionY();
    if (area.getY() >= 0) {
        // Here the child sticks out only sideways, and the focus moves the view only vertically.
        if (area.getBottom() <= getHeight())
            return;
        // A child ending at 230 in a view 200 high, scrolled to 50, gives 230 + 50 - 200 + 10 =
        // 90, which leaves its bottom 10 pixels above the edge.
        y = area.getBottom() + getViewPositionY() - getHeight() + focusMargin;
    } else {
        y = area.getY() + getViewPositionY() - focusMargin;
    }
    setViewPosition(getViewPositionX(), y);
}

AutoFadeScrollBar::AutoFadeScrollBar(ViewportEx& owner, bool isVertical, bool fading)
    : ScrollBar(isVertical), viewport(owner), fades(fading) {
    alpha = fades ? 0.0f : shownAlpha;
    setAlpha(alpha);
    if (fades)
        viewport.addListener(this);
}

AutoFadeScrollBar::~AutoFadeScrollBar() {
    if (fades)
        viewport.removeListener(this);
}

bool AutoFadeScrollBar::hitTest(int x, int y) {
    // A bar that has faded out lets clicks through to the content below it.
    return alpha > 0.0f && ScrollBar::hitTest(x, y);
}

void AutoFadeScrollBar::viewportScrolledByUser(ViewportEx&) {
    if (alpha >= shownAlpha)
        return;
    alpha = shownAlpha;
    setAlpha(alpha);
    fadeState = Fade::shown;
    fadeTimer.startTimerHz(shownHz);
}

// In the shown state a tick only checks the pointer and starts the fade; alpha first drops at the
// next tick, which comes at the fading rate. The pointer over the bar brings it back to full alpha
// during the fade.
void AutoFadeScrollBar::tick() {
    const bool pointerOver = isMouseOverOrDragging(true);
    if (fadeState == Fade::shown) {
        if (!pointerOver) {
            fadeState = Fade::fading;
            fadeTimer.startTimerHz(fadingHz);
        }
        return;
    }
    if (pointerOver) {
        alpha = shownAlpha;
        setAlpha(alpha);
        fadeState = Fade::shown;
        fadeTimer.startTimerHz(shownHz);
        return;
    }
    // Clamped so that the last step lands on exactly 0, where hitTest() stops taking clicks and
    // the timer stops.
    alpha = std::max(0.0f, alpha - fadeStep);
    setAlpha(alpha);
    if (alpha <= 0.0f) {
        fadeState = Fade::hidden;
        fadeTimer.stopTimer();
    }
}

} // namespace Kivo
