/// Tells a component that draws the pointer over it of its own accord when the pointer has gone.
/// While a menu or a dialog is modal, JUCE hands no mouse exit to the components that it blocks,
/// so a row that opened a menu, or lay under one, would go on looking hovered after the menu has
/// closed, with the pointer elsewhere; and a list that gives the same component to another entry
/// would pass the look on. While the component shows the pointer, this looks again a few times a
/// second and reports once that it is no longer over the component or a child of it. For the
/// message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Kivo {

class PointerLeaveCheck : private juce::Timer {
public:
    static constexpr int intervalMs = 100;

    PointerLeaveCheck(juce::Component& watched, std::function<void()> onLeft)
        : component(watched), left(std::move(onLeft)) {}
    ~PointerLeaveCheck() override { stopTimer(); }

    /// From when the component starts to show the pointer until `onLeft` has been called.
    void watch() { startTimer(intervalMs); }
    void stop() { stopTimer(); }
    /// Whether it still looks again, which it does only until it has reported.
    bool isWatching() const { return isTimerRunning(); }

    /// Whether the pointer is over the component or one of its children, or drags from it.
    static bool pointerIsOver(const juce::Component& component) {
        return component.isShowing() && component.isMouseOverOrDragging(true);
    }

private:
    void timerCallback() override {
        if (pointerIsOver(component))
            return;
        stopTimer();
        left();
    }

    juce::Component& component;
    std::function<void()> left;
};

} // namespace Kivo
