/// Tells a component that draws the pointer over it of its own accord when the pointer has gone.
/// While a menu or a dialog is modal, JUCE hands no mouse exit to the components that it blocks,
/// so a row that opened a menu, or lay under one, would go on looking hovered after the menu has
/// closed, with the pointer elsewhere; and a list that gives the same component to another entry
/// would pass the look on. While the component shows the pointer, this hears its exits, looks once
/// soon after it began, and looks a few times a second only while something modal keeps the exits
/// from it; it reports once that the pointer is no longer over the component or a child of it. A
/// pointer that rests over the component with nothing modal wakes nothing. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Kivo {

class PointerLeaveCheck : private juce::Timer, private juce::MouseListener {
public:
    static constexpr int intervalMs = 100;

    PointerLeaveCheck(juce::Component& watched, std::function<void()> onLeft);
    ~PointerLeaveCheck() override;

    /// From when the component starts to show the pointer until `onLeft` has been called.
    void watch();
    void stop();
    /// Whether it still watches, which it does only until it has reported.
    bool isWatching() const { return watching; }
    /// Whether it looks again by the clock: soon after `watch`, and while something modal blocks
    /// the component.
    bool isLooking() const { return isTimerRunning(); }

    /// Whether the pointer is over the component or one of its children, or drags from it.
    static bool pointerIsOver(const juce::Component& component) {
        return component.isShowing() && component.isMouseOverOrDragging(true);
    }

private:
    void timerCallback() override;
    void mouseExit(const juce::MouseEvent&) override;
    /// A modal component came or went: while one blocks the component, its exits come no more.
    void modalStateChanged();
    /// Reports and stops once the pointer has gone; true while it is still there.
    bool look();

    juce::Component& component;
    std::function<void()> left;
    bool watching = false;
    /// The framework's news of modal components, which it heeds while it watches.
    juce::ErasedScopeGuard modalNews;
};

} // namespace Kivo
