#include "ui/editor/GUI_Page.h"

#include "ui/graphics/Drawing.h"

GUI_Page::GUI_Page(const juce::String& name) : SkinnedComponent(name) {
    addAndMakeVisible(outerFrame);
    addAndMakeVisible(innerFrame);
}

GUI_Page::Frame::Frame(const juce::String& name, int colour, float corner)
    : WithKeptColours(name), colourId(colour), cornerSize(corner) {
    setInterceptsMouseClicks(false, false);
}

void GUI_Page::Frame::paint(juce::Graphics& g) {
    Kivo::fillRoundedRectangle(g, keptColours(colourId), getLocalBounds().toFloat(), cornerSize);
}
