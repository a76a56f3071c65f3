/// A row or column of named cells of which one is chosen, or, without names, a value bar with its
/// text on it that shows the live modulation and opens a field for typing on a single click. For
/// the message thread.
#pragma once

#include "base/LambdaTimer.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/modulation/GUI_ModulationValue.h"
#include "ui/widgets/sliders/InlineValueEditor.h"
#include "ui/widgets/sliders/SliderEx.h"

namespace Kivo {

class GUI_MultiSlider : public SliderEx, public GUI_ModulationValue {
public:
    explicit GUI_MultiSlider(const juce::String& name);

    /// Names cut at "|" and trimmed: "half | normal | double". The value is the chosen one's index.
    void setItems(const juce::String& itemsText);
    const juce::StringArray& getItems() const { return items; }

    /// Opens the field for typing the value.
    void startEditing();
    bool isEditing() const { return valueEditor.isOpen(); }
    TextEditorEx* getValueEditor() const { return valueEditor.getEditor(); }

    /// The cells, in the slider's coordinates, first to last.
    std::vector<juce::Rectangle<float>> getCells() const;

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    juce::String getTextFromValue(double value) override;
    double proportionOfLengthToValue(double proportion) override;
    double valueToProportionOfLength(double value) override;

    int barColourId = Colour::browserSelected;
    /// The value from which the bar grows.
    double originValue = 0.0;
    /// Shrinks names to fit their cells.
    bool fittedText = false;

    static constexpr int inset = 3;

private:
    bool isMirrored() const;
    void followShape();
    void paintCells(juce::Graphics& g);
    void paintBar(juce::Graphics& g);

    juce::StringArray items;
    LambdaTimer clickTimer;
    InlineValueEditor valueEditor;
};

} // namespace Kivo
