/// The background of a tabbed panel: one shape that joins the active tab button to the panel
/// below it. The owner places the tab buttons. For the message thread.
#pragma once

#include "ui/graphics/Colours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Kivo {

class GUI_TabFrame : public juce::Component,
                     private juce::Button::Listener,
                     private juce::ComponentListener {
public:
    explicit GUI_TabFrame(const juce::String& name);
    ~GUI_TabFrame() override;

    /// The frame follows the button's state, place and visibility; the button may go first.
    void addTab(juce::Button& tab);
    /// The first registered button that exists, shows and is on.
    juce::Button* getActiveTab() const;

    /// The filled shape for the current tabs.
    juce::Path getOutline() const;

    void paint(juce::Graphics& g) override;
    void enablementChanged() override { repaint(); }

    int colourId = Colour::browserSelected;
    float tabCornerSize = 3.0f;
    float panelCornerSize = 3.0f;
    int gap = 3; ///< pixels between the tab and the panel's top edge

private:
    void buttonClicked(juce::Button*) override {}
    void buttonStateChanged(juce::Button*) override { repaint(); }
    void componentMovedOrResized(juce::Component&, bool, bool) override { repaint(); }
    void componentVisibilityChanged(juce::Component&) override { repaint(); }

    std::vector<juce::Component::SafePointer<juce::Button>> tabs;
};

} // namespace Kivo
