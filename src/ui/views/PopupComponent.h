/// A speech bubble with a short text, pointed at an area of the editor: the zoom indicator and
/// hints. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class PopupComponent : public juce::BubbleComponent {
public:
    static constexpr int distance = 15, arrowLength = 10; // pixels

    /// Takes the owner's look-and-feel; `scaleWithOwner` keeps the shadow and scales like it, for
    /// a bubble whose parent does not carry the owner's scale.
    PopupComponent(juce::Component& owner, bool scaleWithOwner);
    ~PopupComponent() override;

    /// `area` lies in the coordinates of the bubble's parent.
    void setText(juce::Rectangle<int> area, const juce::String& newText);
    /// Like `setText` with the placements given, keeping the bubble whole in its parent: above or
    /// below an area at the parent's side it goes beside the area, on the side with room, and
    /// what still reaches out is moved in along the area.
    void setTextWithin(juce::Rectangle<int> area, const juce::String& newText, int placements);
    const juce::String& getText() const { return text; }

    void getContentSize(int& width, int& height) override;
    void paintContent(juce::Graphics& g, int width, int height) override;
    void lookAndFeelChanged() override;

    juce::Font font;

private:
    juce::StringArray getLines() const;

    juce::Component& owner;
    juce::String text;
    const bool hasShadow;
};

} // namespace Kivo
