/// The small ring beside a modulation target with which the user sets the depth of its
/// modulation. Lives in the target's parent and follows it. For the message thread.
#pragma once

#include "ui/widgets/sliders/SliderEx.h"

namespace Kivo {

class BindingSet;
class GUI_ModSlider;

class GUI_ModDepth : public SliderEx, private juce::ComponentListener {
public:
    explicit GUI_ModDepth(GUI_ModSlider& owner);
    ~GUI_ModDepth() override;

    /// Shows and edits the depth byte at `address` through the set that holds the ring; null
    /// unbinds.
    void bindTo(int8_t* address);
    /// Null while no set holds the ring.
    const int8_t* getBoundAddress() const { return bindings != nullptr ? depth : nullptr; }
    /// The set that registered the owner as a modulation target binds the ring from now on; null
    /// lets go of the depth.
    void holdBy(BindingSet* set);
    bool isHeldBy(const BindingSet* set) const { return bindings == set; }

    void mouseUp(const juce::MouseEvent& event) override;
    juce::MouseCursor getMouseCursor() override;
    void paint(juce::Graphics& g) override;
    juce::String getTextFromValue(double value) override;

    /// Places, shows and enables the ring as the owner's state asks.
    void followOwner();

private:
    void componentMovedOrResized(juce::Component&, bool, bool) override;
    void componentVisibilityChanged(juce::Component&) override;
    void componentParentHierarchyChanged(juce::Component&) override;
    void unbind();

    GUI_ModSlider& owner;
    BindingSet* bindings = nullptr;
    /// The depth that the owner's modulation asks for, bound while a set holds the ring.
    int8_t* depth = nullptr;
};

} // namespace Kivo
