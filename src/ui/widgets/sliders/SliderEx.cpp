/*
 * Extends the JUCE slider with detents, values at which a drag or the wheel comes to rest, and
 * with fine drags, keys and typed values. For drags, detentMap is a line of points from travel to
 * value in which a detent has a flat stretch, and the two proportion methods read it in opposite
 * directions. For the wheel, inWheelMove switches that map off and snapValue holds the value by
 * time instead. A press that hides the pointer stores its place, and the release puts it back.
 */
#include "ui/widgets/sliders/SliderEx.h"

#include "base/text/TypedNumbers.h"
#include "ui/graphics/LookAndFeel.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace Kivo {
namespace {

constexpr int coarseDragPixels = 250, fineDragPixels = 2000; // for the whole travel
constexpr double detentHoldMs = 150.0;
constexpr double coarseKeyStep = 0.05, fineKeyStep = 0.01; // of the range
constexpr int stepsPerPage = 10;

bool isSameValue(double a, double b) {
    return std::abs(a - b) < 0.0001;
}

} // namespace

SliderEx::SliderEx(const juce::String& name) : Slider(RotaryVerticalDrag, NoTextBox) {
    constexpr float pi = juce::MathConstants<float>::pi;
    setName(name);
    // The last argument keeps modifier keys from switching to velocity mode; mouseDrag uses them
    // for fine drags.
    setVelocityModeParameters(1.0, 1, 0.0, false);
    setMouseDragSensitivity(coarseDragPixels);
    setRange(0.0, 127.0, 1.0);
    setRotaryParameters(1.25f * pi, 2.75f * pi, true);
    placeValuePopup();
}

// The values must rise and lie within the range, and their widths, each a share of the whole
// travel, must add up to less than 1. The map is cleared because updateDetentMap by itself notices
// only a change of the range. An Alt-click returns to the middle detent, the second of three.
void SliderEx::setDetents(const juce::Array<double>& values, double width) {
    detents = values;
    detentWidth = width;
    detentMap.clear();
    setDoubleClickReturnValue(true, detents[detents.size() / 2], juce::ModifierKeys::altModifier);
}

void SliderEx::setCentreValue(double value) {
    centreValue = value;
    repaint();
}

void SliderEx::setValuePopupShown(bool whileDragging, bool whileHovering) {
    popupWhileDragging = whileDragging;
    popupWhileHovering = whileHovering;
    placeValuePopup();
}

void SliderEx::placeValuePopup() {
    static const juce::Identifier popupParent("sliderPopupParent");
    constexpr int noTimeOut = -1;
    Component* host = this;
    while (host != nullptr && !host->getProperties()[popupParent])
        host = host->getParentComponent();
    setPopupDisplayEnabled(popupWhileDragging, popupWhileHovering, host, noTimeOut);
}

/// False while the plain mapping applies.
bool SliderEx::updateDetentMap() {
    const double minimum = getMinimum(), maximum = getMaximum();
    // A small wheel step could be swallowed by a flat stretch, so the wheel uses the plain
    // mapping. An empty range would divide by zero below.
    if (inWheelMove || detents.isEmpty() || maximum <= minimum)
        return false;
    if (!detentMap.empty() && detentMap.front().value == minimum &&
        detentMap.back().value == maximum)
        return true;

    // One detent at 0 with width 0.1 in the range -1 to 1 leaves 0.9 of the travel for 2 units,
    // 0.45 each. The points become (0, -1), (0.45, 0), (0.55, 0) and (1, 1).
    const double travelPerValue = (1.0 - detents.size() * detentWidth) / (maximum - minimum);
    detentMap.assign({{0.0, minimum}});
    for (const double detent : detents) {
        const auto last = detentMap.back();
        const double start = last.proportion + (detent - last.value) * travelPerValue;
        detentMap.push_back({start, detent});
        detentMap.push_back({start + detentWidth, detent});
    }
    detentMap.push_back({1.0, maximum});
    return true;
}

