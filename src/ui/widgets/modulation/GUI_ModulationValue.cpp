/*
 * Answers whether a control can take the current drag, and keeps its live amount. The drag
 * container and the mapping are looked up anew on each call, so neither goes stale when the
 * control changes parents.
 */
#include "ui/widgets/modulation/GUI_ModulationValue.h"
#include "ui/widgets/modulation/GUI_ModulationDragSource.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"

namespace Kivo {

// The search starts at the parent, so a control that is itself a mapping is not returned for
// itself.
GUI_ModulationMapping* GUI_ModulationMapping::find(const juce::Component& control) {
    for (auto* parent = control.getParentComponent(); parent != nullptr;
         parent = parent->getParentComponent())
        if (auto* mapping = dynamic_cast<GUI_ModulationMapping*>(parent))
            return mapping;
    return nullptr;
}

bool GUI_ModulationValue::setModulationValue(float value) {
    if (value == modulationValue)
        return false;
    modulationValue = value;
    owner.repaint();
    return true;
}

bool GUI_ModulationValue::acceptsCurrentModulationDrag() const {
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(&owner);
    if (container == nullptr || !container->isDragAndDropActive())
        return false;
    auto* source = GUI_ModulationDragSource::from(container->getCurrentDragDescription());
    auto* mapping = GUI_ModulationMapping::find(owner);
    if (source == nullptr || mapping == nullptr || !mapping->isDragging())
        return false;
    // Destination 0 counts as found: only an empty index is refused before the scope check.
    const auto index = mapping->getTargetIndex(owner);
    return index.has_value() && mapping->isIndexInScope(*index, *source);
}

} // namespace Kivo
