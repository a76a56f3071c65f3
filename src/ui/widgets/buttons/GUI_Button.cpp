/*
 * Paints two text buttons in colours looked up at each paint. The filled one only fades its fill
 * when disabled. The outlined one derives fill, outline and text from one base colour, chosen by
 * its toggle state, and shifts it for hover and press. Its text scales with its height, while the
 * filled one's stays fixed.
 */
#include "ui/widgets/buttons/GUI_Button.h"

#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/LookAndFeel.h"

namespace Kivo {
namespace {

constexpr float textHeight = 12.0f;
constexpr float outlineTextShare = 0.65f; ///< of the button's height

constexpr juce::uint32 disabledOutline = 0xFF4C4C4C;
constexpr float hoverStep = 0.2f, pressStep = 0.2f;
constexpr float onFillDarkening = 1.6f;
constexpr float onOutlineAlpha = 0.5f, offOutlineAlpha = 0.75f;
constexpr float outlineWidth = 1.5f;

} // namespace

GUI_Button::GUI_Button(const juce::String& name) : KeyboardAccessible(name) {
    setButtonText(name);
}

void GUI_Button::paintButton(juce::Graphics& g, bool, bool) {
    auto fill = findColour(fillColourId, true);
    if (!isEnabled())
        fill = fill.withAlpha(disabledFillAlpha);
    fillRoundedRectangle(g, fill, getLocalBounds().toFloat(), cornerSize);
    g.setColour(findColour(textColourId, true));
    g.setFont(getFontFor(*this, FontWeight::medium, textHeight));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}

GUI_OutlineButton::GUI_OutlineButton(const juce::String& name) : GUI_Button(name) {
    setClickingTogglesState(true);
}

void GUI_OutlineButton::paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) {
    const bool on = getToggleState() != inverted;
    auto colour = findColour(on ? Colour::outlineButtonOn : Colour::outlineButtonOff, true);
    float step = 0.0f;
    // A disabled button keeps the step at 0 and so does not react; hover and press together add up
    // to 0.4.
    if (!isEnabled())
        colour = juce::Colour(disabledOutline);
    else
        step = (isHighlighted ? hoverStep : 0.0f) + (isDown ? pressStep : 0.0f);

    const auto bounds = getLocalBounds().toFloat();
    // At height 20 a corner of 0.5 gives a radius of 10, and -4 gives 4 at any height.
    const float radius = corner >= 0.0f ? corner * bounds.getHeight() : -corner;
    juce::Colour outline;
    if (on) {
        fillRoundedRectangle(g, colour.darker(onFillDarkening + step), bounds, radius);
        outline = colour.brighter(step).withMultipliedAlpha(onOutlineAlpha);
    } else {
        outline = colour.darker(step).withMultipliedAlpha(offOutlineAlpha);
    }
    // A stroke lies half on each side of its path, so the path moves in by 0.75: at width 30 it
    // runs from 0.75 to 29.25, and the stroke reaches from 0 to 30 without being clipped.
    constexpr float inset = outlineWidth / 2.0f;
    const juce::Rectangle<float> line(bounds.getX() + inset, bounds.getY() + inset,
                                      std::max(bounds.getWidth() - outlineWidth, 0.0f),
                                      std::max(bounds.getHeight() - outlineWidth, 0.0f));
    g.setColour(outline);
    g.drawRoundedRectangle(line, radius - inset / 2.0f, outlineWidth);

    // While the button looks off, only its outline reacts to hover and press.
    g.setColour(on ? colour.brighter(step) : colour);
    g.setFont(getFontFor(*this, FontWeight::medium, outlineTextShare * bounds.getHeight()));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}

} // namespace Kivo
