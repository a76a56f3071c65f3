/// The caption of a control in a section panel: shown exactly while its control is. For the
/// message thread.
#pragma once

#include "ui/widgets/dials/GUI_DialLabel.h"

namespace Kivo {

class VisibilityTrackingLabel : public GUI_DialLabel, private juce::ComponentListener {
public:
    /// `captioned` may be null: the caption then stands alone.
    explicit VisibilityTrackingLabel(juce::Component* captioned);
    ~VisibilityTrackingLabel() override;

private:
    void componentVisibilityChanged(juce::Component& component) override {
        setVisible(component.isVisible());
    }

    juce::Component::SafePointer<juce::Component> captioned;
};

} // namespace Kivo
