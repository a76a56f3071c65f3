/*
 * Paints a framed number and a dot with a caption, looking its colours up at each paint. A new
 * number reaches the screen through setCount, which stores it and asks for a repaint.
 */
#include "ui/pages/librarian/SmallWidgets.h"

#include "base/text/DisplayText.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"

namespace {

constexpr float countFontHeight = 12.0f;
constexpr float frameCorner = 5.0f, frameAlpha = 0.1f;
constexpr int dotArea = 13;
constexpr float dotSize = 5.0f, dotOffAlpha = 0.2f;

} // namespace

void GUI_Count::setCount(int newCount) {
    if (newCount == count)
        return;
    count = newCount;
    repaint();
}

void GUI_Count::paint(juce::Graphics& g) {
    // The outline straddles its path by half a pixel, so the inset keeps it from being clipped at
    // the bounds.
    const auto area = getLocalBounds().reduced(1).toFloat();
    const auto text = findColour(Kivo::Colour::text, true);
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, countFontHeight));
    g.setColour(text);
    g.drawText(Kivo::formatCount(count, 1000, 1, true), area, juce::Justification::centred, false);
    g.setColour(text.withMultipliedAlpha(frameAlpha));
    g.drawRoundedRectangle(area, frameCorner, 1.0f);
}

void PreviewEnable::paintButton(juce::Graphics& g, bool, bool) {
    const auto tint = findColour(Kivo::Colour::tint, true);
    // The dot is centred in a column 13 wide, so it starts at 6.5 - 2.5 = 4. A narrower button
    // shrinks the column to its own width, which leaves the text a width of 0, not a negative one.
    const int d = std::min(getWidth(), dotArea);
    g.setColour(tint.withAlpha(getToggleState() ? 1.0f : dotOffAlpha));
    g.fillEllipse(float(d) * 0.5f - dotSize * 0.5f, float(getHeight()) * 0.5f - dotSize * 0.5f,
                  dotSize, dotSize);
    g.setColour(findColour(Kivo::Colour::text, true));
    g.setFont(Kivo::getFontFor(*this, Kivo::FontStyle::normal));
    g.drawText(getButtonText(), d, 0, getWidth() - d, getHeight(), juce::Justification::centredLeft,
               false);
}
