/// The picture of one oscillator slot: it holds a view for each kind of oscillator and shows the
/// one that fits the slot's type, which it follows through every refresh of the type byte. The
/// oscillator frame, the sample section, the layer tabs and the routing cards embed it, and call
/// `updateVisibleView` from their own timers. Audio files dropped on it become the slot's sample.
/// For the message thread.
#pragma once

#include "ui/pages/shared/GUI_SamplesTarget.h"
#include "ui/skin/SkinnedComponent.h"

#include <array>
#include <functional>
#include <memory>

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

    GUI_VirtualAnalogViewer& getVirtualAnalogView() { return *va; }
    GUI_WavetableViewer& getWavetableView() { return *wt; }
    GUI_SampleViewer& getSampleView() { return *smp; }
    GUI_FMWaveform& getFMView() { return *fm; }
    /// The view that shows, or null.
    juce::Component* getVisibleView() const;

private:
    void dragHighlightChanged() override { repaint(); }
    std::array<GUI_OscViewerBase*, 4> views() const;
    /// Those that the binder tells of the slot's name.
    std::array<GUI_OscViewerBase*, 3> namedViews() const;
    void bindSlot();
    void unbindSlot();
    void updateColours();

    EditorContext& context;
    int slot;
    int backgroundColourId = -1;
    std::unique_ptr<GUI_VirtualAnalogViewer> va;
    std::unique_ptr<GUI_WavetableViewer> wt;
    std::unique_ptr<GUI_SampleViewer> smp;
    std::unique_ptr<GUI_FMWaveform> fm;
};
