/// What the pictures of one oscillator slot share: the slot and the layer whose voices they follow,
/// their background and its corners, and the engine's read-out of the slot. For the message thread.
#pragma once

#include "dsp/generators/Multisample.h"
#include "engine/sound/LiveReadout.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/binding/MoraStringComponent.h"

class EditorContext;
class OS;

/// The engine's live read-out of one slot, held no longer than a paint or a step: while it lives,
/// no load can swap the slot's generators or sample.
struct SlotReadout {
    Kivo::LiveReadout live;
    const Kivo::OscillatorGenerators& generators;
    Kivo::Multisample::Ptr multisample;
    std::optional<int> voice;
};

/// Nothing while a load holds the engine.
std::optional<SlotReadout> readOscillatorSlot(OS& engine, int layer, int slot);

/// Whether a message of the sample watcher, "lmrSampleChanged:" and a set's name, tells of the
/// set that the slot plays. A load or the host's state thread may be writing the slot's name, so
/// it is read only while nothing holds the state: nothing then, to be asked again later.
/// Whether the skin, or the component or one of its parents, gives a colour to the id; an id that
/// nobody defines would otherwise paint as opaque black.
bool definesColour(const juce::Component& component, int colourId);

std::optional<bool> tellsOfSlotSet(const OS& engine, int slot, const juce::String& message);

class GUI_OscViewerBase : public Kivo::MoraStringComponent {
public:
    static constexpr int noBackground = -1;

    GUI_OscViewerBase(EditorContext& context, int slot, int backgroundColourId, int cornerFlags);

    virtual void setOscIndex(int slot) = 0;
    int getOscIndex() const { return slot; }

    /// -1 follows the voices of any layer.
    void setLayerIndex(int layer) { layerIndex = layer; }
    /// A theme colour id; 0 or less fills no background.
    void setBackgroundColourId(int id);
    /// Of the background: 1 top left, 2 top right, 4 bottom right, 8 bottom left.
    void setCornerFlags(int flags);

    /// The periodic step of the picture that shows.
    virtual void updateFromVoice() {}

    /// What the last paint drew: one trace, or one per channel; empty until a paint builds them.
    const std::vector<juce::Path>& getTraces() const { return traces; }

    /// The name is what the binder shows; nothing reads it back.
    juce::String getText() const override { return {}; }

    void skinChanged() override { updateOpacity(); }

protected:
    OSC_PRESET& record() const;
    OSC_NAME_PRESET& name() const;
    /// Nothing while a load holds the engine.
    std::optional<SlotReadout> readSlot() const;
    /// The user asked for still pictures.
    bool limitsAnimations() const;
    /// Whether the message tells that the slot's set was reloaded. One that comes while a load
    /// holds the slot's name is kept, and `heldBackReload` asks again.
    bool tellsOfReload(const juce::String& message);
    /// At a step: whether a message that was kept back tells of a reload.
    bool heldBackReload();

    /// The background where one is set.
    void paintBackground(juce::Graphics& g);
    /// After a change of the slot, the bound name or the size: rebuilt at the next paint.
    void invalidate() {
        traces.clear();
        repaint();
    }

    EditorContext& context;
    int slot;
    int layerIndex = 0;
    std::vector<juce::Path> traces; ///< empty: to be built

private:
    /// Opaque only where it fills every pixel itself.
    void updateOpacity();

    int backgroundColourId;
    int cornerFlags;
    juce::String heldBack; ///< a message that came while the name could not be read
};
