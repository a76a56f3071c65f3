/*
 * A small ring that shows and edits the modulation depth of the slider that owns it. It listens to
 * that slider and takes its place, visibility and enabled state from it. The depth lives in an
 * outside byte, tied to this control through a BindingSet; address and set can arrive in either
 * order, and the binding is made once both are known. Dragging changes the depth, while a plain
 * click opens the mapping's popup.
 */
#include "ui/widgets/dials/GUI_ModDepth.h"

#include "ui/graphics/Colours.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/dials/GUI_ModSlider.h"
#include "ui/widgets/dials/OwnersParent.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"

#include <cmath>

namespace Kivo {
namespace {

constexpr int depthLimit = 127;
constexpr float circleInset = 2.0f;
constexpr float circleWidth = 2.0f, depthWidth = 1.2f;
constexpr float circleAlpha = 0.2f;
constexpr float shortestArc = 0.001f;
constexpr float pi = juce::MathConstants<float>::pi;

} // namespace

GUI_ModDepth::GUI_ModDepth(GUI_ModSlider& target) : SliderEx("moddepth"), owner(target) {
    setAccessible(false);
    owner.addComponentListener(this);
    setSliderStyle(juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    setRange(-depthLimit, depthLimit, 1.0);
    // A full turn from the bottom: positive depths run clockwise from the top.
    setRotaryParameters(pi, 3.0f * pi, true);
}

GUI_ModDepth::~GUI_ModDepth() {
    owner.removeComponentListener(this);
    unbind();
}

// Uses the current set and relies on the current address, so it must run before either of them is
// replaced.
void GUI_ModDepth::unbind() {
    if (bindings != nullptr && depth != nullptr)
        bindings->unbind(*this);
}

// A null address leaves the control unbound. Without a set the address is only remembered, until
// holdBy() supplies one.
void GUI_ModDepth::bindTo(int8_t* address) {
    if (address == depth)
        return;
    unbind();
    depth = address;
    if (bindings != nullptr && depth != nullptr)
        bindings->bindDepth(*this, *depth);
}

void GUI_ModDepth::holdBy(BindingSet* set) {
    if (set == bindings)
        return;
    auto* shown = depth;
    // Clearing the address first releases it from the old set. It also makes the second bindTo()
    // see a change; with depth still equal to shown it would return at once and the new set would
    // get no binding.
    bindTo(nullptr);
    bindings = set;
    bindTo(shown);
}

juce::MouseCursor GUI_ModDepth::getMouseCursor() {
    return isEnabled() ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor;
}

void GUI_ModDepth::mouseUp(const juce::MouseEvent& event) {
    SliderEx::mouseUp(event);
    // A drag has already changed the depth and must not open the popup as well.
    if (!event.mouseWasClicked())
        return;
    auto* mapping = owner.findMapping();
    if (mapping == nullptr)
        return;
    if (const auto index = mapping->getTargetIndex(owner))
        mapping->showModulationPopup(*index);
}

juce::String GUI_ModDepth::getTextFromValue(double value) {
    auto* mapping = owner.findMapping();
    if (mapping != nullptr)
        if (const auto index = mapping->getTargetIndex(owner))
            return mapping->getModulationTooltip(*index, value);
    return SliderEx::getTextFromValue(value);
}

void GUI_ModDepth::paint(juce::Graphics& g) {
    const auto area = getLocalBounds().toFloat();
    // The inset leaves room for the stroke, half of which lies outside the radius: a 20 pixel
    // square gives radius 8 and an outer edge at 9.
    const float radius = std::min(area.getWidth(), area.getHeight()) / 2.0f - circleInset;
    const auto centre = area.getCentre();
    const juce::PathStrokeType stroke(circleWidth, juce::PathStrokeType::curved,
                                      juce::PathStrokeType::butt);
    juce::Path circle;
    circle.addEllipse(juce::Rectangle(2.0f * radius, 2.0f * radius).withCentre(centre));
    g.setColour(juce::Colours::white.withAlpha(circleAlpha));
    g.strokePath(circle, stroke);

    if (!owner.hasAssignedModulation())
        return;
    const auto arc = getRotaryParameters();
    const auto span = arc.endAngleRadians - arc.startAngleRadians;
    const auto range = getRange();
    // The arc starts at the centre value, not at the range's start. If that centre is 0, from is 2
    // pi, the top; a depth of 64 gives (64 + 127) / 254 = 0.75, so the arc ends about a quarter
    // turn clockwise.
    const float from =
        arc.startAngleRadians +
        static_cast<float>((getCentreValue() - range.getStart()) / range.getLength()) * span;
    const float to =
        arc.startAngleRadians + static_cast<float>(valueToProportionOfLength(getValue())) * span;
    if (std::abs(to - from) <= shortestArc)
        return;
    // Inside this method the path hides the member of the same name, which is the bound address.
    juce::Path depth;
    depth.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, std::min(from, to),
                        std::max(from, to), true);
    g.setColour(findColour(Colour::dialModulated, true));
    g.strokePath(depth, juce::PathStrokeType(depthWidth, juce::PathStrokeType::curved,
                                             juce::PathStrokeType::butt));
}

void GUI_ModDepth::followOwner() {
    // A hidden owner needs no placing, as its next change of visibility leads back here.
    if (owner.isVisible())
        owner.positionModDepth();
    setVisible(owner.isRingShown());
    setEnabled(owner.hasAssignedModulation());
}

void GUI_ModDepth::componentMovedOrResized(juce::Component&, bool, bool) {
    owner.positionModDepth();
}

void GUI_ModDepth::componentVisibilityChanged(juce::Component&) {
    followOwner();
}

void GUI_ModDepth::componentParentHierarchyChanged(juce::Component&) {
    // Without a parent to join there is nothing to place or show.
    if (followParentOf(owner, *this, PartPlace::inFront) == nullptr)
        return;
    followOwner();
}

} // namespace Kivo
