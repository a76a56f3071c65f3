/// A small number field with an up and a down arrow, dragged up and down; a double-click opens a
/// field that takes only digits. For the message thread.
#pragma once

#include "ui/widgets/sliders/InlineValueEditor.h"
#include "ui/widgets/sliders/SliderEx.h"

namespace Kivo {

class GUI_NumberSlider : public SliderEx {
public:
    /// Steps the value by the interval.
    class Arrow final : public juce::Button {
    public:
        Arrow(const juce::String& name, bool isUp);
        void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
        const bool up;
    };

    explicit GUI_NumberSlider(const juce::String& name);

    void setShowArrows(bool shouldShow);

    /// Opens the field, in the slider's parent over the slider.
    TextEditorEx& createEditor();
    bool isEditing() const { return valueEditor.isOpen(); }
    TextEditorEx* getValueEditor() const { return valueEditor.getEditor(); }

    Arrow& getArrow(bool up) { return up ? increment : decrement; }

    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    static constexpr int arrowWidth = 14, arrowHeight = 7;
    static constexpr float textHeight = 8.0f;

private:
    void step(double direction);

    bool showArrows = true;
    Arrow increment{"inc", true}, decrement{"dec", false};
    InlineValueEditor valueEditor;
};

} // namespace Kivo
