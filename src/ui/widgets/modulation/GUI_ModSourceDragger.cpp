/*
 * Turns a press and drag on the handle into a JUCE drag that carries a GUI_ModulationDragSource.
 * The setters fill scope, name and unit beforehand, and mouseDrag copies them into the drag. The
 * dragging flag links it to mouseUp, so the mapping's highlight ends only after a drag that began.
 */
#include "ui/widgets/modulation/GUI_ModSourceDragger.h"

#include "modulation/Sources.h"
#include "services/images/SvgIcons.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"

namespace Kivo {

GUI_ModSourceDragger::GUI_ModSourceDragger() : Component("dragger") {}

void GUI_ModSourceDragger::setSource(int globalSource) {
    scope = Scope::global;
    unit = 0;
    // The scope and unit change even when the name is kept; menuMark is refused even if it has a
    // name.
    if (const auto known = globalModSourceName(globalSource);
        known && globalSource != static_cast<int>(GlobalSource::menuMark))
        name = juce::String(known->data(), known->size());
}

void GUI_ModSourceDragger::setLayerSource(int layerSource, uint32_t layer) {
    scope = Scope::layer;
    unit = layer;
    if (const auto known = layerModSourceName(layerSource))
        name = juce::String(known->data(), known->size());
}

void GUI_ModSourceDragger::configure(Scope newScope, const juce::String& newName,
                                     uint32_t newUnit) {
    scope = newScope;
    name = newName;
    unit = newUnit;
}

void GUI_ModSourceDragger::paint(juce::Graphics& g) {
    const auto centre = getLocalBounds().toFloat().getCentre();
    const auto area = juce::Rectangle<float>(iconSize, iconSize).withCentre(centre);
    g.setColour(findColour(Colour::text, true).withMultipliedAlpha(iconAlpha));
    g.fillPath(getAssetSvgIcon("modulation-dragger", juce::RectanglePlacement::centred, area));
}

void GUI_ModSourceDragger::mouseDown(const juce::MouseEvent&) {
    dragging = false;
}

void GUI_ModSourceDragger::mouseDrag(const juce::MouseEvent& event) {
    // A move of 3 pixels is ignored and one of 4 can start the drag; once it runs, later moves
    // return here, so one press starts one drag at most.
    if (dragging || event.getDistanceFromDragStart() < dragThreshold)
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (container == nullptr)
        return;
    // The cable shows where the source goes; nothing is drawn under the pointer.
    juce::Image nothing(juce::Image::ARGB, 1, 1, true);
    // The var keeps a reference to the new object, so nothing here deletes it. The image is
    // transparent rather than absent because JUCE would otherwise draw a snapshot of the handle.
    container->startDragging(juce::var(new GUI_ModulationDragSource(scope, name, unit)), this,
                             juce::ScaledImage(nothing, 1.0), false);
    dragging = true;
    if (auto* mapping = GUI_ModulationMapping::find(*this))
        mapping->beginDragHighlight(*this);
}

void GUI_ModSourceDragger::mouseUp(const juce::MouseEvent&) {
    if (!std::exchange(dragging, false))
        return;
    if (auto* mapping = GUI_ModulationMapping::find(*this))
        mapping->endDragHighlight();
}

} // namespace Kivo
