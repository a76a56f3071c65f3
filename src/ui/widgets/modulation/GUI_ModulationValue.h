/// The side of a control that shows a live modulation and can take a dragged modulation source.
/// For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class BindingSet;

class GUI_ModulationValue {
public:
    explicit GUI_ModulationValue(juce::Component& shownBy) : owner(shownBy) {}
    virtual ~GUI_ModulationValue() = default;

    /// The live amount that the editor hands over. Repaints the owner when it changed.
    virtual bool setModulationValue(float value);
    virtual float getModulationValue() const { return modulationValue; }

    /// The component on which the value shows.
    juce::Component& getShownBy() const { return owner; }

    /// The set that registered the value as a modulation target, and the same set as it lets go:
    /// a control that edits the depth of its modulation binds that through the set in between.
    virtual void registeredBy(BindingSet&) {}
    virtual void releasedBy(const BindingSet&) {}

    /// Whether a modulation source that is being dragged in the editor would be taken here.
    bool acceptsCurrentModulationDrag() const;

private:
    juce::Component& owner;
    float modulationValue = 0.0f;
};

} // namespace Kivo
