/*
 * Lays out a strip of cells with a flex box, draws it, and turns the pointer's place into a picked
 * value. Painting and picking both call layOutCells afresh, so what is drawn and what is hit agree
 * without any stored geometry. A cell's position counts from the minimum, so its value is the
 * minimum plus the position. A pick stores the new value, calls onChange and repaints, and the
 * next layout widens the cell just picked.
 */
#include "ui/widgets/selectors/GUI_ValuePicker.h"

#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr float narrowestCell = 1.0f;  // pixels
constexpr float largestGrowth = 20.0f; // flex weight of a cell right beside the selected one + 1
constexpr float cellCorner = 3.0f;     // pixels
constexpr float tabFoot = 10.0f;       // pixels the tab opens out below and to each side
constexpr float textCellWidth = 18.0f; // pixels; narrower cells show a dot
constexpr float dotDiameter = 3.0f;    // pixels
constexpr float dotAlphaPerPixel = 0.0444444f, dotAlphaBase = 0.2f;
constexpr float hoverAlpha = 0.1f;

} // namespace

GUI_ValuePicker::GUI_ValuePicker() {
    // This repaints when the pointer enters, leaves or presses; moves inside the strip need
    // mouseMove for the hover tint to follow.
    setRepaintsOnMouseActivity(true);
}

void GUI_ValuePicker::setItems(const juce::String& itemsSeparatedByBar) {
    // "a | b | c" gives the range 0 to 2; a list without items gives 0 to -1, which lays out no
    // cells. The current value is kept even where it falls outside the new range.
    items = juce::StringArray::fromTokens(itemsSeparatedByBar, "|", "");
    items.trim();
    minimum = 0;
    maximum = items.size() - 1;
    repaint();
}

void GUI_ValuePicker::setRange(int newMinimum, int newMaximum) {
    minimum = newMinimum;
    maximum = newMaximum;
    repaint();
}

void GUI_ValuePicker::setValue(int newValue, bool notify) {
    if (newValue == value)
        return;
    // Stored before the call, so onChange already reads the new value. Nothing limits it to the
    // range; a value outside leaves the strip with no widened cell.
    value = newValue;
    if (notify && onChange)
        onChange();
    repaint();
}

std::vector<juce::Rectangle<float>> GUI_ValuePicker::layOutCells() const {
    const juce::Rectangle strip(0.0f, topMargin, float(getWidth()),
                                std::max(float(getHeight()) - topMargin, 0.0f));
    juce::FlexBox box;
    box.flexWrap = juce::FlexBox::Wrap::noWrap;
    const int selected = value - minimum;
    for (int position = 0; position <= maximum - minimum; ++position) {
        if (position == selected) {
            box.items.add(juce::FlexItem(selectedWidth, strip.getHeight())
                              .withMinWidth(selectedWidth)
                              .withMaxWidth(selectedWidth));
        } else {
            // The weight falls by one per cell: direct neighbours get 19, the next 18, and from 19
            // cells away it stays at 1. The space beside the selected cell is shared out in these
            // ratios, with 1 to 40 pixels for a cell.
            const float distance = float(std::abs(position - selected));
            box.items.add(juce::FlexItem(narrowestCell, strip.getHeight())
                              .withFlex(std::max(1.0f, largestGrowth - distance))
                              .withMinWidth(narrowestCell)
                              .withMaxWidth(selectedWidth));
        }
    }
    box.performLayout(strip);
    std::vector<juce::Rectangle<float>> cells;
    cells.reserve(size_t(box.items.size()));
    for (const auto& item : box.items)
        cells.push_back(item.currentBounds);
    return cells;
}

void GUI_ValuePicker::pick(const juce::MouseEvent& event) {
    if (items.isEmpty())
        return;
    const auto cells = layOutCells();
    // Only the horizontal place counts, so a drag that strays above or below the strip keeps
    // picking.
    const juce::Point point(event.position.x, float(getHeight()) / 2);
    for (int position = int(cells.size()) - 1; position >= 0; --position) {
        if (!cells[size_t(position)].contains(point))
            continue;
        const int picked = minimum + position;
        // Negative values are not picked, and dragging within the current cell does not call
        // onChange again.
        if (picked >= 0 && picked != value) {
            value = picked;
            if (onChange)
                onChange();
        }
        break;
    }
    repaint();
}

void GUI_ValuePicker::mouseMove(const juce::MouseEvent&) {
    repaint();
}

void GUI_ValuePicker::paint(juce::Graphics& g) {
    if (items.isEmpty())
        return;
    g.setFont(getFontFor(*this, FontStyle::sliderText));
    if (backgroundColourId > 0)
        g.fillAll(findColour(backgroundColourId));

    const auto cells = layOutCells();
    const int selected = value - minimum;
    const auto mouse = getMouseXYRelative().toFloat();
    const bool hovering = isMouseOver() && isEnabled();
    for (int position = 0; position < int(cells.size()); ++position) {
        const auto cell = cells[size_t(position)];
        const bool isSelected = position == selected;
        auto fill = greyedUnless(isEnabled(), isSelected ? findColour(cellColourId, true)
                                                         : juce::Colours::transparentBlack);
        const auto text = greyedUnless(isEnabled(), findColour(Colour::text, true));
        if (hovering && !isSelected && cell.contains(mouse))
            fill = findColour(Colour::purple, true).withMultipliedAlpha(hoverAlpha);

        if (isSelected) {
            // A tab that opens into the strip's lower edge.
            const float x = cell.getX(), y = cell.getY(), w = cell.getWidth(), h = cell.getHeight();
            // The cell ends at the component's bottom, so the foot lies outside and is clipped
            // away. What stays in view is the rounding of the two joints, which flares the tab's
            // sides outwards where they meet the edge.
            juce::Path tab;
            tab.startNewSubPath(x, y);
            tab.lineTo(x + w, y);
            tab.lineTo(x + w, y + h);
            tab.lineTo(x + w + tabFoot, y + h);
            tab.lineTo(x + w + tabFoot, y + h + tabFoot);
            tab.lineTo(x - tabFoot, y + h + tabFoot);
            tab.lineTo(x - tabFoot, y + h);
            tab.lineTo(x, y + h);
            tab.closeSubPath();
            g.setColour(fill);
            g.fillPath(tab.createPathWithRoundedCorners(cellCorner));
        } else {
            drawRoundedRectangle(g, fill, CornerMask::all, juce::Colours::transparentBlack, cell,
                                 cellCorner, 1.0f);
        }

        if (cell.getWidth() > textCellWidth) {
            g.setColour(text);
            g.drawText(items[position], cell, juce::Justification::centred, false);
        } else {
            // The dot fades with its cell: 18 pixels give 18 * 0.0444444 + 0.2, about full alpha,
            // and 1 pixel gives about 0.24.
            g.setColour(
                text.withMultipliedAlpha(cell.getWidth() * dotAlphaPerPixel + dotAlphaBase));
            g.fillEllipse(juce::Rectangle(dotDiameter, dotDiameter).withCentre(cell.getCentre()));
        }
    }
}

} // namespace Kivo
