/*
 * Paints three kinds of footer widget: a read-out that changes colour with its value, a panic
 * button that changes its text and look under the mouse, and a two-part keyboard switch. Colours
 * are looked up at each paint, so the widgets hold no colours of their own. What differs between
 * paints comes from the read-out's stored value and from the state that the button base class
 * keeps.
 */
#include "ui/pages/footer/FooterWidgets.h"

#include "services/images/SvgIcons.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"

using namespace Kivo;

namespace {

constexpr char calmText[] = "Midi", panicText[] = "PANIC!";
constexpr int panicFontWeight = 500;
constexpr float panicFontHeight = 8.0f;
/// A disabled button is drawn in grey at this share of the colour's brightness.
constexpr float disabledBrightness = 0.375f;

juce::Colour greyedUnlessEnabled(const juce::Component& component, juce::Colour colour) {
    return component.isEnabled() ? colour
                                 : colour.withSaturation(0.0f).withBrightness(
                                       colour.getBrightness() * disabledBrightness);
}

} // namespace

// Read-outs ---------------------------------------------------------------------------------------

GUI_ActiveFooterLabel::GUI_ActiveFooterLabel(const juce::String& name, float warningAt,
                                             float alarmAt)
    : GUI_Label(name, {}, Colour::textOnSecondary, FontStyle::footer,
                juce::Justification::centredLeft),
      warningThreshold(warningAt), alarmThreshold(alarmAt) {}

// The text decides whether anything happens: a new value that comes with an unchanged text is
// dropped, and the colour stays as it was. The value is stored before setText(), so anything that
// call sets off already finds the matching colour.
void GUI_ActiveFooterLabel::show(const juce::String& newText, float newValue) {
    if (newText == getText())
        return;
    value = newValue;
    setText(newText);
}

// The alarm is tested first because a value above it normally passes the warning too: with
// thresholds of 70 and 90, a value of 95 must give red, not yellow. Below both, the label's own
// first colour is used.
int GUI_ActiveFooterLabel::getColourIdNow() const {
    if (value >= alarmThreshold)
        return Colour::red;
    if (value >= warningThreshold)
        return Colour::yellow;
    return colourIds.front();
}

void GUI_ActiveFooterLabel::paint(juce::Graphics& g) {
    const auto colour = findColour(getColourIdNow(), true);
    if (colour.isTransparent())
        return;
    g.setColour(colour);
    g.setFont(getFont());
    g.drawText(getText(), getLocalBounds(), justification, false);
}

// Panic -------------------------------------------------------------------------------------------

GUI_PanicButton::GUI_PanicButton() : Button("midi") {
    setButtonText(calmText);
    setTooltip("Press to stop all sounds!");
    // A click is a single event here; the button must not stay switched on after it.
    setClickingTogglesState(false);
}

// The base class calls this when the button goes between normal, over and down, so the alarming
// text appears as soon as the mouse is over it, before any click.
void GUI_PanicButton::buttonStateChanged() {
    setButtonText(getState() == buttonNormal ? calmText : panicText);
}

void GUI_PanicButton::paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) {
    const auto area = getLocalBounds().toFloat();
    // At rest there is only the footer text, with no background. Hovering or pressing goes on to a
    // rounded fill in the accent colour, at an alpha that depends on which of the two it is, with
    // the text over it in the full accent.
    if (!isHighlighted && !isDown) {
        g.setColour(greyedUnlessEnabled(*this, findColour(Colour::textOnSecondary, true)));
        g.setFont(getFontFor(*this, FontStyle::footer));
        g.drawText(getButtonText(), area, juce::Justification::centred, false);
        return;
    }
    const auto accent = findColour(Colour::productLogoAccent, true);
    g.setColour(
        greyedUnlessEnabled(*this, accent.withMultipliedAlpha(isDown ? downAlpha : hoverAlpha)));
    g.fillRoundedRectangle(area, corner);
    g.setColour(greyedUnlessEnabled(*this, accent));
    g.setFont(getFontFor(*this, panicFontWeight, panicFontHeight));
    g.drawText(getButtonText(), area, juce::Justification::centred, false);
}

// The keyboard switch -----------------------------------------------------------------------------

GUI_KeyboardVisButton::GUI_KeyboardVisButton() : Button("keyboard") {
    // The base class flips the toggle state on each click, and painting reads it back to choose
    // the arrow.
    setClickingTogglesState(true);
}

void GUI_KeyboardVisButton::paintButton(juce::Graphics& g, bool, bool) {
    const auto area = getLocalBounds().toFloat();
    const float width = area.getWidth();
    // Each half gives up half a pixel, which leaves a gap of one pixel between them: at a width of
    // 40 both are 19.5 wide, and the right one starts at 20.5.
    const float leftWidth = std::min(width, width / 2.0f - 0.5f);
    const float rightWidth = std::min(width - leftWidth, width / 2.0f - 0.5f);
    const auto left = area.withWidth(leftWidth);
    const auto right = area.withLeft(area.getRight() - rightWidth);

    const auto back = findColour(Colour::containerBG, true);
    // Only the outer corners of each half are rounded, so that the two read as one button split
    // down the middle.
    drawRoundedRectangle(g, back, CornerMask::left, juce::Colours::transparentBlack, left, corner,
                         1.0f);
    drawRoundedRectangle(g, back, CornerMask::right, juce::Colours::transparentBlack, right, corner,
                         1.0f);

    g.setColour(findColour(Colour::text, true));
    constexpr auto centred = juce::RectanglePlacement::centred;
    // Gives both icons the same square size, centred in their half whatever its width.
    const auto box = [](juce::Rectangle<float> half) {
        return juce::Rectangle<float>(iconSize, iconSize).withCentre(half.getCentre());
    };
    g.fillPath(getAssetSvgIcon("keyboard", centred, box(left)));
    // The arrow points down while the switch is on and up while it is off.
    g.fillPath(
        getAssetSvgIcon(getToggleState() ? "chevron-down" : "chevron-up", centred, box(right)));
}
