/// The two sections of an oscillator item that are made beside it, in viewers/: the sample
/// display ("Sample": the viewer, the waveform and sample choice, import and edit) and the FM panel
/// ("FM"). The item asks these factories for them once, when it is built, and keeps them for its
/// life. For the message thread.
#pragma once

#include "ui/widgets/groups/GUI_ComponentGroup.h"

#include <memory>

class EditorContext;

/// What the item and the frame ask of the sample display.
class GUI_OscSampleSection : public Kivo::GUI_ComponentGroup {
public:
    using GUI_ComponentGroup::GUI_ComponentGroup;

    /// While a start-phase dial is dragged, the viewer marks the range between the two.
    virtual void showSampleHighlight() {}
    virtual void hideSampleHighlight() {}
    /// The layer whose playing voices the viewer follows.
    virtual void setLayerIndex(int) {}
    /// The 60 Hz step of the layers page.
    virtual void updateVisibleView() {}
};

/// Named "Sample" and "FM", the names that the layout documents address.
std::unique_ptr<GUI_OscSampleSection> makeOscSampleSection(int slot, EditorContext& editor);
std::unique_ptr<Kivo::GUI_ComponentGroup> makeOscFmSection(int slot, EditorContext& editor);
