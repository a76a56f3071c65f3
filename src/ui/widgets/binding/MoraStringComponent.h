/// The base of the kit's own controls that hold one text, so that they bind to a text field like
/// a label does. For the message thread.
#pragma once

#include "ui/skin/SkinnedComponent.h"

namespace Kivo {

class MoraStringComponent : public SkinnedComponent {
public:
    struct Listener {
        virtual ~Listener() = default;
        virtual void stringComponentChanged(MoraStringComponent& component) = 0;
    };

    using SkinnedComponent::SkinnedComponent;

    /// Shows a text; tells nobody.
    virtual void setText(const juce::String& text) = 0;
    virtual juce::String getText() const = 0;

    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

    /// For the control itself, after the user changed its text.
    void notifyTextChanged();

private:
    juce::ListenerList<Listener> listeners;
};

} // namespace Kivo
