/*
 * Paints an icon button whose background and icon colours are picked from a table by toggle state
 * and hover. The functions at the end fill that table's colour ids on a component, and
 * `findColour` then reads them back through the parents at paint time. The icon is either a named
 * one or a path handed in by the caller.
 */
#include "ui/widgets/buttons/PathButton.h"

#include "ui/graphics/Drawing.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/graphics/icons/Icons.h"

namespace Kivo {
namespace {

template <typename T>
struct Pair {
    T background, icon;
};

/// Off, off and over, on, on and over.
template <typename T>
using States = std::array<Pair<T>, 4>;

// The order is fixed: `paintButton` computes the index as 2 for on plus 1 for hover, and
// `setScheme` writes colours in the same order.
constexpr States<int> colourIds{{
    {PathButton::backgroundOffColourId, PathButton::iconOffColourId},
    {PathButton::backgroundOffOverColourId, PathButton::iconOffOverColourId},
    {PathButton::backgroundOnColourId, PathButton::iconOnColourId},
    {PathButton::backgroundOnOverColourId, PathButton::iconOnOverColourId},
}};

void setScheme(juce::Component& component, const States<juce::Colour>& colours) {
    for (size_t state = 0; state < colours.size(); ++state) {
        component.setColour(colourIds[state].background, colours[state].background);
        component.setColour(colourIds[state].icon, colours[state].icon);
    }
}

/// Corners that touch a neighbour stay square.
int getFreeCorners(const juce::Button& button) {
    // A button connected at its left only, for example, keeps just the two right corners rounded.
    return CornerMask::all & ~((button.isConnectedOnLeft() ? CornerMask::left : 0) |
                               (button.isConnectedOnRight() ? CornerMask::right : 0) |
                               (button.isConnectedOnTop() ? CornerMask::top : 0) |
                               (button.isConnectedOnBottom() ? CornerMask::bottom : 0));
}

} // namespace

void PathIcon::paint(juce::Graphics& g) {
    g.setColour(findColour(iconColourId, true));
    g.fillPath(drawIconImage(icon, *this, inset));
}

// The button text stays empty; the name serves as component name and id instead.
PathButton::PathButton(const juce::String& name, const juce::String& offIcon,
                       const juce::String& onIcon, bool isSquare, float insetShare)
    : Button({}), iconOff(offIcon), iconOn(onIcon), inset(insetShare), squareArea(isSquare) {
    setName(name);
    setComponentID(name);
    setWantsKeyboardFocus(false);
}

// The path is expected in a unit square, because `paintIcon` scales it to the button. It shows
// only where the icon name for the current state is empty.
void PathButton::setIcon(const juce::Path& unitPath, bool isStroked, bool isSquare, float thickness,
                         float insetShare) {
    path = unitPath;
    stroke = isStroked;
    squareArea = isSquare;
    strokeThickness = thickness;
    inset = insetShare;
}

// The value goes to `cornerFactor`; the icon's `inset` is not touched.
void PathButton::setInset(float newCornerFactor) {
    cornerFactor = newCornerFactor;
    repaint();
}

void PathButton::setScaleFactors(float saturation, float brightness) {
    disabledSaturation = saturation;
    disabledBrightness = brightness;
}

juce::Colour PathButton::getStateColour(int colourId) const {
    const auto colour = findColour(colourId, true);
    return isEnabled() ? colour : greyed(colour, disabledSaturation, disabledBrightness);
}

void PathButton::paintButton(juce::Graphics& g, bool isHighlighted, bool) {
    const auto area = juce::Rectangle(squareArea ? getHeight() : getWidth(), getHeight()).toFloat();
    const auto& ids = colourIds[(getToggleState() ? 2 : 0) + (isHighlighted ? 1 : 0)];
    // A negative factor is a radius in pixels, so -4 gives 4. Otherwise it is a share of half the
    // height: 0.5 at height 20 gives 5, and 1 gives fully round ends.
    const float corner =
        cornerFactor < 0.0f ? -cornerFactor : 0.5f * area.getHeight() * cornerFactor;

    fillRoundedRectangle(g, getStateColour(ids.background), area, corner, getFreeCorners(*this));
    g.setColour(getStateColour(ids.icon));
    paintIcon(g, area);
}

void PathButton::paintIcon(juce::Graphics& g, juce::Rectangle<float> area) const {
    const auto draw = [&](const juce::Path& outline, const juce::AffineTransform& transform) {
        // JUCE applies the transform to the path before stroking it, so the thickness is not
        // scaled with the button.
        if (stroke)
            g.strokePath(outline, juce::PathStrokeType(strokeThickness), transform);
        else
            g.fillPath(outline, transform);
    };

    // Without an icon for the on state, the off icon serves both states.
    const auto& icon = getToggleState() && iconOn.isNotEmpty() ? iconOn : iconOff;
    // A named icon loses the same margin on each side, a share of the height, whereas a path is
    // inset in unit space and so by a share of each dimension. With an inset of 0.1 in an area of
    // 30 by 20, the icon's box is 26 by 16, but a unit path spans 24 by 16.
    if (icon.isNotEmpty())
        draw(getIconImage(icon, placement, area.reduced(inset * area.getHeight()), 0.0f), {});
    else
        draw(path, juce::AffineTransform::scale(1.0f - 2.0f * inset)
                       .translated(inset, inset)
                       .scaled(area.getWidth(), area.getHeight()));
}

void PathButton::clicked(const juce::ModifierKeys& modifiers) {
    // Through a copy, because the callback may delete the button.
    if (const auto callback = onClickWithModifiers)
        callback(modifiers);
}

// The look and feel may come from a parent, so a new parent calls for the same check as a new look
// and feel.
void PathButton::parentHierarchyChanged() {
    Button::parentHierarchyChanged();
    followKeyboardAccessibility(*this);
}

void PathButton::lookAndFeelChanged() {
    followKeyboardAccessibility(*this);
}

void PathButton::enablementChanged() {
    Button::enablementChanged();
    applyEnablementAlpha(*this);
}

void setTextEditorAccentColours(juce::Component& component, juce::Colour foreground,
                                juce::Colour background) {
    // The share is that of the background: `mix(0.1f)` is nine tenths foreground. While off, both
    // colours are therefore blends, and while on, the icon takes the pure foreground.
    const auto mix = [&](float share) { return foreground.interpolatedWith(background, share); };
    setScheme(component, {{{mix(0.1f), mix(0.33f)},
                           {mix(0.2f), mix(0.5f)},
                           {background, foreground},
                           {background.interpolatedWith(foreground, 0.25f), foreground}}});
}

// The ids are resolved to colours now, so later changes to them need another call.
void setTextEditorAccentColourIds(juce::Component& component, int foregroundId, int backgroundId) {
    setTextEditorAccentColours(component, component.findColour(foregroundId, true),
                               component.findColour(backgroundId, true));
}

void setTextEditorColours(juce::Component& component, juce::Colour off, juce::Colour over,
                          juce::Colour on) {
    const auto none = juce::Colours::transparentBlack;
    // The background is transparent in all four states, so just the icon shows; on and over lies
    // halfway between the two colours.
    setScheme(component,
              {{{none, off}, {none, over}, {none, on}, {none, on.interpolatedWith(over, 0.5f)}}});
}

void setTextEditorColourIds(juce::Component& component, int offId, int overId, int onId) {
    setTextEditorColours(component, component.findColour(offId, true),
                         component.findColour(overId, true), component.findColour(onId, true));
}

} // namespace Kivo
