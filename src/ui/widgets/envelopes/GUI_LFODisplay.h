/// One cycle of an LFO as the engine will play it, drawn by the engine's own module, with the
/// start-phase marker and a dot that runs along the curve while the owner feeds live values. It
/// serves a layer's LFOs (and then also edits the steps of the user shape), the preset's LFOs and
/// the effect groups' LFOs. For the message thread.
#pragma once

#include "ui/graphics/CachedLayer.h"
#include "ui/graphics/KeptColours.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/envelopes/LfoCurve.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <variant>

namespace Kivo {

class WidgetContext;

class GUI_LFODisplay : public WithKeptColours<juce::Component> {
public:
    GUI_LFODisplay(const juce::String& id, WidgetContext& context, LFO_PRESET& record);
    GUI_LFODisplay(const juce::String& id, WidgetContext& context, USER_LFO_PRESET& record);
    GUI_LFODisplay(const juce::String& id, WidgetContext& context, FX_GROUP_LFO_PRESET& record);
    ~GUI_LFODisplay() override;

    /// Cycles 0..1, negative for none. Each setter repaints only when the value moved by more
    /// than `tolerance`.
    void setLivePhase(float phase);
    /// The bipolar output, -1..1.
    void setLiveValue(float value);
    /// What modulation adds to the depth now, as a share of the full depth.
    void setLiveDepthOffset(float offset);
    float getLivePhase() const { return livePhase; }
    /// The phase, up to 1, at which the dot next moves to another place of the picture: the next
    /// column of a curve, the next pixel of a flat line. None while no dot shows.
    std::optional<float> nextDotPhase() const;
    /// Whether the picture draws the live value: the flat shapes lift their line by it.
    bool drawsLiveValue() const { return getSettings().flat; }
    float getLiveValue() const { return liveValue; }
    float getLiveDepthOffset() const { return liveDepthOffset; }

    /// After the user changed a step of the user shape.
    std::function<void()> onChange;

    lfo::Settings getSettings() const;
    /// The y of each pixel column of the curve as last drawn.
    const std::vector<float>& getColumns() const { return columns; }
    /// Rebuilds the curve if what it shows has changed.
    void updateCurve();

    void paint(juce::Graphics& g) override;
    void resized() override { repaint(); }
    void mouseDown(const juce::MouseEvent& e) override { editStep(e); }
    void mouseDrag(const juce::MouseEvent& e) override { editStep(e); }

    static constexpr float tolerance = 0.0001f;

private:
    using Record = std::variant<LFO_PRESET*, USER_LFO_PRESET*, FX_GROUP_LFO_PRESET*>;

    GUI_LFODisplay(const juce::String& id, WidgetContext& context, Record record,
                   std::initializer_list<BoundField> watched);
    void editStep(const juce::MouseEvent& e);
    static bool setIfMoved(float& stored, float value);

    WidgetContext& context;
    const Record record;
    /// The fields whose refreshes repaint the curve.
    BindingSet watches{context};
    float livePhase = -1.0f, liveValue = 0.0f, liveDepthOffset = 0.0f;

    struct Drawn {
        lfo::Settings settings;
        std::array<int8_t, 16> steps{};
        float amount = -1.0f;
        int width = -1, height = -1;
        bool operator==(const Drawn&) const = default;
    } drawn;
    juce::Path curve;
    std::vector<float> columns;
    /// Counts the curves built, for the kept picture of the ground and the curve.
    uint64_t curveVersion = 0;
    CachedLayer picture;
};

} // namespace Kivo
