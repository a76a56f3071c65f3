/// Two small parts of the librarian: the count of listed presets and the preview switch. For the
/// message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/// The number of presets the filter lists, in a thin rounded frame.
class GUI_Count : public juce::Component {
public:
    GUI_Count() : Component("count") {}
    void setCount(int newCount);
    int getCount() const { return count; }
    void paint(juce::Graphics& g) override;

private:
    int count = 0;
};

/// A dot that is lit while previews play, and its text. Its owner toggles it.
class PreviewEnable : public juce::Button {
public:
    PreviewEnable() : Button("preview enable") {}
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
