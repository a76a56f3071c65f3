/*
 * Works in two modes, chosen by whether there are items. With items it is a linear slider with
 * whole steps, drawn as cells, whose value is the index of the chosen cell. Without them it is a
 * rotary drag drawn as a bar, and a lone click opens a text field over it. In both modes the
 * inherited slider does the dragging and holds the value. The direction of the cells follows from
 * the slider's shape, and drawing and pointer mapping both depend on it.
 */
#include "ui/widgets/sliders/GUI_MultiSlider.h"

#include "ui/graphics/Drawing.h"
#include "ui/graphics/Fonts.h"

namespace Kivo {
namespace {

constexpr float outerCorner = 5.0f, cellCorner = 2.0f, barCorner = 3.0f;
constexpr float hoverAlpha = 0.1f, hoverDarkening = 0.4f;
constexpr float smallestModulation = 0.001f;
constexpr float cellGap = 3.0f;

} // namespace

GUI_MultiSlider::GUI_MultiSlider(const juce::String& name)
    : SliderEx(name), GUI_ModulationValue(static_cast<juce::Component&>(*this)) {
    setSliderStyle(RotaryHorizontalDrag);
    setTextBoxStyle(NoTextBox, true, 0, 0);
    valueEditor.onCommit = [this](const juce::String& text) {
        setValue(getValueFromText(text), juce::sendNotification);
    };
    // The value text is left out while the field is open, so closing it must bring the text back.
    valueEditor.onClosed = [this] { repaint(); };
}

void GUI_MultiSlider::setItems(const juce::String& itemsText) {
    items.clear();
    items.addTokens(itemsText, "|", {});
    items.trim();
    if (items.isEmpty())
        return;
    // Three names give the range 0 to 2 in steps of 1, so the value is an index. An empty list has
    // returned by now and leaves the range and style as they were.
    setRange(0.0, static_cast<double>(items.size() - 1), 1.0);
    followShape();
}

void GUI_MultiSlider::followShape() {
    // A linear style lets the place of a press choose the cell; a square counts as a column.
    if (!items.isEmpty())
        setSliderStyle(getWidth() > getHeight() ? LinearHorizontal : LinearVertical);
}

// A vertical JUCE slider has its minimum at the bottom, while the cells run from the top down.
bool GUI_MultiSlider::isMirrored() const {
    return !items.isEmpty() && getSliderStyle() == LinearVertical;
}

void GUI_MultiSlider::resized() {
    SliderEx::resized();
    followShape();
    if (auto* editor = valueEditor.getEditor())
        editor->setBounds(getLocalBounds());
}

juce::String GUI_MultiSlider::getTextFromValue(double value) {
    if (items.isEmpty())
        return SliderEx::getTextFromValue(value);
    const int index = static_cast<int>(value);
    return juce::isPositiveAndBelow(index, items.size()) ? items[index] : juce::String();
}

double GUI_MultiSlider::proportionOfLengthToValue(double proportion) {
    // Turned before the mapping here and after it in valueToProportionOfLength, so that the two
    // stay inverse. In a column of three, a press at the very top arrives as 1, becomes 0 and
    // picks the first item.
    return SliderEx::proportionOfLengthToValue(isMirrored() ? 1.0 - proportion : proportion);
}

double GUI_MultiSlider::valueToProportionOfLength(double value) {
    const double proportion = SliderEx::valueToProportionOfLength(value);
    return isMirrored() ? 1.0 - proportion : proportion;
}

void GUI_MultiSlider::mouseMove(const juce::MouseEvent& event) {
    SliderEx::mouseMove(event);
    repaint();
}

void GUI_MultiSlider::mouseDown(const juce::MouseEvent& event) {
    SliderEx::mouseDown(event);
    // The first press of a double-click looks like a single click, so the field waits until the
    // double-click time has passed. The second press counts two clicks and lands in the else
    // branch, which cancels the wait.
    if (items.isEmpty() && event.getNumberOfClicks() == 1 && !valueEditor.isOpen()) {
        clickTimer.onTimer = [this] {
            // A button still held may yet become a drag; the timer is left running to look again.
            if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
                return;
            clickTimer.stopTimer();
            startEditing();
        };
        clickTimer.startTimer(juce::MouseEvent::getDoubleClickTimeout());
    } else {
        clickTimer.stopTimer();
    }
}

void GUI_MultiSlider::mouseDrag(const juce::MouseEvent& event) {
    SliderEx::mouseDrag(event);
    // A drag changes the value and must not end in typing.
    if (event.mouseWasDraggedSinceMouseDown())
        clickTimer.stopTimer();
}

void GUI_MultiSlider::startEditing() {
    auto& editor = valueEditor.open(*this, getTextFromValue(getValue()));
    editor.setFont(getFontFor(*this, FontStyle::sliderText));
    editor.setBounds(getLocalBounds());
    editor.setJustification(juce::Justification::centred);
    editor.setWantsKeyboardFocus(true);
    editor.setColour(juce::TextEditor::textColourId, findColour(Colour::text, true));
    // Transparent, so that the rounded box drawn by paint shows behind the typed text.
    for (const int id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                         juce::TextEditor::focusedOutlineColourId})
        editor.setColour(id, juce::Colours::transparentBlack);
    editor.applyColourToAllText(findColour(Colour::text, true));
    editor.grabKeyboardFocus();
    repaint();
}

