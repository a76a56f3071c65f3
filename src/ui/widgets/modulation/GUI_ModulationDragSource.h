/// What a dragged modulation source says of itself: the drag description that its handle
/// carries. For the message thread.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace Kivo {

class GUI_ModulationDragSource : public juce::ReferenceCountedObject {
public:
    /// Where the source may be dropped: any control, its own layer's, or its own effect group's.
    enum class Scope : uint32_t { global, layer, effectGroup };

    GUI_ModulationDragSource(Scope sourceScope, juce::String sourceName, uint32_t unit)
        : scope(sourceScope), name(std::move(sourceName)), index(unit) {}

    /// The description of a drag, when it is one of these.
    static GUI_ModulationDragSource* from(const juce::var& description) {
        return dynamic_cast<GUI_ModulationDragSource*>(description.getObject());
    }

    const Scope scope;
    const juce::String name; ///< as a matrix row stores it: "macro1", "env2", "LFO1"
    const uint32_t index;    ///< the layer or the effect group; 0 for a global source
};

} // namespace Kivo
