/*
 * Passes a text change to the listeners in turn; if one deletes the control, the rest are not
 * called.
 */
#include "ui/widgets/binding/MoraStringComponent.h"

namespace Kivo {

void MoraStringComponent::notifyTextChanged() {
    const juce::Component::BailOutChecker alive(this);
    listeners.callChecked(alive,
                          [this](Listener& listener) { listener.stringComponentChanged(*this); });
}

} // namespace Kivo
