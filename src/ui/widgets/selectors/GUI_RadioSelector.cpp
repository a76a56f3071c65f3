/*
 * Lays a choice between items over a JUCE bar slider, which handles the mouse and holds the value.
 * The items are spread evenly from 0 to the maximum, the slider's interval snaps the value to
 * them, and painting turns the value back into an index. The two proportion methods flip a
 * vertical selector and must stay inverses of each other, or the lit item would not be the one
 * under the mouse.
 */
#include "ui/widgets/selectors/GUI_RadioSelector.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr double smallestMaximum = 1e-9;
constexpr float textHeight = 8.0f;
constexpr float dotColumn = 13.0f, dotDiameter = 5.0f; // pixels
constexpr float litAlpha = 1.0f, unlitAlpha = 0.2f;
constexpr float vowelUnselectedAlpha = 0.3f;

const juce::StringArray& vowels() {
    static const juce::StringArray items{"Ahh M", "Ahh F", "A", "E", "I", "O", "U"};
    return items;
}

} // namespace

GUI_RadioSelector::GUI_RadioSelector(const juce::String& name, const juce::StringArray& itemTexts,
                                     bool vertical, double maximum)
    : Slider(vertical ? LinearBarVertical : LinearBar, NoTextBox), items(itemTexts) {
    setName(name);
    setScrollWheelEnabled(false);
    const int n = items.size();
    // With the maximum at n - 1 the interval is 1, so the value is the item's index itself.
    if (maximum < smallestMaximum)
        maximum = double(n - 1);
    // Seven items up to 127 give steps of 127 / 6, about 21.17. The check on n avoids a division
    // by zero with a single item.
    setRange(0.0, maximum, n > 1 ? maximum / (n - 1) : 0.0);
}

int GUI_RadioSelector::getSelectedItem() const {
    const double maximum = getMaximum();
    // The tolerance keeps a snapped value such as 5 × 127/6 from falling into the cell below.
    constexpr double tolerance = 1e-9;
    // With seven items and a maximum of 127, the value 63.5 gives 6 × 63.5 / 127 = 3, the fourth
    // item. An empty range gives item 0.
    return maximum > 0.0 ? int((items.size() - 1) * getValue() / maximum + tolerance) : 0;
}

double GUI_RadioSelector::proportionOfLengthToValue(double proportion) {
    // JUCE puts proportion 1 at the top of a vertical slider; flipped, it becomes 0 and so the
    // first item.
    return Slider::proportionOfLengthToValue(isVertical() ? 1.0 - proportion : proportion);
}

double GUI_RadioSelector::valueToProportionOfLength(double value) {
    // Mirrors the value within the range: from 0 to 127, the value 0 is looked up as 127 and lands
    // at the top.
    return Slider::valueToProportionOfLength(isVertical() ? getMinimum() + getMaximum() - value
                                                          : value);
}

juce::Rectangle<float> GUI_RadioSelector::getCell(int item) const {
    const auto bounds = getLocalBounds().toFloat();
    // At least one cell, so that an empty list does not divide by zero.
    const float n = float(std::max(items.size(), 1));
    if (isVertical()) {
        const float row = bounds.getHeight() / n;
        const float top = bounds.getY() + float(item) * row;
        // The limit keeps rounding from pushing the last row past the bottom edge.
        return {bounds.getX(), top, bounds.getWidth(), std::min(row, bounds.getBottom() - top)};
    }
    const float column = bounds.getWidth() / n;
    const float left = bounds.getX() + float(item) * column;
    return {left, bounds.getY(), std::min(column, bounds.getRight() - left), bounds.getHeight()};
}

void GUI_RadioSelector::paint(juce::Graphics& g) {
    g.setFont(getFontFor(*this, FontWeight::medium, textHeight));
    const int selected = getSelectedItem();
    const auto tint = findColour(Colour::tint, true);
    const auto text = findColour(Colour::text, true);
    for (int i = 0; i < items.size(); ++i) {
        auto cell = getCell(i);
        // This cuts the dot's column off the cell, so the text below gets only the rest, which is
        // nothing in a cell of 13 pixels or less.
        auto dots = cell.removeFromLeft(std::min(cell.getWidth(), dotColumn));
        // While the selector is disabled, no dot is lit, not even that of the selected item.
        g.setColour(tint.withAlpha(i == selected && isEnabled() ? litAlpha : unlitAlpha));
        g.fillEllipse(juce::Rectangle(dotDiameter, dotDiameter).withCentre(dots.getCentre()));
        g.setColour(text);
        g.drawText(items[i], cell, juce::Justification::centredLeft, false);
    }
}

GUI_VowelSelector::GUI_VowelSelector(const juce::String& name)
    : GUI_RadioSelector(name, vowels(), true, maximumValue) {}

// Here the text itself shows the choice by its opacity, centred in the whole cell, as there is no
// column of dots.
void GUI_VowelSelector::paint(juce::Graphics& g) {
    g.setFont(getFontFor(*this, FontWeight::medium, textHeight));
    const int selected = getSelectedItem();
    const auto colour = findColour(Colour::green, true);
    for (int i = 0; i < getItems().size(); ++i) {
        g.setColour(colour.withMultipliedAlpha(i == selected ? 1.0f : vowelUnselectedAlpha));
        g.drawText(getItems()[i], getCell(i), juce::Justification::centred, false);
    }
}

} // namespace Kivo
