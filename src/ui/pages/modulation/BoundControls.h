/// The bindings of one panel of the modulation page: binds each control to its field, commits the
/// user's edits to the engine on the next message-loop turn (the binder stores them first), and
/// lets go of every binding and callback it made when it goes. For the message thread.
#pragma once

#include "ui/widgets/binding/BoundField.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class EditorContext;

class BoundControls : private juce::Button::Listener,
                      private juce::Slider::Listener,
                      private juce::ComboBox::Listener,
                      private juce::AsyncUpdater {
public:
    explicit BoundControls(EditorContext& editor);
    ~BoundControls() override;

    /// Shows the field in the control at once.
    void bind(juce::Component& control, Kivo::BoundField field);
    /// Runs after every refresh of the field, also right after a bound control stored it.
    void onRefresh(Kivo::BoundField field, std::function<void()> callback);
    /// Runs when the user edits the field, before the edit is stored.
    void onEdit(Kivo::BoundField field, std::function<void()> callback);
    /// Lets go of everything; the destructor does it too.
    void releaseAll();

    /// Runs in place of the commit after an edit; the plain commit when empty.
    std::function<void()> commitEdit;

    EditorContext& editor;

private:
    void buttonClicked(juce::Button*) override { triggerAsyncUpdate(); }
    void sliderValueChanged(juce::Slider*) override { triggerAsyncUpdate(); }
    void comboBoxChanged(juce::ComboBox*) override { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override;

    std::vector<juce::Component::SafePointer<juce::Component>> controls;
    std::vector<const void*> refreshAddresses, editAddresses;
};
