/*
 * Turns mouse gestures into changes of a private copy of the filter record, then hands itself to
 * the binder. The two memory methods copy between that record and the bound address, and a store
 * also refreshes the widgets bound to the single fields. A drag is computed from the values saved
 * at the press, so mouseDown has to come before mouseDrag.
 */
#include "ui/widgets/selectors/GUI_FilterControl.h"

#include "dsp/filters/ButterworthFilter.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Kivo {
namespace {

int8_t dragged(int8_t start, float offset) {
    return int8_t(std::clamp(int(float(start) + offset), 0, GUI_FilterControl::maximumValue));
}

} // namespace

GUI_FilterControl::GUI_FilterControl(MoraDirectMemory& binder) : memory(binder) {
    setViewportIgnoreDragFlag(true);
}

void GUI_FilterControl::mouseDown(const juce::MouseEvent&) {
    axisChosen = false;
    // Measuring from the press instead of the last move keeps rounding from adding up, and moving
    // back to the start restores the old values.
    dragStartCutoff = block.cutoff;
    dragStartResonance = block.resonance;
}

void GUI_FilterControl::mouseDrag(const juce::MouseEvent& event) {
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    const int dx = event.getDistanceFromDragStartX(), dy = event.getDistanceFromDragStartY();
    bool setCutoff = true, setResonance = true;
    if (event.mods.isShiftDown()) {
        // The axis is picked once per press, when the mouse has moved far enough to show a
        // direction, and then holds until the next press. A tie counts as vertical.
        if (!axisChosen) {
            if (event.getDistanceFromDragStart() <= axisThreshold)
                return;
            axisChosen = true;
            horizontalAxis = std::abs(dx) > std::abs(dy);
        }
        setCutoff = horizontalAxis;
        setResonance = !horizontalAxis;
    }
    const auto before = block;
    // The full width covers the whole range: at 254 pixels, a move of 10 to the right adds 5.
    if (setCutoff)
        block.cutoff = dragged(dragStartCutoff, float(dx) * maximumValue / float(getWidth()));
    // Screen y grows downwards, hence the minus sign. At a height of 200, moving up 60 pixels
    // covers all 127 steps.
    if (setResonance)
        block.resonance = dragged(dragStartResonance, -float(dy) * maximumValue /
                                                          (resonanceTravel * float(getHeight())));
    // Many mouse moves end on the same whole numbers; those cause no store.
    if (block.cutoff != before.cutoff || block.resonance != before.resonance)
        memory.mapFromDisplay(*this);
}

void GUI_FilterControl::mouseDoubleClick(const juce::MouseEvent& event) {
    if (!event.mods.isLeftButtonDown())
        return;
    int code = CFilter_Butterworth::getTypeByName(block.type.view());
    // Steps at least once, wraps after the last code and passes over codes without a name.
    do
        code = (code + 1) % CFilter_Butterworth::numTypes;
    while (CFilter_Butterworth::getTypeName(code).empty());
    block.type.assign(CFilter_Butterworth::getTypeName(code));
    memory.mapFromDisplay(*this);
    if (onTypeStep)
        onTypeStep();
}

void GUI_FilterControl::storeToMemory(void* address, size_t size) {
    {
        // The engine reads the filter while it renders a block.
        const auto rendering = holdRenderFor(*this);
        // The smaller size bounds the copy on both sides. The hold ends with this scope, before
        // the refreshes.
        std::memcpy(address, &block, std::min(size, sizeof(block)));
    }
    auto* field = static_cast<MAIN_FILTER_PRESET*>(address);
    // The dials and the type menu bound to the parts read them again.
    memory.refresh(&field->cutoff);
    memory.refresh(&field->resonance);
    memory.refresh(&field->type);
}

void GUI_FilterControl::loadFromMemory(const void* address, size_t size) {
    std::memcpy(&block, address, std::min(size, sizeof(block)));
}

} // namespace Kivo
