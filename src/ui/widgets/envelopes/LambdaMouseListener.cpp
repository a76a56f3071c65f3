/*
 * Registers the listener with a component on construction and removes it on destruction, unless
 * the component has gone first.
 */
#include "ui/widgets/envelopes/LambdaMouseListener.h"

namespace Kivo {

LambdaMouseListener::LambdaMouseListener(juce::Component& component, bool withChildren)
    : watched(&component) {
    component.addMouseListener(this, withChildren);
}

LambdaMouseListener::~LambdaMouseListener() {
    if (watched != nullptr)
        watched->removeMouseListener(this);
}

} // namespace Kivo
