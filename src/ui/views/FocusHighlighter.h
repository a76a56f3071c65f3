/// Draws rings around the control that has the keyboard focus, inside a root component, so that
/// the editor can be used from the keyboard. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Kivo {

class FocusHighlighter final : public juce::Component,
                               private juce::FocusChangeListener,
                               private juce::ComponentListener {
public:
    /// Beyond the focused component on every side, before its "focus" padding.
    static constexpr int frameMargin = 8;
    static constexpr int defaultPadding = 3;

    FocusHighlighter();
    ~FocusHighlighter() override;

    /// Only components inside the root are framed.
    void setTarget(juce::Component& newRoot) { root = &newRoot; }
    juce::Component* getTracked() const { return tracked.get(); }

    void paint(juce::Graphics& g) override;
    void enablementChanged() override;
    void globalFocusChanged(juce::Component* focused) override;

private:
    void componentMovedOrResized(juce::Component&, bool, bool) override { follow(); }
    void componentVisibilityChanged(juce::Component&) override { follow(); }
    void componentEnablementChanged(juce::Component&) override { follow(); }
    void follow() { globalFocusChanged(tracked.get()); }
    void stopWatching();

    juce::WeakReference<juce::Component> tracked;
    std::vector<juce::WeakReference<juce::Component>> watched;
    juce::Component::SafePointer<juce::Component> root;
};

} // namespace Kivo
