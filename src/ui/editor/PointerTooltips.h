/// The editor's tooltip window, which exists only while the pointer is over the editor: the
/// framework's window asks for the pointer eight times a second for as long as it lives, which an
/// editor left open for hours would pay with nobody near it. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class PointerTooltips final : private juce::MouseListener {
public:
    /// The tips open inside `parent`, so that they take the scale of the pages they explain;
    /// `look` draws them and outlives this.
    PointerTooltips(juce::Component& parent, juce::LookAndFeel& look, int delayMilliseconds);
    ~PointerTooltips() override;

    /// The window while the pointer is over the parent, else null.
    juce::TooltipWindow* getWindow() { return window ? &*window : nullptr; }

private:
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

    juce::Component& parent;
    juce::LookAndFeel& look;
    const int delay;
    std::optional<juce::TooltipWindow> window;
};
