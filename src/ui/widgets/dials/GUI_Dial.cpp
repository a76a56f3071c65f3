/*
 * Joins a modulated slider to the background that draws its label, and switches that label to the
 * value text while the mouse is near. Entering the dial sets the caption and starts a timer; the
 * timer is what notices that the mouse has gone, clears the caption and stops itself.
 */
#include "ui/widgets/dials/GUI_Dial.h"

#include "ui/widgets/Disabler.h"
#include "ui/widgets/midi/MidiLearnMenu.h"

namespace Kivo {

GUI_Dial::GUI_Dial(const juce::String& name, const juce::String& style)
    : GUI_ModSlider(name), styleName(style) {
    setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    // The caption under the knob shows the value while hovered or dragged; a bubble as well
    // would cover that caption and the control below it.
    setValuePopupShown(false, false);
}

void GUI_Dial::setMidiLearnTarget(Mora* engine, uint8_t* controllerByte) {
    midiLearnEngine = engine;
    midiLearnByte = controllerByte;
}

void GUI_Dial::setNameAndLabel(const juce::String& name, const juce::String& label) {
    setName(name);
    background.setText(label.isNotEmpty() ? label : name);
}

void GUI_Dial::setStyleName(const juce::String& name) {
    styleName = name;
    // The background reads the style name back from this dial, so styleName has to be set before
    // this call.
    background.skinChanged();
    repaint();
}

Dial::Appearance GUI_Dial::getDialAppearance() const {
    return {.styleName = styleName,
            .centreValue = getCentreValue(),
            .modulation = getModulationValue(),
            .acceptsModulationDrag = acceptsCurrentModulationDrag()};
}

void GUI_Dial::showValueCaption() {
    background.setCaption(getTextFromValue(getValue()));
}

void GUI_Dial::mouseEnter(const juce::MouseEvent& event) {
    GUI_ModSlider::mouseEnter(event);
    if (!isEnabled())
        return;
    showValueCaption();
    if (!isTimerRunning())
        startTimerHz(hoverRateHz);
}

void GUI_Dial::valueChanged() {
    GUI_ModSlider::valueChanged();
    // A running timer means that the caption is showing, so a change made without hovering leaves
    // the label alone.
    if (isTimerRunning())
        showValueCaption();
}

void GUI_Dial::timerCallback() {
    // The label belongs to a separate component, so moving from the knob onto it must not end the
    // hover.
    if (isMouseOverOrDragging() || background.isMouseOver(true))
        return;
    background.setCaption({});
    stopTimer();
}

void GUI_Dial::mouseUp(const juce::MouseEvent& event) {
    GUI_ModSlider::mouseUp(event);
    if (event.mouseWasClicked() && event.mods.isPopupMenu())
        showMidiLearnMenu(*this, midiLearnEngine, midiLearnByte);
}

void GUI_Dial::enablementChanged() {
    GUI_ModSlider::enablementChanged();
    applyEnablementAlpha(*this);
    background.setEnabled(isEnabled());
    // The background is the dial's sibling, not its child, and inherits neither its enabled state
    // nor its alpha. Both are copied, the alpha last because setEnabled() may set one of its own.
    background.setAlpha(getAlpha());
}

} // namespace Kivo
