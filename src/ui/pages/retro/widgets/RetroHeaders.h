/// The title tabs of the retro LCD, with slanted stripes after the caption, and the small tab
/// buttons that sit in them: category or name order, previous and next. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace retro {

class GUI_RetroHeader : public juce::Button {
public:
    explicit GUI_RetroHeader(const juce::String& caption);

    juce::String caption;

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};

class GUI_RetroHeaderButton_catAbc : public juce::ToggleButton {
public:
    GUI_RetroHeaderButton_catAbc();
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};

class GUI_RetroHeaderButton_prev : public juce::Button {
public:
    GUI_RetroHeaderButton_prev();
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};

class GUI_RetroHeaderButton_next : public juce::Button {
public:
    GUI_RetroHeaderButton_next();
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};

} // namespace retro
