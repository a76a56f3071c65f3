/// An invisible surface over the main filter's response display: a drag sets cutoff (across) and
/// resonance (up), a shift-drag only one of them, a double-click steps the filter type. Bound to
/// the filter's whole record, for the message thread.
#pragma once

#include "model/effects/UnitPresets.h"
#include "ui/widgets/binding/MoraDirectMemoryCallback.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Kivo {

class MoraDirectMemory;

class GUI_FilterControl : public juce::Component, public MoraDirectMemoryCallback {
public:
    static constexpr int maximumValue = 127;
    static constexpr float resonanceTravel = 0.3f; ///< of the height, for the whole range
    static constexpr int axisThreshold = 2;        ///< pixels a shift-drag moves before it picks

    explicit GUI_FilterControl(MoraDirectMemory& memory);

    const MAIN_FILTER_PRESET& getBlock() const { return block; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    void storeToMemory(void* address, size_t size) override;
    void loadFromMemory(const void* address, size_t size) override;

    /// After a double-click has stored the next type; the page applies it to its filter.
    std::function<void()> onTypeStep;

private:
    MoraDirectMemory& memory;
    MAIN_FILTER_PRESET block;
    int8_t dragStartCutoff = 0, dragStartResonance = 0;
    bool axisChosen = false, horizontalAxis = false;
};

} // namespace Kivo
