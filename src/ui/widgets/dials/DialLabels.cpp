/*
 * Walks a component tree depth first and relabels the dials it finds. The short label comes from
 * each dial's component name, not from its present label.
 */
#include "ui/widgets/dials/DialLabels.h"

#include "modulation/ShortLabels.h"
#include "ui/widgets/dials/GUI_Dial.h"

namespace Kivo {
namespace {

void collectInto(juce::Component& component, std::vector<GUI_Dial*>& dials) {
    for (auto* child : component.getChildren()) {
        if (auto* dial = dynamic_cast<GUI_Dial*>(child))
            dials.push_back(dial);
        // A dial is searched like any other child, so dials nested inside it are collected too.
        collectInto(*child, dials);
    }
}

} // namespace

std::vector<GUI_Dial*> collectDials(juce::Component& component) {
    std::vector<GUI_Dial*> dials;
    collectInto(component, dials);
    return dials;
}

void applyShortDialLabels(juce::Component& component) {
    for (auto* dial : collectDials(component))
        dial->getBackground().setText(getShortParameterLabel(dial->getName()));
}

} // namespace Kivo
