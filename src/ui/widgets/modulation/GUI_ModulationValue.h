/// The side of a control that shows a live modulation and can take a dragged modulation source.
/// For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_ModulationValue {
public:
    explicit GUI_ModulationValue(juce::Component& shownBy) : owner(shownBy) {}
    virtual ~GUI_ModulationValue() = default;

    /// The live amount that the editor hands over. Repaints the owner when it changed.
    virtual bool setModulationValue(float value);
    virtual float getModulationValue() const { return modulationValue; }

    /// The component on which the value shows.
    juce::Component& getShownBy() const { return owner; }

    /// Whether a modulation source that is being dragged in the editor would be taken here.
    bool acceptsCurrentModulationDrag() const;

private:
    juce::Component& owner;
    float modulationValue = 0.0f;
};

} // namespace Kivo
