/// How disabled controls are dimmed: once, by the outermost disabled group, or else each by itself.
/// For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// For a control's `enablementChanged`.
void applyEnablementAlpha(juce::Component& component);

/// A second base of the controls whose `enablementChanged` a Disabler above them runs again
/// whenever its own dimming may have changed.
struct FollowsDisabler {
    virtual ~FollowsDisabler() = default;
};

/// While it is disabled, it dims what it holds and keeps clicks from it.
class Disabler : public juce::Component {
public:
    Disabler() { setInterceptsMouseClicks(false, true); }
    explicit Disabler(const juce::String& name) : Component(name) {}

    void lookAndFeelChanged() override { enablementChanged(); }
    void enablementChanged() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    bool accessibilityIgnored = false; ///< screen readers then go straight to the children
    float alphaMultiplier = 1.0f;      ///< below 1 dims more than usual
};

} // namespace Kivo
