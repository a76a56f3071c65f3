/// The bubble that shows the value a display's drag is setting, over the editor, where the dials
/// show theirs. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Kivo {

class PopupComponent;

class ValueBubble {
public:
    ValueBubble();
    ~ValueBubble();

    /// `area`, in the coordinates of `from`, is what the bubble points at.
    void show(juce::Component& from, juce::Rectangle<int> area, const juce::String& text);
    void hide();
    bool isShowing() const;
    juce::String getText() const;

private:
    std::unique_ptr<PopupComponent> popup;
    juce::Component::SafePointer<juce::Component> host;
};

} // namespace Kivo
