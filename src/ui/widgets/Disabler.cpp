/*
 * Dims a disabled control through its alpha and, when a Disabler's state or look changes, runs
 * that step again for the descendants that depend on it.
 */
#include "ui/widgets/Disabler.h"

#include "ui/graphics/LookAndFeel.h"

namespace Kivo {
namespace {

void refreshDescendants(juce::Component& parent) {
    for (auto* child : parent.getChildren()) {
        const bool isDisabler = dynamic_cast<Disabler*>(child) != nullptr;
        if (isDisabler || dynamic_cast<FollowsDisabler*>(child) != nullptr)
            child->enablementChanged();
        if (!isDisabler) // which has seen to its own
            refreshDescendants(*child);
    }
}

} // namespace

void applyEnablementAlpha(juce::Component& component) {
    const auto* group = component.findParentComponentOfClass<Disabler>();
    // JUCE multiplies a parent's alpha into its children, so a control inside a disabled group
    // goes back to 1.0; with its own dimming as well it would be dimmed twice.
    if (component.isEnabled() || (group != nullptr && !group->isEnabled())) {
        component.setAlpha(1.0f);
        return;
    }
    const auto* disabler = dynamic_cast<const Disabler*>(&component);
    component.setAlpha(LookAndFeel::disabledAlpha *
                       (disabler != nullptr ? disabler->alphaMultiplier : 1.0f));
}

void Disabler::enablementChanged() {
    applyEnablementAlpha(*this);
    // The group takes no clicks itself, and its children get them only while it is enabled.
    setInterceptsMouseClicks(false, isEnabled());
    refreshDescendants(*this);
}

std::unique_ptr<juce::AccessibilityHandler> Disabler::createAccessibilityHandler() {
    using Role = juce::AccessibilityRole;
    return std::make_unique<juce::AccessibilityHandler>(
        *this, accessibilityIgnored ? Role::ignored : Role::unspecified);
}

} // namespace Kivo
