/// The row of tabs "V1" to "V16" over the sample editor's waveform: a click makes that variation of
/// the set current, the current one shows selected, and those without zones are faded. For the
/// message thread.
#pragma once

#include "ui/widgets/binding/BindingSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class EditorContext;
class SampleEditorEngine;
struct SAMPLE_SETTINGS;

namespace UserSamples {

class GUI_VariationButton final : public juce::Button {
public:
    GUI_VariationButton() : juce::Button({}) {}
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
};

class GUI_Variations final : public juce::Component {
public:
    static constexpr int numButtons = 16;

    GUI_Variations(EditorContext& editor, SampleEditorEngine& engine);

    /// The tabs' states from the set.
    void refresh();
    GUI_VariationButton& getButton(int index) { return buttons[size_t(index)]; }

    void resized() override;
    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override { lookAndFeelChanged(); }

private:
    /// Makes the variation current; the zone stays selected only when the variation has it.
    void select(int variation);

    std::array<GUI_VariationButton, numButtons> buttons;
    EditorContext& editor;
    SAMPLE_SETTINGS& settings;
    /// Each variation's number of zones, and the current variation.
    Kivo::BindingSet watches;
};

/// Sets the kit's path-button colours on the component from the skin's group colours, when the
/// skin names both; the toolbar and the variation tabs share them.
void setGroupButtonColours(juce::Component& component);

} // namespace UserSamples
