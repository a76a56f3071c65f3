/// What modulation-aware controls ask of the editor's modulation manager, which they find up
/// their parent chain. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <optional>

namespace Kivo {

class GUI_ModulationDragSource;

class GUI_ModulationMapping {
public:
    virtual ~GUI_ModulationMapping() = default;

    /// The nearest one above the control, or null.
    static GUI_ModulationMapping* find(const juce::Component& control);

    /// The modulation destination that the control stands for, when it is a registered target.
    virtual std::optional<int> getTargetIndex(const juce::Component& control) = 0;
    /// A modulation source is being dragged.
    virtual bool isDragging() = 0;
    virtual bool hasModulation(int index) = 0;
    /// The depth byte of the destination's first modulation, or null.
    virtual int8_t* getModulationDepthAddress(int index) = 0;
    virtual void showModulationPopup(int index) = 0;
    virtual bool isIndexInScope(int index, const GUI_ModulationDragSource& source) = 0;
    /// Gives the destination a new modulation by the dropped source; false when nothing changed.
    virtual bool assignModulation(juce::Component& target, int index,
                                  const GUI_ModulationDragSource* source) = 0;
    /// What the depth ring shows for a depth.
    virtual juce::String getModulationTooltip(int index, double depth) = 0;
    virtual void beginDragHighlight(juce::Component& sourceHandle) = 0;
    virtual void endDragHighlight() = 0;
};

} // namespace Kivo
