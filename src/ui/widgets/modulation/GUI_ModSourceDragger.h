/// The small handle beside a modulation source (a macro, a footer source slot, a layer's envelope,
/// step modulator or LFO, an effect group's LFO): dragging it onto a modulatable control gives that
/// control a new modulation by the source. The handle only starts the drag and names the source;
/// the control and the modulation mapping above it take the drop. For the message thread.
#pragma once

#include "ui/widgets/modulation/GUI_ModulationDragSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_ModSourceDragger : public juce::Component {
public:
    using Scope = GUI_ModulationDragSource::Scope;

    GUI_ModSourceDragger();

    /// A global source by its number; a number that names no source keeps the name as it was.
    void setSource(int globalSource);
    /// A layer's source by its place in the layer's list (0 "vel" to 16 "func5").
    void setLayerSource(int layerSource, uint32_t layer);
    void configure(Scope scope, const juce::String& name, uint32_t unit);

    Scope getScope() const { return scope; }
    const juce::String& getSourceName() const { return name; }
    uint32_t getUnit() const { return unit; }
    bool isDragging() const { return dragging; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    /// How far the mouse moves before a drag starts, in pixels.
    static constexpr int dragThreshold = 4;
    static constexpr float iconSize = 13.5f;
    static constexpr float iconAlpha = 0.7f;

private:
    bool dragging = false;
    Scope scope = Scope::global;
    juce::String name;
    uint32_t unit = 0;
};

} // namespace Kivo
