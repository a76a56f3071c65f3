/// The editor's tooltip window, which exists only while the pointer moves over the editor or its
/// tip shows: the framework's window asks for the pointer eight times a second for as long as it
/// lives, and keeps the desktop asking ten times more, which an editor left open for hours would
/// pay with nobody near it or the pointer left resting on it. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class PointerTooltips final : private juce::MouseListener, private juce::Timer {
public:
    /// The tips open inside `parent`, so that they take the scale of the pages they explain;
    /// `look` draws them and outlives this.
    PointerTooltips(juce::Component& parent, juce::LookAndFeel& look, int delayMilliseconds);
    ~PointerTooltips() override;

    /// The window while the pointer is over the parent and has moved, or its tip shows; else null.
    juce::TooltipWindow* getWindow() { return window ? &*window : nullptr; }

    /// How long the pointer rests with no tip shown before the window goes: time for the tip of
    /// what it rests on to have come.
    int getRestMilliseconds() const { return 2 * delay; }

private:
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent&) override { stirred(); }
    void mouseDown(const juce::MouseEvent&) override { stirred(); }
    void mouseDrag(const juce::MouseEvent&) override { stirred(); }
    void mouseUp(const juce::MouseEvent&) override { stirred(); }
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override {
        stirred();
    }
    void timerCallback() override;

    /// A pointer event over the parent: the window is there, and goes once the pointer rests.
    void stirred();
    void release();

    juce::Component& parent;
    juce::LookAndFeel& look;
    const int delay;
    std::optional<juce::TooltipWindow> window;
};
