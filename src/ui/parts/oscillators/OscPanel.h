/// The oscillator tabs and panels of the layers page, and what the page asks of them: following
/// the selected layer and oscillator, refreshes and the 60 Hz step. The page adds the header and
/// the frame as its children; the documents place them. For the message thread.
#pragma once

#include "ui/parts/oscillators/GUI_OscFrame.h"
#include "ui/parts/oscillators/GUI_OscHeader.h"

class OscPanel {
public:
    OscPanel(EditorContext& editor, std::unique_ptr<juce::Button> addButton);

    /// Shows the layer's oscillators, keeping the selected one when the layer plays it.
    void selectLayer(int layer);
    void selectOscillator(int slot, bool refresh);
    void refresh();
    void timerStep() { frame.refresh(); }

    GUI_OscHeader header;
    GUI_OscFrame frame;

private:
    EditorContext& editor;
};
