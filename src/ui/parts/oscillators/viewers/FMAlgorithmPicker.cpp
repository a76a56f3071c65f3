/*
 * Lets the user pick one of eleven FM algorithms from miniature diagrams and switch oversampling.
 * The buttons form a radio group and their toggle states hold the choice: a click reports a
 * change, and getValue then reads the button that is lit. setValue lights a button silently, so a
 * value coming from the record is not reported back as an edit.
 */
#include "ui/parts/oscillators/viewers/FMAlgorithmPicker.h"

#include "model/tables/FmDiagrams.h"
#include "ui/editor/menus/OscillatorLooks.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/oscillators/viewers/FMViews.h"
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"

namespace {

// JUCE applies a radio group among the children of one parent, so pickers of several slots can
// share this number.
constexpr int algorithmRadioGroup = 1;
constexpr float pickerCorner = 2.0f;

juce::Colour colourOf(const juce::Component& component, int id) {
    return component.findColour(id, true);
}

} // namespace

GUI_FMAlgorithmPicker::GUI_FMAlgorithmButton::GUI_FMAlgorithmButton(int algorithm)
    : Button({}), algorithm(algorithm) {
    // The keyboard still reaches it; a click leaves the focus, and its ring, where they were.
    setMouseClickGrabsKeyboardFocus(false);
    // Together with the radio group this makes a click light the button and put out its siblings;
    // clicking the lit one leaves it lit.
    setClickingTogglesState(true);
    setRadioGroupId(algorithmRadioGroup, juce::sendNotification);
    // Algorithms count from 0 in the record but from 1 for the reader, so 0 is announced as
    // "Algorithm 1".
    setTitle("Algorithm " + juce::String(algorithm + 1));
}

void GUI_FMAlgorithmPicker::GUI_FMAlgorithmButton::paintButton(juce::Graphics& g, bool, bool) {
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(
        colourOf(*this, getToggleState() ? Kivo::Colour::containerFG : Kivo::Colour::containerBG));
    g.fillRoundedRectangle(bounds, pickerCorner);
    const auto diagram = OSHelpers::OSC::getFmAlgorithmDiagram(algorithm);
    // Fits four cells and three gaps of 2 between margins of 3.5. A side of 31 leaves 24, and 24 /
    // 4 - 1.5 gives cells of 4.5. At 13 or less the result is not positive, and no circles are
    // drawn.
    const auto cell = [](float size) {
        return size - 7.0f > 0.0f ? 0.25f * (size - 7.0f) - 1.5f : -1.5f;
    };
    const float w = cell(bounds.getWidth()), h = cell(bounds.getHeight());
    if (w <= 0.0f || h <= 0.0f)
        return;
    for (int op = 0; op < int(diagram.size()); ++op) {
        // The diagram lists its operators backwards, so operator 0 is its last entry.
        const auto& entry = diagram[diagram.size() - 1 - size_t(op)];
        g.setColour(OSHelpers::OSC::getFmOperatorColour(*this, op));
        g.fillEllipse(bounds.getX() + 3.5f + (w + 2.0f) * entry.x,
                      bounds.getY() + 3.5f + (h + 2.0f) * entry.y, w, h);
    }
}

GUI_FMAlgorithmPicker::GUI_FMAlgorithmPicker() {
    for (int algorithm = 0; algorithm < int(buttons.size()); ++algorithm) {
        auto& button = buttons[size_t(algorithm)];
        button = std::make_unique<GUI_FMAlgorithmButton>(algorithm);
        button->onClick = [this] { notifyValueChanged(); };
        addAndMakeVisible(*button);
    }
}

void GUI_FMAlgorithmPicker::setValue(double newValue) {
    // The fraction is cut off, and the number is kept even when no button stands for it.
    value = int(newValue);
    if (value >= 0 && value < int(buttons.size())) {
        buttons[size_t(value)]->setToggleState(true, juce::dontSendNotification);
        return;
    }
    // A damaged record plays none of the eleven, so none is lit; the byte stays as stored.
    for (const auto& button : buttons)
        button->setToggleState(false, juce::dontSendNotification);
}

// A click does not update `value`, so the lit button has to be asked first. With none lit, a
// stored 14 comes back as 14.
double GUI_FMAlgorithmPicker::getValue() const {
    for (const auto& button : buttons)
        if (button->getToggleState())
            return button->algorithm;
    return value;
}

void GUI_FMAlgorithmPicker::resized() {
    for (const auto& button : buttons)
        button->setBounds(OSHelpers::OSC::fmPickerButton(button->algorithm));
}

void GUI_FMAlgorithmPicker::paint(juce::Graphics& g) {
    g.setColour(findColour(Kivo::Colour::display, true));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), pickerCorner);
}

// It has no radio group, so each click flips it.
GUI_FMOversampleButton::GUI_FMOversampleButton() : Button({}) {
    setMouseClickGrabsKeyboardFocus(false);
    setClickingTogglesState(true);
    setTitle("4x oversampling");
}

void GUI_FMOversampleButton::paintButton(juce::Graphics& g, bool, bool) {
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(
        colourOf(*this, getToggleState() ? Kivo::Colour::containerFG : Kivo::Colour::containerBG));
    g.fillRoundedRectangle(bounds, pickerCorner);
    g.setColour(colourOf(*this, Kivo::Colour::text));
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, 8.0f));
    g.drawFittedText("4X", getLocalBounds(), juce::Justification::centred, 1);
}
