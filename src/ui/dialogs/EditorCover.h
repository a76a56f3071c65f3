/// A see-through layer over the whole of a component of the editor, on which, or just above which,
/// one of the editor's own pop-ups opens: it takes every press, wheel and pinch meant for what lies
/// behind, and keeps the size of what it covers. It stands in for the toolkit's modal state, which
/// none of the editor's pop-ups may hold: a plug-in host that closes the editor while a component
/// is modal to the toolkit has the editor's window outlive its own, and deletes it later, with the
/// instance, when the plug-in's own message thread may be drawing in it. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Kivo {

class EditorCover : public juce::Component, private juce::ComponentListener {
public:
    /// Lies over `covered`, in front of everything that it holds now.
    explicit EditorCover(juce::Component& covered);
    ~EditorCover() override;

    /// A press on the cover itself, that is, outside what opened on it.
    std::function<void()> onPressOutside;

    /// What the cover lies over; null once that has gone.
    [[nodiscard]] juce::Component* getCovered() const { return covered.getComponent(); }
    /// Drawn over all that the cover lies over; none at first.
    void setTint(juce::Colour colour);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void mouseMagnify(const juce::MouseEvent&, float) override {}

private:
    void componentMovedOrResized(juce::Component& component, bool wasMoved,
                                 bool wasResized) override;

    juce::Component::SafePointer<juce::Component> covered;
    juce::Colour tint = juce::Colours::transparentBlack;
};

} // namespace Kivo
