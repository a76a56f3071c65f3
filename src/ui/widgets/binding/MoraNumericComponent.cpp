/*
 * Tells the listeners of a change in turn, and stops once one of them has deleted the control.
 */
#include "ui/widgets/binding/MoraNumericComponent.h"

namespace Kivo {

void MoraNumericComponent::notifyValueChanged() {
    const juce::Component::BailOutChecker alive(this);
    listeners.callChecked(alive,
                          [this](Listener& listener) { listener.numericComponentChanged(*this); });
}

} // namespace Kivo
