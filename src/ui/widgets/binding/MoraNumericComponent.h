/// The base of the kit's own controls that hold one number, so that they bind to a field like a
/// slider does. For the message thread.
#pragma once

#include "ui/skin/SkinnedComponent.h"

namespace Kivo {

class MoraNumericComponent : public SkinnedComponent {
public:
    struct Listener {
        virtual ~Listener() = default;
        virtual void numericComponentChanged(MoraNumericComponent& component) = 0;
    };

    using SkinnedComponent::SkinnedComponent;

    /// Shows a value; tells nobody.
    virtual void setValue(double value) = 0;
    virtual double getValue() const = 0;

    /// A listener that is already there is not added again.
    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

    /// For the control itself, after the user changed its value. A listener removed meanwhile is
    /// not called; one added meanwhile waits for the next change.
    void notifyValueChanged();

private:
    juce::ListenerList<Listener> listeners;
};

} // namespace Kivo
