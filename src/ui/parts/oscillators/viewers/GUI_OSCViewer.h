/// The picture of one oscillator slot: it holds a view for each kind of oscillator and shows the
/// one that fits the slot's type, which it follows through every refresh of the type byte. A view
/// is made when it is first shown or asked for, since every layer tab carries a viewer. The
/// oscillator frame, the sample section, the layer tabs and the routing cards embed it, and call
/// `updateVisibleView` from their own timers. Audio files dropped on it become the slot's sample.
/// For the message thread.
#pragma once

#include "ui/parts/sampleimport/GUI_SamplesTarget.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class EditorContext;
class GUI_FMWaveform;
class GUI_OscViewerBase;
class GUI_SampleViewer;
class GUI_VirtualAnalogViewer;
class GUI_WavetableViewer;

class GUI_OSCViewer : public Kivo::SkinnedComponent, public GUI_SamplesTarget {
public:
    GUI_OSCViewer(EditorContext& context, int slot);
    ~GUI_OSCViewer() override;

    /// Nothing happens for the slot that it shows already.
    void setOscIndex(int slot);
    int getOscIndex() const { return slot; }
    /// Shows the view of the slot's type, or none for a type outside the eight.
    void setOscMode();

    /// The periodic step of the view that shows.
    void updateVisibleView();

    void setBackgroundColourId(int id);
    /// -1 follows the voices of any layer.
    void setLayerIndex(int layer);
    int getLayerIndex() const { return layerIndex; }
    /// The sample view's pickers and info strip.
    void setShowDetails(bool shown);
    void setShowLivePlayback(bool shown);
    void setCornerFlags(int flags);
    /// The start-phase range over the sample, while its limits are dragged.
    void showSampleHighlight();
    void hideSampleHighlight();

    void resized() override;
    void skinChanged() override;
    /// White over the whole view while files hover over it.
    void paintOverChildren(juce::Graphics& g) override;

    /// Told whenever the sample view shows another variation or sample.
    std::function<void(int variation, int sample)> onSampleSelected;

    /// Each is made when first asked for.
    GUI_VirtualAnalogViewer& getVirtualAnalogView();
    GUI_WavetableViewer& getWavetableView();
    GUI_SampleViewer& getSampleView();
    GUI_FMWaveform& getFMView();
    /// The view that shows, or null.
    juce::Component* getVisibleView() const;
    /// How many of the four views have been made.
    int getNumMadeViews() const;

private:
    void dragHighlightChanged() override { repaint(); }
    /// Those that have been made.
    std::vector<GUI_OscViewerBase*> views() const;
    /// Those made that the binder tells of the slot's name.
    std::vector<GUI_OscViewerBase*> namedViews() const;
    /// Puts a view that was just made in place, with everything that was set so far.
    void adopt(GUI_OscViewerBase& view, bool named);
    void bindSlot();
    void updateColours();

    EditorContext& context;
    int slot;
    int backgroundColourId = -1;
    /// What was set before a view was made; unset, each view keeps its own.
    bool backgroundSet = false;
    std::optional<int> cornerFlags;
    int layerIndex = 0;
    bool showsDetails = true, showsLivePlayback = true;
    std::unique_ptr<GUI_VirtualAnalogViewer> va;
    std::unique_ptr<GUI_WavetableViewer> wt;
    std::unique_ptr<GUI_SampleViewer> smp;
    std::unique_ptr<GUI_FMWaveform> fm;
    /// The slot's name in the named views and the watch of its type, let go of when the slot
    /// changes; goes before the views. Views commit nothing.
    Kivo::BindingSet slotBindings;
};
