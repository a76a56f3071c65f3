/// A mouse listener made of functions, for a component that watches the mouse over others: the
/// envelope frame's panning and the hover of layer strips. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Kivo {

class LambdaMouseListener : public juce::MouseListener {
public:
    using Handler = std::function<void(const juce::MouseEvent&)>;

    /// Listens to `watched` (and, with `withChildren`, to everything inside it) until destroyed.
    LambdaMouseListener(juce::Component& watched, bool withChildren);
    ~LambdaMouseListener() override;

    Handler onMove, onEnter, onExit, onDown, onDrag, onUp;

    void mouseMove(const juce::MouseEvent& e) override { call(onMove, e); }
    void mouseEnter(const juce::MouseEvent& e) override { call(onEnter, e); }
    void mouseExit(const juce::MouseEvent& e) override { call(onExit, e); }
    void mouseDown(const juce::MouseEvent& e) override { call(onDown, e); }
    void mouseDrag(const juce::MouseEvent& e) override { call(onDrag, e); }
    void mouseUp(const juce::MouseEvent& e) override { call(onUp, e); }

private:
    static void call(const Handler& handler, const juce::MouseEvent& e) {
        if (handler)
            handler(e);
    }

    juce::Component::SafePointer<juce::Component> watched;
};

} // namespace Kivo
