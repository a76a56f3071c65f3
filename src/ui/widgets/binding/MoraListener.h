/// One listener for every kind of control: whatever changed arrives at `componentChanged`. For the
/// message thread.
#pragma once

#include "ui/widgets/binding/MoraNumericComponent.h"
#include "ui/widgets/binding/MoraStringComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

// Each override hands on the control itself as a plain Component, without its new value, so the
// receiver must work out the kind and read the value from it.
class MoraListener : public juce::Slider::Listener,
                     public juce::Button::Listener,
                     public juce::TextEditor::Listener,
                     public juce::Label::Listener,
                     public juce::ComboBox::Listener,
                     public MoraNumericComponent::Listener,
                     public MoraStringComponent::Listener {
public:
    virtual void componentChanged(juce::Component& component) = 0;

    void sliderValueChanged(juce::Slider* slider) override { componentChanged(*slider); }
    // A gesture is no change of value, so it ends here unless a subclass overrides these two, as
    // MoraDirectMemory does to carry gestures to the host.
    void sliderDragStarted(juce::Slider*) override {}
    void sliderDragEnded(juce::Slider*) override {}
    void buttonClicked(juce::Button* button) override { componentChanged(*button); }
    // Arrives while the user is still typing, not only on return or loss of focus.
    void textEditorTextChanged(juce::TextEditor& editor) override { componentChanged(editor); }
    void labelTextChanged(juce::Label* label) override { componentChanged(*label); }
    void comboBoxChanged(juce::ComboBox* box) override { componentChanged(*box); }
    void numericComponentChanged(MoraNumericComponent& component) override {
        componentChanged(component);
    }
    void stringComponentChanged(MoraStringComponent& component) override {
        componentChanged(component);
    }
};

} // namespace Kivo
