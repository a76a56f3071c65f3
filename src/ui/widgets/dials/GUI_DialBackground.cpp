/*
 * Lays out and paints the parts around a dial, and opens a text field for typing its value. The
 * component is a sibling of its dial and listens to it: each move, resize, change of visibility or
 * change of parent leads back to updateLayout(), which derives the bounds and the three areas that
 * painting and hit testing use. No layout happens until a skin has been applied. A double click on
 * the label opens the field asynchronously, and the text typed there goes back through the dial's
 * own conversion from text to value.
 */
#include "ui/widgets/dials/GUI_DialBackground.h"

#include "base/text/Text.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/skin/SkinSupport.h"
#include "ui/widgets/Disabler.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/dials/OwnersParent.h"
#include "ui/widgets/text/TextEditorEx.h"

#include <cmath>

namespace Kivo {
namespace {

constexpr float smallestLabelSize = 0.1f;
constexpr float labelHeightPerSize = 4.0f / 3.0f;
constexpr int editorExtraHeight = 4;
constexpr int editorInsetDivisor = 6; ///< of the label's width, on either side

} // namespace

GUI_DialBackground::GUI_DialBackground(GUI_Dial& dial) : owner(dial) {
    setInterceptsMouseClicks(true, true);
    owner.addComponentListener(this);
}

GUI_DialBackground::~GUI_DialBackground() {
    owner.removeComponentListener(this);
    // The editor's callbacks capture this object, so editing ends here, while the component is
    // still whole.
    valueEditor.finish(false);
}

void GUI_DialBackground::setText(const juce::String& text) {
    if (text == label)
        return;
    label = text;
    // The label has a share in the bounds only when it is not empty, so a new text can change the
    // layout. A caption cannot, which is why setCaption() merely repaints.
    updateLayout();
    repaint();
}

void GUI_DialBackground::setCaption(const juce::String& text) {
    if (text == caption)
        return;
    caption = text;
    repaint();
}

void GUI_DialBackground::setTickCount(int count) {
    tickCount = count;
    repaint();
}

void GUI_DialBackground::skinChanged() {
    skinApplied = true;
    updateLayout();
}

// Works in the parent's coordinates first, since the dial's bounds are given in them, then shifts
// the parts to local ones. For a dial at (100, 50) of 40 by 40 with a ring, no shadow, no label
// offsets, label width 60 and label size 12, the label is (90, 90, 60, 16). The bounds become (90,
// 50, 60, 56), dialArea (10, 0, 40, 40) and labelArea (0, 40, 60, 16).
void GUI_DialBackground::updateLayout() {
    auto* look = GUI_LookAndFeel::of(*this);
    if (look == nullptr || !skinApplied)
        return;
    const auto& style = look->getDialStyle(owner.getStyleName());
    const auto dial = owner.getBounds().toFloat();

    juce::Rectangle<float> area;
    const auto collect = [&area](juce::Rectangle<float> part) {
        area = area.isEmpty() ? part : area.getUnion(part);
    };

    juce::Rectangle<float> labelRect, shadowRect;
    // Without a ring or ticks nothing is drawn around the dial, so it adds nothing to the bounds;
    // dialArea is still set below.
    if (style.ringWidth > 0.0f || style.tickLength > 0.0f)
        collect(dial);
    if (label.isNotEmpty() && style.labelSize > smallestLabelSize) {
        const auto width = static_cast<float>(std::max(style.labelWidth, 0));
        labelRect = {dial.getX() + (dial.getWidth() - width) / 2.0f + style.labelOffsetX,
                     dial.getBottom() + style.labelOffsetY, width,
                     std::max(style.labelSize * labelHeightPerSize, 0.0f)};
        collect(labelRect);
    }
    if (!findColour(Colour::shadow, true).isTransparent()) {
        // The shadow's size and distances are shares of the diameter inside the ring, while the
        // blur is in pixels. With a 40 pixel dial, ring width 2 and ring space 2, inner is 32; a
        // blur of 4 and a size of 1 give half = 20 and a square of 40.
        const float inner = dial.getWidth() - 2.0f * (style.ringWidth + style.ringSpace);
        const float half = static_cast<float>(style.shadowBlur) + style.shadowSize * inner / 2.0f;
        const float side = std::max(2.0f * half, 0.0f);
        shadowRect = juce::Rectangle(side, side)
                         .withCentre({dial.getCentreX() + style.shadowDistanceX * inner,
                                      dial.getCentreY() + style.shadowDistanceY * inner});
        collect(shadowRect);
    }

    const auto bounds = area.getSmallestIntegerContainer();
    const auto origin = bounds.getPosition().toFloat();
    dialArea = dial - origin;
    labelArea = labelRect.isEmpty() ? juce::Rectangle<float>() : labelRect - origin;
    shadowArea = shadowRect.isEmpty() ? juce::Rectangle<float>() : shadowRect - origin;
    setBounds(bounds);
    repaint();
}

void GUI_DialBackground::followOwnersParent() {
    if (followParentOf(owner, *this, PartPlace::behindOwner) == nullptr)
        return;
    // The look and the colours are found through the parents, so a new parent calls for a new
    // layout.
    setVisible(owner.isVisible());
    updateLayout();
}

void GUI_DialBackground::componentVisibilityChanged(juce::Component&) {
    // The layout comes before the background is shown, so that it appears in its current place.
    if (owner.isVisible())
        updateLayout();
    setVisible(owner.isVisible());
}

// The bounds also span the ring and the shadow, and may reach over neighbouring controls. Only the
// label and an open editor take the mouse; clicks elsewhere go to whatever lies behind.
bool GUI_DialBackground::hitTest(int x, int y) {
    if (labelArea.contains(static_cast<float>(x), static_cast<float>(y)))
        return true;
    // The editor may live in another host, and then its bounds are not in this component's
    // coordinates.
    if (const auto* editor = valueEditor.getEditor();
        editor != nullptr && editor->getParentComponent() == this && editor->isVisible())
        return editor->getBounds().contains(x, y);
    return false;
}

void GUI_DialBackground::enablementChanged() {
    applyEnablementAlpha(*this);
}

// Maps the value linearly onto the dial's arc: with an arc from 4 to 8 radians, a value a quarter
// of the way along gives 5.
float GUI_DialBackground::angleOfValue() const {
    const auto arc = owner.getRotaryParameters();
    const auto proportion = static_cast<float>(owner.valueToProportionOfLength(owner.getValue()));
    return arc.startAngleRadians + proportion * (arc.endAngleRadians - arc.startAngleRadians);
}

void GUI_DialBackground::paint(juce::Graphics& g) {
    auto* look = GUI_LookAndFeel::of(*this);
    if (look == nullptr)
        return;
    const auto& style = look->getDialStyle(owner.getStyleName());
    const auto arc = owner.getRotaryParameters();

    if (const auto ring = findColour(Colour::dialRing, true);
        style.ringWidth > 0.0f && !ring.isTransparent())
        look->drawDialRing(g, dialArea.toNearestInt(), ring, arc.startAngleRadians,
                           arc.endAngleRadians, style.ringWidth);
    paintTicks(g, style);

    // The caption takes the label's place, and neither is drawn while the editor covers that spot.
    const auto& text = caption.isNotEmpty() ? caption : label;
    if (const auto colour = findColour(Colour::label, true);
        !valueEditor.isOpen() && text.isNotEmpty() && style.labelSize > smallestLabelSize &&
        !colour.isTransparent()) {
        g.setColour(colour);
        g.setFont(look->getFont(FontWeight::semiBold, style.labelSize));
        g.drawText(text, labelArea, juce::Justification::centred, false);
    }
    paintShadow(g, style);
}

void GUI_DialBackground::paintTicks(juce::Graphics& g, const DialStyle& style) const {
    const auto colour = findColour(Colour::dialTicks, true);
    if (tickCount == 0 || style.tickLength <= 0.0f || style.tickWidth <= 0.0f ||
        colour.isTransparent())
        return;
    const auto arc = owner.getRotaryParameters();
    // Ticks end tickSpace short of the edge: with a half size of 20, space 2 and length 4 they run
    // from radius 14 to 18.
    const float inner = std::min(dialArea.getWidth(), dialArea.getHeight()) / 2.0f -
                        (style.tickSpace + style.tickLength);
    const auto centre = dialArea.getCentre();
    juce::Path ticks;
    for (int i = 0; i < tickCount; ++i) {
        // Three ticks fall at shares 0, 0.5 and 1. A single one sits at the start, which also
        // avoids dividing by zero.
        const float share = tickCount > 1 ? static_cast<float>(i) / (tickCount - 1) : 0.0f;
        const float angle =
            arc.startAngleRadians + share * (arc.endAngleRadians - arc.startAngleRadians);
        const auto at = [&](float radius) {
            // Angles run clockwise from the top, with y pointing down: angle 0 gives (0, -radius).
            return centre + juce::Point(radius * std::sin(angle), -radius * std::cos(angle));
        };
        ticks.startNewSubPath(at(inner));
        ticks.lineTo(at(inner + style.tickLength));
    }
    g.setColour(colour);
    g.strokePath(ticks, juce::PathStrokeType(style.tickWidth, juce::PathStrokeType::beveled,
                                             juce::PathStrokeType::rounded));
}

void GUI_DialBackground::paintShadow(juce::Graphics& g, const DialStyle& style) const {
    const auto colour = findColour(Colour::shadow, true);
    if (colour.isTransparent() || shadowArea.getWidth() <= 0.0f || shadowArea.getHeight() <= 0.0f)
        return;
    // The look is not tested here because paint(), the caller, returns early without one.
    auto* look = GUI_LookAndFeel::of(*this);
    const auto& image = look->getDialShadowImage(style, shadowArea, colour);
    if (!image.isValid())
        return;
    const auto centre = shadowArea.getCentre();
    // The order matters: the image is scaled to the area's size, moved onto the area and only then
    // turned about the area's centre. An 80 pixel image for a 40 pixel area is scaled by 0.5.
    const auto place =
        juce::AffineTransform::scale(shadowArea.getWidth() / static_cast<float>(image.getWidth()),
                                     shadowArea.getHeight() / static_cast<float>(image.getHeight()))
            .translated(shadowArea.getPosition())
            .rotated(angleOfValue(), centre.x, centre.y);
    // Images are drawn with the alpha of the current brush, which the label or the ticks may have
    // left translucent.
    g.setOpacity(1.0f);
    g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
    g.drawImageTransformed(image, place);
}

void GUI_DialBackground::mouseUp(const juce::MouseEvent& event) {
    // Opening waits for the message loop, so that the field does not take the focus in the middle
    // of this mouse event. openValueEditor() tests isOpen() again because the state may have
    // changed by then.
    if (isEnabled() && event.getNumberOfClicks() == 2 && !valueEditor.isOpen())
        triggerAsyncUpdate();
}

void GUI_DialBackground::openValueEditor() {
    auto* look = GUI_LookAndFeel::of(*this);
    if (valueEditor.isOpen() || look == nullptr)
        return;
    // The nearest skinned ancestor hosts the field, so this component's small bounds do not clip
    // it. Without such an ancestor the field becomes a child of this component, the case that
    // hitTest() allows for.
    juce::Component* host = findParentComponentOfClass<SkinSupport>();
    if (host == nullptr)
        host = this;
    const auto& style = look->getDialStyle(owner.getStyleName());

    // It ends once, whichever of Return, Escape and focus loss comes first.
    valueEditor.onCommit = [this](const juce::String& text) {
        owner.setValue(owner.getValueFromText(text), juce::sendNotificationAsync);
    };
    valueEditor.onClosed = [this] { repaint(); };
    auto& editor = valueEditor.open(*host, owner.getTextFromValue(owner.getValue()));
    editor.useStandardFocusOnClick();
    editor.setFont(look->getFont(FontWeight::semiBold, style.labelSize));
    const auto area = host->getLocalArea(this, labelArea.getSmallestIntegerContainer());
    // A label area of 60 by 16 gives an inset of 10 and a field of 40 by 20.
    const int inset = area.getWidth() / editorInsetDivisor;
    editor.setBounds(area.getX() + inset, area.getY(), area.getWidth() - 2 * inset,
                     area.getHeight() + editorExtraHeight);
    editor.setJustification(juce::Justification::centred);
    editor.grabKeyboardFocus();
    // With everything selected, the first typed character replaces the old value.
    editor.selectAll();
    repaint();
}

} // namespace Kivo