std::vector<juce::Rectangle<float>> GUI_MultiSlider::getCells() const {
    const auto inner = getLocalBounds().toFloat().reduced(static_cast<float>(inset));
    const auto area =
        inner.withSize(std::max(inner.getWidth(), 0.0f), std::max(inner.getHeight(), 0.0f));
    const bool vertical = getSliderStyle() == LinearVertical;
    const int count = items.size();
    const float length = vertical ? area.getHeight() : area.getWidth();
    // A row 102 pixels wide has 96 inside the inset; three cells give up two gaps of 3 and get (96
    // - 6) / 3 = 30 each, starting at 3, 36 and 69.
    const float cell =
        (length - cellGap * static_cast<float>(count - 1)) / static_cast<float>(count);
    std::vector<juce::Rectangle<float>> cells;
    for (int i = 0; i < count; ++i) {
        const float start = static_cast<float>(i) * (cell + cellGap);
        cells.push_back(
            vertical ? juce::Rectangle(area.getX(), area.getY() + start, area.getWidth(), cell)
                     : juce::Rectangle(area.getX() + start, area.getY(), cell, area.getHeight()));
    }
    return cells;
}

void GUI_MultiSlider::paint(juce::Graphics& g) {
    fillRoundedRectangle(g, findColour(Colour::textbox, true), getLocalBounds().toFloat(),
                         outerCorner);
    g.setFont(getFontFor(*this, FontStyle::sliderText));
    if (items.isEmpty())
        paintBar(g);
    else
        paintCells(g);
}

void GUI_MultiSlider::paintCells(juce::Graphics& g) {
    const bool enabled = isEnabled();
    const int selected = static_cast<int>(getValue());
    const auto mouse = getMouseXYRelative().toFloat();
    const bool hoverable = enabled && isMouseOver();
    const auto bar = greyedUnless(enabled, findColour(barColourId, true));
    const auto text = greyedUnless(enabled, findColour(Colour::text, true));
    const auto cells = getCells();
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto& cell = cells[i];
        const bool isSelected = static_cast<int>(i) == selected;
        auto fill = isSelected ? bar : juce::Colours::transparentBlack;
        if (hoverable && !isSelected && cell.contains(mouse))
            fill = findColour(Colour::purple, true).withMultipliedAlpha(hoverAlpha);
        fillRoundedRectangle(g, fill, cell, cellCorner);
        g.setColour(text);
        const auto& name = items[static_cast<int>(i)];
        if (fittedText)
            g.drawFittedText(name, cell.toNearestInt(), juce::Justification::centred, 1, 0.01f);
        else
            g.drawText(name, cell, juce::Justification::centred, false);
    }
}

void GUI_MultiSlider::paintBar(juce::Graphics& g) {
    const bool enabled = isEnabled();
    auto bar = greyedUnless(enabled, findColour(barColourId, true));
    if (enabled && isMouseOver())
        bar = bar.darker(hoverDarkening);
    const auto bounds = getLocalBounds().toFloat();
    const float left = bounds.getX() + inset;
    const float width = std::max(bounds.getWidth() - 2.0f * inset, 0.0f);
    const auto at = [&](double value) {
        return left + width * static_cast<float>(SliderEx::valueToProportionOfLength(
                                  juce::jlimit(getMinimum(), getMaximum(), value)));
    };
    {
        // The whole bar is drawn with its round ends and clipped to the part between origin and
        // value, so a cut inside the track stays straight. For a range of -1 to 1 without detents,
        // origin 0, value 0.5 and a track of 100 pixels starting at 3, the part from 53 to 78
        // shows. The clip ends with this block, before the modulation and the text.
        const float a = at(originValue), b = at(getValue());
        juce::Graphics::ScopedSaveState clip(g);
        g.reduceClipRegion(juce::Rectangle<float>(std::min(a, b), bounds.getY(), std::abs(b - a),
                                                  bounds.getHeight())
                               .toNearestInt());
        fillRoundedRectangle(
            g, bar,
            {left, bounds.getY() + inset, width, std::max(bounds.getHeight() - 2.0f * inset, 0.0f)},
            barCorner);
    }
    // The modulation goes under the value text, which stays readable over it.
    float modulation = getModulationValue();
    const auto modulated = findColour(Colour::modulated, true);
    if (std::abs(modulation) > smallestModulation && !modulated.isTransparent()) {
        // Over a range that goes below zero the amount counts against half the travel: 0.5 with
        // the slider in the middle marks the stretch from 0.5 to 0.75. The far end is then held
        // within the track.
        if (getMinimum() < 0.0)
            modulation /= 2.0f;
        const float from = static_cast<float>(SliderEx::valueToProportionOfLength(getValue()));
        const float to = juce::jlimit(0.0f, 1.0f, from + modulation);
        const float a = left + width * from, b = left + width * to;
        g.setColour(modulated);
        g.fillRect(juce::Rectangle<float>(std::min(a, b), bounds.getY(), std::abs(b - a),
                                          bounds.getHeight()));
    }

    // The field's background is transparent, so this text would show behind the typed one.
    if (!valueEditor.isOpen()) {
        g.setColour(findColour(Colour::text, true));
        g.drawText(getTextFromValue(getValue()), getLocalBounds(), juce::Justification::centred,
                   true);
    }
}

} // namespace Kivo
