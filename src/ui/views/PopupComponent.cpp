/*
 * Sizes, places and paints a bubble that points at an area and holds a few lines of text. The text
 * is stored before the bubble is positioned, because the base class then asks getContentSize() for
 * its size. The owner supplies the font, look-and-feel and text colour and is held by reference,
 * so it must outlive the bubble.
 */
#include "ui/views/PopupComponent.h"

#include "ui/graphics/Fonts.h"

#include <cmath>

namespace Kivo {
namespace {

constexpr int lineMargin = 24, heightMargin = 12;    // pixels
constexpr float lineHeight = 1.2f, extraLine = 0.4f; // in font heights

} // namespace

PopupComponent::PopupComponent(juce::Component& ownerComponent, bool scaleWithOwner)
    : font(getFontFor(ownerComponent, FontStyle::footer)), owner(ownerComponent),
      hasShadow(scaleWithOwner) {
    if (scaleWithOwner)
        setTransform(juce::AffineTransform::scale(
            juce::Component::getApproximateScaleFactorForComponent(&owner)));
    setAlwaysOnTop(true);
    setAllowedPlacement(juce::BubbleComponent::left);
    setLookAndFeel(&owner.getLookAndFeel());
    lookAndFeelChanged();
}

void PopupComponent::lookAndFeelChanged() {
    BubbleComponent::lookAndFeelChanged();
    // Comes after the base call, so that an effect set there is taken off again.
    if (!hasShadow)
        setComponentEffect(nullptr);
}

PopupComponent::~PopupComponent() {
    setLookAndFeel(nullptr);
}

void PopupComponent::setText(juce::Rectangle<int> area, const juce::String& newText) {
    text = newText;
    setPosition(area, distance, arrowLength);
    repaint();
}

void PopupComponent::setTextWithin(juce::Rectangle<int> area, const juce::String& newText,
                                   int placements) {
    setAllowedPlacement(placements);
    setText(area, newText);
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    const auto room = parent->getLocalBounds();
    auto shown = getBounds();
    constexpr int sideways = juce::BubbleComponent::left | juce::BubbleComponent::right;
    // A bubble from 290 to 330 in a parent 300 wide crosses the right edge, so it is placed again
    // to the left of the area.
    if ((placements & sideways) == 0 &&
        (shown.getX() < room.getX() || shown.getRight() > room.getRight())) {
        setAllowedPlacement(shown.getRight() > room.getRight() ? juce::BubbleComponent::left
                                                               : juce::BubbleComponent::right);
        setText(area, newText);
        shown = getBounds();
    }
    // Moves the area and not the bubble itself, so that body and arrow are placed together:
    // reaching 8 pixels over the top shifts the area down by 8.
    if (const auto inside = shown.constrainedWithin(room); inside != shown)
        setText(area + (inside.getPosition() - shown.getPosition()), newText);
}

juce::StringArray PopupComponent::getLines() const {
    return text.isEmpty() ? juce::StringArray() : juce::StringArray::fromLines(text);
}

void PopupComponent::getContentSize(int& width, int& height) {
    const auto lines = getLines();
    width = 0;
    for (const auto& line : lines)
        width = std::max(
            width, static_cast<int>(std::ceil(juce::GlyphArrangement::getStringWidth(font, line))) +
                       lineMargin);
    // Two lines in a font 14 high give (2 * 1.2 + 0.4) * 14 = 39.2, cut to 39, plus 12 = 51. An
    // empty text has no lines and keeps the extra part and the margin.
    height = static_cast<int>((static_cast<float>(lines.size()) * lineHeight + extraLine) *
                              font.getHeight()) +
             heightMargin;
}

void PopupComponent::paintContent(juce::Graphics& g, int width, int height) {
    g.setFont(font);
    g.setColour(owner.findColour(juce::TooltipWindow::textColourId, true));
    g.drawFittedText(text, 0, 0, width, height, juce::Justification::centred,
                     std::max(1, getLines().size()));
}

} // namespace Kivo
