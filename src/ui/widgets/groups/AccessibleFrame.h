/// A plain frame that groups controls for layout and mouse handling but that accessibility
/// clients pass over, so that its children are presented as if they lay in its parent.
/// For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class AccessibleFrame : public juce::Component {
public:
    explicit AccessibleFrame(const juce::String& name = {}) : juce::Component(name) {}

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override {
        return createIgnoredAccessibilityHandler(*this);
    }
};

} // namespace Kivo
