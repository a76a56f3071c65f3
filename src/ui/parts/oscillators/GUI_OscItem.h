/// The panel of one oscillator slot on the layers page: sixteen sections, all built and bound to
/// the slot once, of which a layout document per oscillator type shows those that fit. For the
/// message thread.
#pragma once

#include "ui/layout/LayoutSupport.h"
#include "ui/widgets/binding/BindingSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class EditorContext;
class GUI_OscSampleSection;

namespace Kivo {
class GUI_ComponentGroup;
}

class GUI_OscItem : public juce::Component {
public:
    class GUI_OSC;
    class GUI_Mod;
    class GUI_Unison;
    class GUI_Ranges;
    class GUI_Shift;
    class GUI_Phase;
    class GUI_1UP;
    class GUI_TPitch;
    class GUI_Timestretch;
    class GUI_WavetablePhase;
    class GUI_Polygonal;
    class GUI_Cloud;
    class GUI_Retro;
    class GUI_Grain;

    GUI_OscItem(int slot, EditorContext& editor);
    ~GUI_OscItem() override;

    /// Applies the documents of the slot's type, unless they and the size are those applied last.
    void updateLayout();
    /// Shows every field again, then lays out.
    void refresh();

    int getSlot() const { return slot; }
    int getLayoutIndex() const { return layoutIndex; }

    GUI_OSC& getMainSection() { return *main; }
    GUI_Mod& getModSection() { return *mod; }
    GUI_Unison& getUnisonSection() { return *unison; }
    GUI_Ranges& getRangesSection() { return *ranges; }
    GUI_Shift& getShiftSection() { return *shift; }
    GUI_Phase& getPhaseSection() { return *phase; }
    GUI_1UP& getOneUpSection() { return *oneUp; }
    GUI_TPitch& getPitchSection() { return *pitch; }
    GUI_Timestretch& getTimestretchSection() { return *timestretch; }
    GUI_WavetablePhase& getWavetableSection() { return *wavetable; }
    GUI_Polygonal& getPolygonalSection() { return *polygonal; }
    GUI_Cloud& getCloudSection() { return *cloud; }
    GUI_Retro& getRetroSection() { return *retro; }
    GUI_Grain& getGrainSection() { return *grain; }
    /// The slot that the viewers fill.
    GUI_OscSampleSection& getSampleSection() { return *sample; }
    Kivo::GUI_ComponentGroup& getFmSection() { return *fm; }

    void resized() override;

private:
    /// Tints the item in its generator's colour.
    void updateTint();

    const int slot;
    EditorContext& editor;
    std::unique_ptr<Kivo::GUI_ComponentGroup> frame1;
    std::unique_ptr<GUI_OSC> main;
    std::unique_ptr<GUI_Mod> mod;
    std::unique_ptr<GUI_Unison> unison;
    std::unique_ptr<GUI_Ranges> ranges;
    std::unique_ptr<GUI_Shift> shift;
    std::unique_ptr<GUI_Phase> phase;
    std::unique_ptr<GUI_1UP> oneUp;
    std::unique_ptr<GUI_TPitch> pitch;
    std::unique_ptr<GUI_Timestretch> timestretch;
    std::unique_ptr<GUI_WavetablePhase> wavetable;
    std::unique_ptr<GUI_Polygonal> polygonal;
    std::unique_ptr<GUI_OscSampleSection> sample;
    std::unique_ptr<Kivo::GUI_ComponentGroup> fm;
    std::unique_ptr<GUI_Cloud> cloud;
    std::unique_ptr<GUI_Retro> retro;
    std::unique_ptr<GUI_Grain> grain;
    int layoutIndex = 0;
    juce::Rectangle<int> laidOutBounds;
    Kivo::LayoutSupport layout{*this};
    /// The slot's type, tempo sync and stretch mode, which choose the layout.
    Kivo::BindingSet watches;
};
