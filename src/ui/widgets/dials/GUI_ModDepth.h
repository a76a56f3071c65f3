/// The small ring beside a modulation target with which the user sets the depth of its
/// modulation. Lives in the target's parent and follows it. For the message thread.
#pragma once

#include "ui/widgets/sliders/SliderEx.h"

namespace Kivo {

class GUI_ModSlider;
class MoraDirectMemory;

class GUI_ModDepth : public SliderEx, private juce::ComponentListener {
public:
    explicit GUI_ModDepth(GUI_ModSlider& owner);
    ~GUI_ModDepth() override;

    /// Shows and edits the depth byte at `address`; null unbinds.
    void bindTo(MoraDirectMemory& binder, int8_t* address);
    const int8_t* getBoundAddress() const { return boundAddress; }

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
    MoraDirectMemory* binder = nullptr;
    int8_t* boundAddress = nullptr;
};

} // namespace Kivo
