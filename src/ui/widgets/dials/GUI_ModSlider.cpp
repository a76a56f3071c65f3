/*
 * Connects a slider to the modulation mapping above it: questions about assignment, the ring and
 * drops go through `findMapping()` and then the slider's target index there, and answer no when
 * either is missing. `updateModulation()` brings the ring's place, visibility, enablement and
 * depth address in line with the mapping in one pass. A hovering source sets a property on the
 * component, and a drop hands that source to the mapping.
 */
#include "ui/widgets/dials/GUI_ModSlider.h"

#include "ui/widgets/modulation/GUI_ModulationDragSource.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"

namespace Kivo {
namespace {

constexpr float ringReach = 0.55f; ///< of the smaller side, from the centre along each axis
constexpr int ringSize = 10;

} // namespace

const juce::Identifier GUI_ModSlider::modDragOverProperty("modDragOver");

GUI_ModSlider::GUI_ModSlider(const juce::String& name)
    : SliderEx(name), GUI_ModulationValue(static_cast<juce::Component&>(*this)) {}

bool GUI_ModSlider::setModulationValue(float value) {
    const bool changed = GUI_ModulationValue::setModulationValue(value);
    if (changed)
        repaint();
    return changed;
}

GUI_ModulationMapping* GUI_ModSlider::findMapping() const {
    return GUI_ModulationMapping::find(*this);
}

std::optional<int> GUI_ModSlider::findTargetIndex() const {
    auto* mapping = findMapping();
    return mapping != nullptr ? mapping->getTargetIndex(*this) : std::nullopt;
}

bool GUI_ModSlider::hasAssignedModulation() {
    auto* mapping = findMapping();
    if (mapping == nullptr)
        return false;
    const auto index = mapping->getTargetIndex(*this);
    return index.has_value() && mapping->hasModulation(*index);
}

// Must give the same answer as the `setVisible()` call in `updateModulation()`, so the two
// conditions change together.
bool GUI_ModSlider::isRingShown() {
    if (!isVisible())
        return false;
    return ringAlways ? findTargetIndex().has_value() : hasAssignedModulation();
}

void GUI_ModSlider::positionModDepth() {
    const auto bounds = getBounds();
    // A slider 40 wide and 60 high gives a reach of 22, which puts the ring's corner 37 right of
    // and 3 below the slider's own corner.
    const int reach = static_cast<int>(ringReach * std::min(bounds.getWidth(), bounds.getHeight()));
    const int half = ringSize / 2;
    ring.setBounds(bounds.getX() + bounds.getWidth() / 2 + reach - half,
                   bounds.getY() + bounds.getHeight() / 2 - reach - half, ringSize, ringSize);
}

void GUI_ModSlider::updateModulation() {
    // The editor asks this of every target at once: the mapping and the index are looked up once.
    positionModDepth();
    auto* mapping = findMapping();
    const auto index = mapping != nullptr ? mapping->getTargetIndex(*this) : std::nullopt;
    const bool assigned = index.has_value() && mapping->hasModulation(*index);
    ring.setVisible(isVisible() && (ringAlways ? index.has_value() : assigned));
    // A ring shown on a target without a modulation is disabled, as there is no depth to set yet.
    ring.setEnabled(assigned);
    // Without a destination there is no depth address to ask for; the ring is already hidden and
    // disabled by now.
    if (!index.has_value())
        return;
    ring.bindTo(mapping->getModulationDepthAddress(*index));
}

bool GUI_ModSlider::isInterestedInDragSource(const SourceDetails& details) {
    auto* source = GUI_ModulationDragSource::from(details.description);
    auto* mapping = findMapping();
    if (source == nullptr || mapping == nullptr)
        return false;
    const auto index = mapping->getTargetIndex(*this);
    return index.has_value() && mapping->isIndexInScope(*index, *source);
}

void GUI_ModSlider::setDragOver(bool isOver) {
    getProperties().set(modDragOverProperty, isOver);
    repaint();
}

void GUI_ModSlider::itemDragEnter(const SourceDetails&) {
    setDragOver(true);
}

void GUI_ModSlider::itemDragExit(const SourceDetails&) {
    setDragOver(false);
}

void GUI_ModSlider::itemDropped(const SourceDetails& details) {
    // Cleared here too, because JUCE may not call `itemDragExit()` after a drop.
    setDragOver(false);
    auto* mapping = findMapping();
    if (mapping == nullptr)
        return;
    if (const auto index = mapping->getTargetIndex(*this))
        mapping->assignModulation(*this, *index,
                                  GUI_ModulationDragSource::from(details.description));
}

} // namespace Kivo
