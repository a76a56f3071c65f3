/// The small bar that shows the band split of a chain position: a pill, and in red the middle band
/// that a split unit treats. It follows every refresh of the split's fields. For the message
/// thread.
#pragma once

#include "ui/widgets/binding/BindingSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

struct FX_CHAIN_FX_PROP;

class GUI_Bandsplitter : public juce::Component {
public:
    GUI_Bandsplitter(Kivo::WidgetContext& context, const FX_CHAIN_FX_PROP& split);

    void paint(juce::Graphics& g) override;

    /// The split points run from 0 to this.
    static constexpr float splitRange = 127.0f;

private:
    const FX_CHAIN_FX_PROP& split;
    Kivo::BindingSet bindings;
};