double SliderEx::proportionOfLengthToValue(double proportion) {
    if (!updateDetentMap())
        return Slider::proportionOfLengthToValue(proportion);
    if (proportion <= 0.0)
        return getMinimum();

    // With the points worked out in updateDetentMap, 0.5 falls on the flat stretch and gives 0,
    // while 0.775 lies halfway from 0.55 to 1 and gives 0.5. Pairs of equal proportion never
    // match, so jmap has no zero width to divide by.
    const auto from = std::ranges::adjacent_find(detentMap, [&](MapPoint a, MapPoint b) {
        return a.proportion <= proportion && proportion < b.proportion;
    });
    if (proportion >= 1.0 || from == detentMap.end())
        return getMaximum();
    const auto to = std::next(from);
    return juce::jmap(proportion, from->proportion, to->proportion, from->value, to->value);
}

double SliderEx::valueToProportionOfLength(double value) {
    if (getMaximum() <= getMinimum())
        return 0.0;
    if (!updateDetentMap())
        return Slider::valueToProportionOfLength(value);
    // The ends come first, so a detent at an end gives 0 or 1 and not the middle of its stretch.
    if (value >= getMaximum())
        return 1.0;
    if (value <= getMinimum())
        return 0.0;

    // A whole stretch shares the detent's value, and its middle is the answer: 0.5 for the detent
    // at 0 between 0.45 and 0.55. The search below would give the far edge, 0.55.
    const auto flat = std::ranges::adjacent_find(detentMap, [&](MapPoint a, MapPoint b) {
        return isSameValue(a.value, b.value) && isSameValue(a.value, value);
    });
    if (flat != detentMap.end())
        return std::midpoint(flat->proportion, std::next(flat)->proportion);

    const auto from = std::ranges::adjacent_find(
        detentMap, [&](MapPoint a, MapPoint b) { return a.value <= value && value < b.value; });
    if (from == detentMap.end())
        return 1.0;
    const auto to = std::next(from);
    return juce::jmap(value, from->value, to->value, from->proportion, to->proportion);
}

/// The wheel has no travel to spend on a detent, so it rests there for a moment instead.
double SliderEx::snapValue(double attemptedValue, DragMode dragMode) {
    const double wanted = Slider::snapValue(attemptedValue, dragMode);
    if (!inWheelMove)
        return wanted;

    const double current = getValue(), now = juce::Time::getMillisecondCounterHiRes();
    for (const double detent : detents) {
        // This comes before the crossing test, which a value resting on a detent would pass every
        // time and so never leave.
        if (isSameValue(detent, current))
            return now < detentHoldUntilMs ? current : wanted;
        // A step from -0.05 to 0.05 crosses a detent at 0 and stops there; for 150 ms further
        // steps change nothing, then the next one goes on.
        if (std::min(current, wanted) <= detent && detent <= std::max(current, wanted)) {
            detentHoldUntilMs = now + detentHoldMs;
            return detent;
        }
    }
    return wanted;
}

void SliderEx::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) {
    if (!isEnabled()) {
        Slider::mouseWheelMove(event, wheel);
        return;
    }
    const auto isHere = [this](double detent) { return isSameValue(detent, getValue()); };
    if (isScrollWheelEnabled() && wheel.isInertial && std::ranges::any_of(detents, isHere))
        return;

    const SafePointer<SliderEx> self(this); // a listener may rebuild the page
    // The earlier state is put back rather than false, so that a nested wheel move does not end
    // the mode of the outer one.
    const bool wasInWheelMove = std::exchange(inWheelMove, true);
    Slider::mouseWheelMove(event, wheel);
    if (self != nullptr)
        inWheelMove = wasInWheelMove;
}

bool SliderEx::hidesPointer(const juce::MouseEvent& event) {
    auto* look = dynamic_cast<LookAndFeel*>(&getLookAndFeel());
    return look != nullptr && look->useUnboundedMouseMovement(*this) && event.source.canHover();
}

void SliderEx::mouseDown(const juce::MouseEvent& event) {
    if (!isEnabled())
        return;
    if (hidesPointer(event)) {
        // Taken before the movement is unbounded, since mouseUp returns the pointer to this place.
        dragStartScreenPosition = event.source.getScreenPosition();
        event.source.enableUnboundedMouseMovement(true);
    }
    if (!event.mods.isAltDown()) {
        if (getSliderStyle() == RotaryVerticalDrag)
            setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
        else if (getSliderStyle() == RotaryHorizontalDrag)
            setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    }
    Slider::mouseDown(event);
}

