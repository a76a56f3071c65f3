#include "ui/editor/GUI_Page.h"

GUI_Page::GUI_Page(const juce::String& name) : SkinnedComponent(name) {
    addAndMakeVisible(outerFrame);
    addAndMakeVisible(innerFrame);
}

GUI_Page::Frame::Frame(const juce::String& name, int colour, float corner)
    : Component(name), colourId(colour), cornerSize(corner) {
    setInterceptsMouseClicks(false, false);
}

void GUI_Page::Frame::paint(juce::Graphics& g) {
    g.setColour(findColour(colourId, true));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), cornerSize);
}
