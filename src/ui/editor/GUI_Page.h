/// The base of the full-size pages: a skinned component with two decorative frames, "outerFrame"
/// and "innerFrame", which the page's layout document places. For the message thread.
#pragma once

#include "ui/skin/SkinnedComponent.h"

class GUI_Page : public Kivo::SkinnedComponent {
public:
    explicit GUI_Page(const juce::String& name = {});

    /// Paints a rounded rectangle over its bounds in a colour of the skin.
    class Frame : public Kivo::WithKeptColours<juce::Component> {
    public:
        Frame(const juce::String& name, int colourId, float cornerSize);
        void paint(juce::Graphics& g) override;

    private:
        const int colourId;
        const float cornerSize;
    };

    Frame outerFrame{"outerFrame", Kivo::Colour::background, 3.0f};
    Frame innerFrame{"innerFrame", Kivo::Colour::frame, 7.0f};
};
