/// The small envelope picture beside the envelope dials of the amplifier, the filters and the FM
/// operators: it draws the shape from up to eight bound byte fields, lets the user drag its
/// corners to edit them, and marks where the layer's voices are. Its owner feeds the voice marks
/// from its own timer. For the message thread.
#pragma once

#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/envelopes/AdsrGeometry.h"
#include "ui/widgets/envelopes/ValueBubble.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class WidgetContext;

class GUI_ADSRVisualizer : public juce::Component {
public:
    enum Kind { ampEnvelope, filterEnvelope, operatorEnvelope };

    GUI_ADSRVisualizer(WidgetContext& context, Kind kind);
    ~GUI_ADSRVisualizer() override;

    /// A null field is absent; sustain must be given.
    void set(int8_t* attack, int8_t* hold, int8_t* decay, int8_t* sustain, int8_t* release,
             int8_t* start = nullptr, int8_t* peak = nullptr, int8_t* end = nullptr);
    /// The layer whose voices are marked, -1 for none, and the filter a filter display follows.
    void setRange(int layer, int filterIndex);
    /// The on byte of the filter that a filter display follows: while it is 0 no voice is marked.
    void setFilterSwitch(const uint8_t* on) { filterOn = on; }
    int getLayer() const { return layer; }
    Kind getKind() const { return kind; }

    /// Where the layer's heard voices are now; an empty list clears the marks. Repaints only when
    /// they moved. Operator envelopes never show marks.
    void updateVoicePositions(const std::vector<adsr::VoiceState>& voices);
    const std::vector<adsr::Mark>& getVoiceMarks() const { return marks; }

    adsr::Values getValues() const;
    /// Seconds at a time of 127: what the envelope of this kind really plays.
    float getLongestStage() const;
    adsr::Geometry getGeometry() const {
        return adsr::layout(getLocalBounds(), getValues(), getLongestStage());
    }
    const ValueBubble& getBubble() const { return bubble; }

    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent&) override { repaint(); }
    void mouseExit(const juce::MouseEvent&) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    /// A drag with a modifier held keeps to one axis once the pointer is this far from the press.
    static constexpr int axisDecisionDistance = 4;

private:
    juce::Path makeCurve(const adsr::Geometry& geometry) const;

    WidgetContext& context;
    const Kind kind;
    int layer = -1, filterIndex = -1;
    const uint8_t* filterOn = nullptr;
    std::array<int8_t*, adsr::numFields> fields{};
    /// The fields whose refreshes repaint the envelope.
    BindingSet watches{context};
    adsr::Values atPress;
    adsr::Handle handle = adsr::Handle::none;
    bool axisDecided = false, axisVertical = false;
    std::vector<adsr::Mark> marks;
    ValueBubble bubble;
};

} // namespace Kivo
