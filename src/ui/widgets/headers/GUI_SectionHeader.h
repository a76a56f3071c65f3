/// The title strip of a section panel, with an optional power button that switches the section.
/// Its value is the power state, so it binds to a field like any control. For the message thread.
#pragma once

#include "ui/widgets/binding/MoraNumericComponent.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"

#include <functional>
#include <memory>

namespace Kivo {

class GUI_SectionHeader : public MoraNumericComponent {
public:
    GUI_SectionHeader(const juce::String& title, bool hasPowerButton);
    ~GUI_SectionHeader() override;

    /// 1 while the power button is on.
    void setValue(double value) override;
    double getValue() const override;

    bool hasPowerButton() const { return powerButton != nullptr; }
    GUI_PowerButton* getPowerButton() const { return powerButton.get(); }

    /// The title, or the component name when the title is empty.
    juce::String getShownTitle() const;
    /// Of the size and weight that a layout document may set as "size" and "weight".
    juce::Font getTitleFont() const;

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /// Runs on a click on the header, in place of the power button's.
    std::function<void()> onClick;
    juce::String title;
    float fontHeight = 15.0f;
    int fontWeight = 500;

    static constexpr int defaultCheckSize = 20;

private:
    std::unique_ptr<GUI_PowerButton> powerButton;
};

} // namespace Kivo