void SliderEx::mouseDrag(const juce::MouseEvent& event) {
    if (!isEnabled())
        return;
    const auto& mods = event.mods;
    // In a rotary drag 25 pixels cover a tenth of the travel, or an eightieth when fine.
    const bool isFine = mods.isShiftDown() || mods.isCtrlDown() || mods.isRightButtonDown();
    setMouseDragSensitivity(isFine ? fineDragPixels : coarseDragPixels);
    Slider::mouseDrag(event);
}

void SliderEx::mouseUp(const juce::MouseEvent& event) {
    if (!isEnabled())
        return;
    // Both are read first because Slider::mouseUp calls listeners, which may delete the slider;
    // after it no member is used.
    const bool wasHidden = hidesPointer(event);
    const auto start = dragStartScreenPosition;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    Slider::mouseUp(event);

    if (wasHidden) {
        // By way of another place, so that the system sees a move even after a plain click.
        auto source = event.source;
        source.setScreenPosition({-1.0f, -1.0f});
        source.setScreenPosition(start);
    }
}

std::optional<double> SliderEx::getValueForKey(const juce::KeyPress& key) const {
    using juce::KeyPress;
    // The fixed keyboard step goes first, then the interval, then for a continuous range a
    // twentieth of it, or a hundredth with Shift. On 0 to 127 in steps of 1, page up takes 64 to
    // 74. Targets may overshoot the range; setValue brings them back.
    double step = keyboardStep ? static_cast<double>(*keyboardStep) : getInterval();
    if (step <= 0.0)
        step = getRange().getLength() *
               (key.getModifiers().isShiftDown() ? fineKeyStep : coarseKeyStep);

    const double value = getValue();
    const std::pair<int, double> targets[] = {
        {KeyPress::downKey, value - step},
        {KeyPress::leftKey, value - step},
        {KeyPress::pageDownKey, value - stepsPerPage * step},
        {KeyPress::upKey, value + step},
        {KeyPress::rightKey, value + step},
        {KeyPress::pageUpKey, value + stepsPerPage * step},
        {KeyPress::homeKey, getMinimum()},
        {KeyPress::endKey, getMaximum()},
        {KeyPress::returnKey, getDoubleClickReturnValue()},
    };
    for (const auto& [keyCode, target] : targets)
        if (key.isKeyCode(keyCode))
            return target;
    return std::nullopt;
}

bool SliderEx::keyPressed(const juce::KeyPress& key) {
    if (!isEnabled())
        return false;
    // Listeners get a drag start and a drag end around the change, and the synchronous
    // notification falls between the two.
    const ScopedDragNotification gesture(*this);
    const auto target = getValueForKey(key);
    if (target)
        setValue(*target, juce::sendNotificationSync);
    return target.has_value();
}

juce::String SliderEx::getTextFromValue(double value) {
    if (!valueTexts.isEmpty())
        return valueTexts[static_cast<int>(value)];
    const bool needsPlus = !textFromValueFunction && value > 0.0 && getMinimum() < 0.0;
    return (needsPlus ? "+" : "") + Slider::getTextFromValue(value);
}

double SliderEx::getValueFromText(const juce::String& text) {
    // The unit may be typed or left out, in upper or lower case: with the suffix " dB", both "3
    // dB" and "3DB" become "3".
    auto typed = text.trim();
    if (const auto suffix = getTextValueSuffix().trim();
        suffix.isNotEmpty() && typed.endsWithIgnoreCase(suffix))
        typed = typed.dropLastCharacters(suffix.length()).trimEnd();
    // Every text-to-value function reads its number with `readTypedNumber` and answers
    // `unreadableValue` for a text without one, which leaves the value as it is.
    const double value = valueFromTextFunction ? valueFromTextFunction(typed) : typedValue(typed);
    return std::isfinite(value) ? value : getValue();
}

void SliderEx::parentHierarchyChanged() {
    Slider::parentHierarchyChanged();
    followKeyboardAccessibility(*this);
    // A new ancestor may carry the popup property, so the host is looked up again.
    placeValuePopup();
}

void SliderEx::lookAndFeelChanged() {
    Slider::lookAndFeelChanged();
    followKeyboardAccessibility(*this);
}

void SliderEx::enablementChanged() {
    Slider::enablementChanged();
    applyEnablementAlpha(*this);
}

} // namespace Kivo
