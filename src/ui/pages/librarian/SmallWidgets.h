/// Two small parts of the librarian: the count of listed presets and the preview switch. For the
/// message thread.
#pragma once

#include "ui/widgets/buttons/PathButton.h"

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

/// A dot that is lit while previews play, and its text. Its owner toggles it. A path button to
/// the skin, which colours it as one.
class PreviewEnable : public Kivo::PathButton {
public:
    PreviewEnable() : PathButton("preview enable", {}, false, 0.0f) {}
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
